<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="es">
<context>
    <name>FBCliente</name>
    <message>
        <source>Error de Firebird.</source>
        <translation>Erro do Firebird.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>No hay una conexión abierta con la base de datos.</source>
        <translation>Não há uma conexão aberta com o banco de dados.</translation>
    </message>
    <message>
        <source>El valor del identificador de la tabla es un valor inválido.</source>
        <translation>O valor do identificador da tabela é inválido.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; no es un valor entero válido (%2).</source>
        <translation>&apos;%1&apos; não é um valor inteiro válido (%2).</translation>
    </message>
</context>
<context>
    <name>QZArchivoSeguro</name>
    <message>
        <source>No se pudo escribir el archivo %1: %2</source>
        <translation>Não foi possível gravar o arquivo %1: %2</translation>
    </message>
    <message>
        <source>error de escritura</source>
        <translation>erro de gravação</translation>
    </message>
    <message>
        <source>No existe el grupo %1 que nombra la instalación.</source>
        <translation>O grupo %1 indicado pela instalação não existe.</translation>
    </message>
    <message>
        <source>No se pudo dar el archivo %1 al grupo de la instalación: %2</source>
        <translation>Não foi possível atribuir o arquivo %1 ao grupo da instalação: %2</translation>
    </message>
    <message>
        <source>El archivo %1 ya existe.</source>
        <translation>O arquivo %1 já existe.</translation>
    </message>
    <message>
        <source>No hay permiso para escribir el archivo %1.</source>
        <translation>Não há permissão para gravar o arquivo %1.</translation>
    </message>
</context>
<context>
    <name>QZInicioAutomatico</name>
    <message>
        <source>No se pudo crear la carpeta %1.</source>
        <translation>Não foi possível criar a pasta %1.</translation>
    </message>
</context>
<context>
    <name>QZRecordsetADO</name>
    <message>
        <source>El archivo no es un recordset de ADO válido.</source>
        <translation>O arquivo não é um recordset ADO válido.</translation>
    </message>
    <message>
        <source>El recordset tiene una columna de un tipo no soportado (%1).</source>
        <translation>O recordset tem uma coluna de um tipo não suportado (%1).</translation>
    </message>
    <message>
        <source>El recordset usa un orden de bytes no soportado.</source>
        <translation>O recordset usa uma ordem de bytes não suportada.</translation>
    </message>
    <message>
        <source>El recordset tiene el valor &quot;%1&quot; inválido en la columna %2.</source>
        <translation>O recordset tem o valor inválido &quot;%1&quot; na coluna %2.</translation>
    </message>
    <message>
        <source>No se pudo leer el archivo %1: %2</source>
        <translation>Não foi possível ler o arquivo %1: %2</translation>
    </message>
    <message>
        <source>El valor de la columna %1 en la fila %2 mide %3, más que su longitud declarada (%4).</source>
        <translation>O valor da coluna %1 na linha %2 mede %3, mais que seu comprimento declarado (%4).</translation>
    </message>
</context>
<context>
    <name>TActualizaApp</name>
    <message>
        <source>El paquete contiene una ruta no permitida: %1</source>
        <translation>O pacote contém um caminho não permitido: %1</translation>
    </message>
    <message>
        <source>No se pudo desempacar %1.</source>
        <translation>Não foi possível descompactar %1.</translation>
    </message>
    <message>
        <source>El servidor de actualizaciones %1 no usa https: su cuenta no se envía y no se buscaron actualizaciones.</source>
        <translation>O servidor de atualizações %1 não usa https: sua conta não é enviada e não foram procuradas atualizações.</translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta de la actualización.</source>
        <translation>Não foi possível criar a pasta da atualização.</translation>
    </message>
    <message>
        <source>El paquete %1 no corresponde a la descripción de la actualización.</source>
        <translation>O pacote %1 não corresponde à descrição da atualização.</translation>
    </message>
    <message>
        <source>No se pudo aplicar la actualización a %1.</source>
        <translation>Não foi possível aplicar a atualização a %1.</translation>
    </message>
    <message>
        <source>No se pudo escribir %1: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>No se pudo leer %1: %2</source>
        <translation>Não foi possível ler %1: %2</translation>
    </message>
    <message>
        <source>%1 pasa de %2 KB ([Actualizacion] TamanioMaximoDescripcionKB).</source>
        <translation>%1 ultrapassa %2 KB ([Actualizacion] TamanioMaximoDescripcionKB).</translation>
    </message>
    <message>
        <source>No se pudo desempacar %1: %2</source>
        <translation>Não foi possível descompactar %1: %2</translation>
    </message>
    <message>
        <source>La carpeta %1 no es una actualización preparada por este programa (enlace, dueño o permisos): no se aplicó.</source>
        <translation>A pasta %1 não é uma atualização preparada por este programa (link, dono ou permissões): não foi aplicada.</translation>
    </message>
    <message>
        <source>La descripción de la actualización preparada no tiene una firma válida.</source>
        <translation>A descrição da atualização preparada não tem uma assinatura válida.</translation>
    </message>
    <message>
        <source>La actualización preparada tiene un archivo que no describe: %1.</source>
        <translation>A atualização preparada tem um arquivo que sua descrição não menciona: %1.</translation>
    </message>
    <message>
        <source>%1 de la actualización preparada no es un archivo propio.</source>
        <translation>%1 da atualização preparada não é um arquivo deste programa.</translation>
    </message>
    <message>
        <source>A la actualización preparada le falta %1.</source>
        <translation>Falta %1 na atualização preparada.</translation>
    </message>
    <message>
        <source>El paquete %1 cambió después de la descarga.</source>
        <translation>O pacote %1 mudou depois do download.</translation>
    </message>
    <message>
        <source>No hay una actualización verificada que descargar.</source>
        <translation>Não há uma atualização verificada para baixar.</translation>
    </message>
    <message>
        <source>No se pudo preparar la actualización: %1</source>
        <translation>Não foi possível preparar a atualização: %1</translation>
    </message>
    <message>
        <source>No se aplicó la actualización: %1</source>
        <translation>A atualização não foi aplicada: %1</translation>
    </message>
</context>
<context>
    <name>TCalculaPeriodos</name>
    <message>
        <source>La fecha %1-%2-%3 no es válida.</source>
        <translation>A data %1-%2-%3 não é válida.</translation>
    </message>
    <message>
        <source>El día de la semana %1 no es válido.</source>
        <translation>O dia da semana %1 não é válido.</translation>
    </message>
    <message>
        <source>La unidad del periodo %1 no es válida.</source>
        <translation>A unidade do período %1 não é válida.</translation>
    </message>
    <message>
        <source>El ordinal %1 del día de la semana no es válido.</source>
        <translation>O ordinal %1 do dia da semana não é válido.</translation>
    </message>
    <message>
        <source>El mes %1 no es válido.</source>
        <translation>O mês %1 não é válido.</translation>
    </message>
    <message>
        <source>La frecuencia de las lecturas es 0: no hay múltiplos que calcular.</source>
        <translation>A frequência das leituras é 0: não há múltiplos para calcular.</translation>
    </message>
    <message>
        <source>El promedio de las lecturas es 0: no se puede proyectar la fecha.</source>
        <translation>A média das leituras é 0: não é possível projetar a data.</translation>
    </message>
</context>
<context>
    <name>TClienteNavixy</name>
    <message>
        <source>El valor JSON de &quot;%1&quot; no se puede leer como texto.</source>
        <translation>O valor JSON de &quot;%1&quot; não pode ser lido como texto.</translation>
    </message>
    <message>
        <source>El valor JSON de &quot;%1&quot; no es un número.</source>
        <translation>O valor JSON de &quot;%1&quot; não é um número.</translation>
    </message>
    <message>
        <source>El valor JSON de &quot;%1&quot; no es booleano.</source>
        <translation>O valor JSON de &quot;%1&quot; não é booleano.</translation>
    </message>
    <message>
        <source>El valor JSON de &quot;%1&quot; no es un arreglo.</source>
        <translation>O valor JSON de &quot;%1&quot; não é uma matriz.</translation>
    </message>
    <message>
        <source>Un elemento de &quot;%1&quot; no es un objeto JSON.</source>
        <translation>Um elemento de &quot;%1&quot; não é um objeto JSON.</translation>
    </message>
    <message>
        <source>No fue posible conectarse con su plataforma de rastreo. Error: %1</source>
        <translation>Não foi possível conectar à sua plataforma de rastreamento. Erro: %1</translation>
    </message>
    <message>
        <source>* Conectando con plataformas de rastreo GPS. (%1)</source>
        <translation>* Conectando às plataformas de rastreamento GPS. (%1)</translation>
    </message>
    <message>
        <source>*    Error: %1</source>
        <translation>*    Erro: %1</translation>
    </message>
    <message>
        <source>*    Conectado con %1 plataformas de rastreo GPS.</source>
        <translation>*    Conectado a %1 plataformas de rastreamento GPS.</translation>
    </message>
    <message>
        <source>La plataforma de rastreo no respondió a %1 en %2 segundos.</source>
        <translation>A plataforma de rastreamento não respondeu a %1 em %2 segundos.</translation>
    </message>
    <message>
        <source>No fue posible comunicarse con la plataforma de rastreo en %1: %2</source>
        <translation>Não foi possível comunicar-se com a plataforma de rastreamento em %1: %2</translation>
    </message>
    <message>
        <source>La plataforma de rastreo respondió a %1 con el error HTTP %2 %3.</source>
        <translation>A plataforma de rastreamento respondeu a %1 com o erro HTTP %2 %3.</translation>
    </message>
    <message>
        <source>La respuesta de la plataforma de rastreo a %1 no es un objeto JSON válido.</source>
        <translation>A resposta da plataforma de rastreamento a %1 não é um objeto JSON válido.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es una fecha válida de la plataforma de rastreo.</source>
        <translation>&quot;%1&quot; não é uma data válida da plataforma de rastreamento.</translation>
    </message>
    <message>
        <source>*    Error: conexión con el proveedor de GPS no disponible</source>
        <translation>*    Erro: conexão com o provedor de GPS não disponível</translation>
    </message>
    <message>
        <source>*    No se encontraron nuevas mediciones</source>
        <translation>*    Não foram encontradas novas medições</translation>
    </message>
    <message>
        <source>*    OK</source>
        <translation>*    OK</translation>
    </message>
    <message>
        <source>La fecha &quot;%1&quot; de la plataforma de rastreo es anterior a %2 ([Navixy] FechaMinima).</source>
        <translation>A data &quot;%1&quot; da plataforma de rastreamento é anterior a %2 ([Navixy] FechaMinima).</translation>
    </message>
    <message>
        <source>La fecha &quot;%1&quot; de la plataforma de rastreo pasa en más de %2 horas la hora actual ([Navixy] MargenFuturoHoras).</source>
        <translation>A data &quot;%1&quot; da plataforma de rastreamento passa em mais de %2 horas a hora atual ([Navixy] MargenFuturoHoras).</translation>
    </message>
    <message>
        <source>los códigos de falla del motor tienen %1 caracteres y se registraron cortados: %2</source>
        <translation>os códigos de falha do motor têm %1 caracteres e foram registrados cortados: %2</translation>
    </message>
</context>
<context>
    <name>TCopiaFTP</name>
    <message>
        <source>No hay servidor de bases de datos de ejemplo configurado.</source>
        <translation>Não há servidor de bancos de dados de exemplo configurado.</translation>
    </message>
    <message>
        <source>No se pudo escribir en la carpeta %1.</source>
        <translation>Não foi possível gravar na pasta %1.</translation>
    </message>
    <message>
        <source>No se pudo escribir el archivo %1.</source>
        <translation>Não foi possível gravar o arquivo %1.</translation>
    </message>
</context>
<context>
    <name>TFBDatabase</name>
    <message>
        <source>La base de datos está abierta.</source>
        <translation>O banco de dados está aberto.</translation>
    </message>
    <message>
        <source>La base de datos no está abierta.</source>
        <translation>O banco de dados não está aberto.</translation>
    </message>
</context>
<context>
    <name>TFuenteExtExcTxt</name>
    <message>
        <source>Falta la columna %1.</source>
        <translation>Falta a coluna %1.</translation>
    </message>
    <message>
        <source>*    Error: %1</source>
        <translation>*    Erro: %1</translation>
    </message>
    <message>
        <source>La hoja del archivo &quot;%1&quot; está vacía.</source>
        <translation>A planilha do arquivo &quot;%1&quot; está vazia.</translation>
    </message>
    <message>
        <source>No se encontró la columna «%1» en la primera fila del archivo &quot;%2&quot;.</source>
        <translation>A coluna «%1» não foi encontrada na primeira linha do arquivo &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>La fila %1 del archivo &quot;%2&quot; no tiene valor en la columna «%3».</source>
        <translation>A linha %1 do arquivo &quot;%2&quot; não tem valor na coluna «%3».</translation>
    </message>
    <message>
        <source>El valor «%1» de la fila %2, columna «%3», del archivo &quot;%4&quot; no es un número.</source>
        <translation>O valor «%1» da linha %2, coluna «%3», do arquivo &quot;%4&quot; não é um número.</translation>
    </message>
    <message>
        <source>*    No se encontraron nuevas mediciones</source>
        <translation>*    Não foram encontradas novas medições</translation>
    </message>
    <message>
        <source>*    OK</source>
        <translation>*    OK</translation>
    </message>
    <message>
        <source>La fecha «%1» de la fila %2, columna «%3», del archivo &quot;%4&quot; no es una fecha.</source>
        <translation>A data «%1» da linha %2, coluna «%3», do arquivo &quot;%4&quot; não é uma data.</translation>
    </message>
</context>
<context>
    <name>TFuentesExtBD</name>
    <message>
        <source>La lectura no tiene fecha.</source>
        <translation>A leitura não tem data.</translation>
    </message>
    <message>
        <source>El valor &quot;%1&quot; no es una fecha válida.</source>
        <translation>O valor &quot;%1&quot; não é uma data válida.</translation>
    </message>
    <message>
        <source>La lectura no tiene valor.</source>
        <translation>A leitura não tem valor.</translation>
    </message>
    <message>
        <source>El valor &quot;%1&quot; de la lectura no es numérico.</source>
        <translation>O valor &quot;%1&quot; da leitura não é numérico.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erro: %1</translation>
    </message>
    <message>
        <source>No existe la conexión externa %1.</source>
        <translation>A conexão externa %1 não existe.</translation>
    </message>
    <message>
        <source>* Conectando con fuentes externas. (%1)</source>
        <translation>* Conectando às fontes externas. (%1)</translation>
    </message>
    <message>
        <source>Conectado con %1 fuentes externas.</source>
        <translation>Conectado a %1 fontes externas.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>El campo %1 de la liga no es un nombre de tabla o columna válido.</source>
        <translation>O campo %1 do vínculo não é um nome de tabela ou coluna válido.</translation>
    </message>
    <message>
        <source>El valor %1 del campo %2 de la liga no es numérico.</source>
        <translation>O valor %1 do campo %2 do vínculo não é numérico.</translation>
    </message>
    <message>
        <source>conexión externa no disponible</source>
        <translation>conexão externa não disponível</translation>
    </message>
    <message>
        <source>No se encontraron nuevas mediciones</source>
        <translation>Não foram encontradas novas medições</translation>
    </message>
</context>
<context>
    <name>TLibroCalculo</name>
    <message>
        <source>El archivo &quot;%1&quot; no es un libro válido o está dañado: %2</source>
        <translation>O arquivo &quot;%1&quot; não é uma pasta de trabalho válida ou está danificado: %2</translation>
    </message>
    <message>
        <source>la hoja &quot;%1&quot; pasa de %2 filas (fila %3)</source>
        <translation>a planilha &quot;%1&quot; passa de %2 linhas (linha %3)</translation>
    </message>
    <message>
        <source>la hoja &quot;%1&quot; tiene demasiadas celdas</source>
        <translation>a planilha &quot;%1&quot; tem células demais</translation>
    </message>
    <message>
        <source>el número &quot;%1&quot; no es válido</source>
        <translation>o número &quot;%1&quot; não é válido</translation>
    </message>
    <message>
        <source>%1, línea %2: %3</source>
        <translation>%1, linha %2: %3</translation>
    </message>
    <message>
        <source>falta la parte &quot;%1&quot;</source>
        <translation>falta a parte &quot;%1&quot;</translation>
    </message>
    <message>
        <source>la parte &quot;%1&quot; es demasiado grande</source>
        <translation>a parte &quot;%1&quot; é grande demais</translation>
    </message>
    <message>
        <source>no se puede leer la parte &quot;%1&quot;: %2</source>
        <translation>não é possível ler a parte &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>%1: referencia de celda &quot;%2&quot; inválida</source>
        <translation>%1: referência de célula &quot;%2&quot; inválida</translation>
    </message>
    <message>
        <source>%1: cadena compartida %2 inexistente</source>
        <translation>%1: cadeia compartilhada %2 inexistente</translation>
    </message>
    <message>
        <source>%1: fecha &quot;%2&quot; inválida</source>
        <translation>%1: data &quot;%2&quot; inválida</translation>
    </message>
    <message>
        <source>no contiene un libro de cálculo</source>
        <translation>não contém uma pasta de trabalho</translation>
    </message>
    <message>
        <source>el libro no tiene hojas</source>
        <translation>a pasta de trabalho não tem planilhas</translation>
    </message>
    <message>
        <source>no contiene una hoja de cálculo</source>
        <translation>não contém uma planilha</translation>
    </message>
    <message>
        <source>%1: hora &quot;%2&quot; inválida</source>
        <translation>%1: hora &quot;%2&quot; inválida</translation>
    </message>
    <message>
        <source>está protegido con contraseña</source>
        <translation>está protegido com senha</translation>
    </message>
    <message>
        <source>tiene una fecha inválida</source>
        <translation>tem uma data inválida</translation>
    </message>
    <message>
        <source>la hoja tiene demasiadas celdas</source>
        <translation>a planilha tem células demais</translation>
    </message>
    <message>
        <source>no se puede leer</source>
        <translation>não pode ser lido</translation>
    </message>
    <message>
        <source>memoria insuficiente</source>
        <translation>memória insuficiente</translation>
    </message>
    <message>
        <source>no es un libro de Excel 97-2003 o está incompleto</source>
        <translation>não é uma pasta de trabalho do Excel 97-2003 ou está incompleta</translation>
    </message>
    <message>
        <source>juego de caracteres no soportado</source>
        <translation>conjunto de caracteres não suportado</translation>
    </message>
    <message>
        <source>estructura inválida (código %1)</source>
        <translation>estrutura inválida (código %1)</translation>
    </message>
    <message>
        <source>No se puede leer el archivo &quot;%1&quot;: falta el lector de libros XLS &quot;%2&quot;.</source>
        <translation>Não é possível ler o arquivo &quot;%1&quot;: falta o leitor de pastas de trabalho XLS &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>No se puede leer el archivo &quot;%1&quot;: %2</source>
        <translation>Não é possível ler o arquivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>la lectura no terminó</source>
        <translation>a leitura não terminou</translation>
    </message>
    <message>
        <source>la lectura terminó de forma anormal</source>
        <translation>a leitura terminou de forma anormal</translation>
    </message>
    <message>
        <source>El archivo &quot;%1&quot; no es un texto que se pueda leer: está en UTF-16 o UTF-32; guárdelo en UTF-8 o Windows-1252.</source>
        <translation>O arquivo &quot;%1&quot; não é um texto que possa ser lido: está em UTF-16 ou UTF-32; salve-o em UTF-8 ou Windows-1252.</translation>
    </message>
    <message>
        <source>No se puede abrir el archivo &quot;%1&quot;: %2</source>
        <translation>Não é possível abrir o arquivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>línea %1: pasa de %2 filas</source>
        <translation>linha %1: passa de %2 linhas</translation>
    </message>
    <message>
        <source>línea 1: no es texto (carácter de control %1)</source>
        <translation>linha 1: não é texto (caractere de controle %1)</translation>
    </message>
    <message>
        <source>línea %1: las comillas abiertas no se cierran</source>
        <translation>linha %1: as aspas abertas não são fechadas</translation>
    </message>
    <message>
        <source>No se encontró el archivo &quot;%1&quot;.</source>
        <translation>O arquivo &quot;%1&quot; não foi encontrado.</translation>
    </message>
    <message>
        <source>El archivo &quot;%1&quot; no tiene un formato de hoja de cálculo reconocido (.xlsx, .xltx, .xls, .xlt, .ods o .csv).</source>
        <translation>O arquivo &quot;%1&quot; não tem um formato de planilha reconhecido (.xlsx, .xltx, .xls, .xlt, .ods ou .csv).</translation>
    </message>
    <message>
        <source>La hoja %1 no existe.</source>
        <translation>A planilha %1 não existe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; es una carpeta, no un archivo: no se abrió.</source>
        <translation>&quot;%1&quot; é uma pasta, não um arquivo: não foi aberto.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; es una tubería con nombre (FIFO), no un archivo: no se abrió.</source>
        <translation>&quot;%1&quot; é um pipe nomeado (FIFO), não um arquivo: não foi aberto.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es un archivo ordinario (es un dispositivo o un socket): no se abrió.</source>
        <translation>&quot;%1&quot; não é um arquivo comum (é um dispositivo ou um socket): não foi aberto.</translation>
    </message>
</context>
<context>
    <name>TMigraBaseDatos</name>
    <message>
        <source>No fue posible escribir en el archivo %1.</source>
        <translation>Não foi possível gravar no arquivo %1.</translation>
    </message>
    <message>
        <source>La base de datos destino ya contiene datos; no se migra sobre ella.</source>
        <translation>O banco de dados de destino já contém dados; não se migra sobre ele.</translation>
    </message>
    <message>
        <source>No se pudo iniciar la transacción.</source>
        <translation>Não foi possível iniciar a transação.</translation>
    </message>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Não foi possível conectar ao banco de dados.</translation>
    </message>
    <message>
        <source>No conecta ADO</source>
        <translation>O ADO não conecta</translation>
    </message>
    <message>
        <source>Inicio de la migración de los datos.</source>
        <translation>Início da migração dos dados.</translation>
    </message>
    <message>
        <source>Se encontró un error en el proceso de importación de base de datos.</source>
        <translation>Foi encontrado um erro no processo de importação do banco de dados.</translation>
    </message>
    <message>
        <source>El usuario canceló la operación. Se intentara deshacer los cambios realizados hasta el momento.</source>
        <translation>O usuário cancelou a operação. Será feita a tentativa de desfazer as alterações realizadas até o momento.</translation>
    </message>
    <message>
        <source>Se encontró un error en el proceso de conversión de la base de datos. Se intentará deshacer los cambios realizados hasta el momento.</source>
        <translation>Foi encontrado um erro no processo de conversão do banco de dados. Será feita a tentativa de desfazer as alterações realizadas até o momento.</translation>
    </message>
    <message>
        <source>Se deshicieron correctamente los cambios realizados a la base de datos %1.</source>
        <translation>As alterações realizadas no banco de dados %1 foram desfeitas corretamente.</translation>
    </message>
    <message>
        <source>No fue posible conectarse a la base de datos debido a: <byte value="xd"/>
%1.</source>
        <translation>Não foi possível conectar ao banco de dados devido a: <byte value="xd"/>
%1.</translation>
    </message>
    <message>
        <source>No existe campo %1 en Destino</source>
        <translation>O campo %1 não existe no destino</translation>
    </message>
    <message>
        <source>No existe campo %1 en Origen</source>
        <translation>O campo %1 não existe na origem</translation>
    </message>
    <message>
        <source>La tabla %1 no existe en la base de datos destino.</source>
        <translation>A tabela %1 não existe no banco de dados de destino.</translation>
    </message>
    <message>
        <source>Operación cancelada por el usuario.</source>
        <translation>Operação cancelada pelo usuário.</translation>
    </message>
    <message>
        <source>Migrando la tabla %1...</source>
        <translation>Migrando a tabela %1...</translation>
    </message>
    <message>
        <source>Se migraron correctamente %1 registros.</source>
        <translation>%1 registros foram migrados corretamente.</translation>
    </message>
    <message>
        <source>El campo %1=%2 del registro #%3 no es un valor lógico; se guarda 0.</source>
        <translation>O campo %1=%2 do registro #%3 não é um valor lógico; grava-se 0.</translation>
    </message>
    <message>
        <source>Almacén general</source>
        <translation>Almoxarifado geral</translation>
    </message>
    <message>
        <source>La existencia 0 no puede tener un costo de %1, por lo tanto se igualó a cero para %2 - %3</source>
        <translation>O estoque 0 não pode ter um custo de %1; por isso foi zerado para %2 - %3</translation>
    </message>
    <message>
        <source>El costo/existencia %1, por ser un valor negativo se igualó a cero para %2 - %3</source>
        <translation>O custo/estoque %1, por ser um valor negativo, foi zerado para %2 - %3</translation>
    </message>
    <message>
        <source>El valor del campo %1 tiene %2 caracteres.</source>
        <translation>O valor do campo %1 tem %2 caracteres.</translation>
    </message>
    <message>
        <source>El valor del campo %1 en el registro # %2 fue truncado a %3 caracteres.</source>
        <translation>O valor do campo %1 no registro # %2 foi truncado para %3 caracteres.</translation>
    </message>
    <message>
        <source>Movimiento de inicialización de inventario por migración</source>
        <translation>Movimento de inicialização de estoque por migração</translation>
    </message>
    <message>
        <source>Existencia migrada del inventario de repuestos 2</source>
        <translation>Estoque migrado do estoque de peças de reposição 2</translation>
    </message>
    <message>
        <source>La tabla &quot;opciones&quot; de la base de datos origen no se encuentra o se encuentra dañada.</source>
        <translation>A tabela &quot;opciones&quot; do banco de dados de origem não foi encontrada ou está danificada.</translation>
    </message>
    <message>
        <source>Calculando rotación en base a historicos.</source>
        <translation>Calculando a rotatividade com base no histórico.</translation>
    </message>
    <message>
        <source>Error en registro # %1.</source>
        <translation>Erro no registro # %1.</translation>
    </message>
    <message>
        <source>No se puede migrar bases de datos ligadas a inventarios externos</source>
        <translation>Não é possível migrar bancos de dados vinculados a estoques externos</translation>
    </message>
    <message>
        <source>Error: %1...</source>
        <translation>Erro: %1...</translation>
    </message>
    <message>
        <source>No se pudo abrir el archivo de imágenes %1; no se migraron sus imágenes.</source>
        <translation>Não foi possível abrir o arquivo de imagens %1; suas imagens não foram migradas.</translation>
    </message>
    <message>
        <source>La tabla %1 no se pudo copiar en la base de datos destino.</source>
        <translation>Não foi possível copiar a tabela %1 no banco de dados de destino.</translation>
    </message>
    <message>
        <source>Actualizando la tabla %1...</source>
        <translation>Atualizando a tabela %1...</translation>
    </message>
    <message>
        <source>Se actualizaron correctamente %1 registros.</source>
        <translation>%1 registros foram atualizados corretamente.</translation>
    </message>
    <message>
        <source>La localización %1 forma un ciclo en el árbol de localizaciones.</source>
        <translation>A localização %1 forma um ciclo na árvore de localizações.</translation>
    </message>
    <message>
        <source>La localización %1 no tiene su localización padre %2 en el árbol de localizaciones.</source>
        <translation>A localização %1 não tem sua localização pai %2 na árvore de localizações.</translation>
    </message>
    <message>
        <source>Generando ruta IDs localizaciones</source>
        <translation>Gerando o caminho de IDs das localizações</translation>
    </message>
    <message>
        <source>No se encontró el archivo &quot;%1&quot; por lo cual no se migró.</source>
        <translation>O arquivo &quot;%1&quot; não foi encontrado, por isso não foi migrado.</translation>
    </message>
    <message>
        <source>Se omitieron %1 registros repetidos del histórico de no rutinarios.</source>
        <translation>Foram ignorados %1 registros repetidos do histórico de não rotineiros.</translation>
    </message>
    <message>
        <source>No se pudo leer la base de datos origen.</source>
        <translation>Não foi possível ler o banco de dados de origem.</translation>
    </message>
    <message>
        <source>Actualizando OT en no rutinarios</source>
        <translation>Atualizando OS em não rotineiros</translation>
    </message>
    <message>
        <source>El primer día de la semana %1 no es válido: se conserva.</source>
        <translation>O primeiro dia da semana %1 não é válido: é mantido.</translation>
    </message>
    <message>
        <source>Actualizando datos de los planes raíz</source>
        <translation>Atualizando os dados dos planos raiz</translation>
    </message>
    <message>
        <source>Actualizando preventivos incluidos en no rutinarios</source>
        <translation>Atualizando manutenções preventivas incluídas em não rotineiros</translation>
    </message>
    <message>
        <source>Actualizando órdenes de trabajo</source>
        <translation>Atualizando ordens de serviço</translation>
    </message>
    <message>
        <source>La semana laboral &quot;%1&quot; de la opción CONFIGURACION/DIAS_SEMANA_LABORAL no tiene días laborables.</source>
        <translation>A semana de trabalho &quot;%1&quot; da opção CONFIGURACION/DIAS_SEMANA_LABORAL não tem dias úteis.</translation>
    </message>
    <message>
        <source>No se pudo leer la tabla Equ_Catalog del origen.</source>
        <translation>Não foi possível ler a tabela Equ_Catalog da origem.</translation>
    </message>
    <message>
        <source>No se pudo consultar el origen.</source>
        <translation>Não foi possível consultar a origem.</translation>
    </message>
    <message>
        <source>Actualizando régimen y unidad</source>
        <translation>Atualizando regime e unidade</translation>
    </message>
    <message>
        <source>Configurando fechas fijas</source>
        <translation>Configurando datas fixas</translation>
    </message>
    <message>
        <source>Actualizando preventivos con periodos fuera de servicio</source>
        <translation>Atualizando manutenções preventivas com períodos fora de serviço</translation>
    </message>
    <message>
        <source>Actualizando preventivos modificados por el usuario</source>
        <translation>Atualizando manutenções preventivas modificadas pelo usuário</translation>
    </message>
    <message>
        <source>Actualizando equipos fd</source>
        <translation>Atualizando equipamentos fd</translation>
    </message>
    <message>
        <source>Actualizando preventivos fd</source>
        <translation>Atualizando manutenções preventivas fd</translation>
    </message>
    <message>
        <source>Actualizando preventivos temp fd</source>
        <translation>Atualizando manutenções preventivas temp fd</translation>
    </message>
    <message>
        <source>Actualizando lecturas fd</source>
        <translation>Atualizando leituras fd</translation>
    </message>
    <message>
        <source>Actualizando lectura equipos fd</source>
        <translation>Atualizando leitura de equipamentos fd</translation>
    </message>
    <message>
        <source>Actualizando los consumos realizados</source>
        <translation>Atualizando os consumos realizados</translation>
    </message>
    <message>
        <source>El campo %1=%2 del registro #%3 no tiene correspondencia %4-%5 por lo que se pondrá su valor en NULO.</source>
        <translation>O campo %1=%2 do registro #%3 não tem correspondência %4-%5, por isso seu valor será NULO.</translation>
    </message>
    <message>
        <source>El campo %1=%2 no tiene correspondencia %3-%4 por lo que el registro #%5 no se importará.</source>
        <translation>O campo %1=%2 não tem correspondência %3-%4, por isso o registro #%5 não será importado.</translation>
    </message>
    <message>
        <source>La duración %1 del registro #%2 es de %3 horas; se guardan 9999.</source>
        <translation>A duração %1 do registro #%2 é de %3 horas; gravam-se 9999.</translation>
    </message>
    <message>
        <source>Actualizando estado actual de las solicitudes</source>
        <translation>Atualizando o estado atual das solicitações</translation>
    </message>
    <message>
        <source>          Se actualizaron correctamente %1 registros.</source>
        <translation>          %1 registros foram atualizados corretamente.</translation>
    </message>
    <message>
        <source>El paso %1 de la migración no está definido.</source>
        <translation>A etapa %1 da migração não está definida.</translation>
    </message>
    <message>
        <source>No se pudo volver a abrir el archivo de datos %1.</source>
        <translation>Não foi possível abrir novamente o arquivo de dados %1.</translation>
    </message>
    <message>
        <source>Error en SIS_EQU_CONCAT: ID %1, LNG: &apos;%2&apos; (%3)</source>
        <translation>Erro em SIS_EQU_CONCAT: ID %1, LNG: &apos;%2&apos; (%3)</translation>
    </message>
</context>
<context>
    <name>TProcesaBases</name>
    <message>
        <source>*    Error: %1</source>
        <translation>*    Erro: %1</translation>
    </message>
    <message>
        <source>* Abriendo conexion con base de datos: %1(%2)</source>
        <translation>* Abrindo conexão com o banco de dados: %1(%2)</translation>
    </message>
    <message>
        <source>*    Ok</source>
        <translation>*    Ok</translation>
    </message>
    <message>
        <source>No hay conexión con la base de datos.</source>
        <translation>Não há conexão com o banco de dados.</translation>
    </message>
    <message>
        <source>* Procesando mediciones de: %1(%2)</source>
        <translation>* Processando medições de: %1(%2)</translation>
    </message>
    <message>
        <source>*    No existen conexiones externas pendientes de ser procesadas automáticamente</source>
        <translation>*    Não existem conexões externas pendentes de processamento automático</translation>
    </message>
    <message>
        <source>* Procesando medición: %1</source>
        <translation>* Processando medição: %1</translation>
    </message>
    <message>
        <source>* Equipo: %1</source>
        <translation>* Equipamento: %1</translation>
    </message>
    <message>
        <source>No existe la fuente externa %1.</source>
        <translation>A fonte externa %1 não existe.</translation>
    </message>
    <message>
        <source>No fue posible abrir la conexión con la base de datos.</source>
        <translation>Não foi possível abrir a conexão com o banco de dados.</translation>
    </message>
</context>
<context>
    <name>TProcesaBasesMedicion</name>
    <message>
        <source>El valor de la medición no es aceptado para mediciones controladas por condición</source>
        <translation>O valor da medição não é aceito para medições controladas por condição</translation>
    </message>
    <message>
        <source>El valor de la medición no es un número válido.</source>
        <translation>O valor da medição não é um número válido.</translation>
    </message>
    <message>
        <source>El valor de la medición %1 no cabe en la columna MEDI: su valor absoluto debe ser menor que 10000000000000000.</source>
        <translation>O valor da medição %1 não cabe na coluna MEDI: seu valor absoluto deve ser menor que 10000000000000000.</translation>
    </message>
    <message>
        <source>Ya existe una medición con la fecha y hora de la medición encontrada</source>
        <translation>Já existe uma medição com a data e hora da medição encontrada</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erro: %1</translation>
    </message>
</context>
<context>
    <name>TQZCrypt2</name>
    <message>
        <source>error del cifrado</source>
        <translation>erro da criptografia</translation>
    </message>
    <message>
        <source>No se ha generado la clave secreta.</source>
        <translation>A chave secreta não foi gerada.</translation>
    </message>
    <message>
        <source>El texto cifrado no tiene una longitud válida.</source>
        <translation>O texto criptografado não tem um comprimento válido.</translation>
    </message>
    <message>
        <source>El texto cifrado no está en base64.</source>
        <translation>O texto criptografado não está em base64.</translation>
    </message>
</context>
<context>
    <name>TQZDataSet</name>
    <message>
        <source>La página de códigos %1 no está disponible.</source>
        <translation>A página de código %1 não está disponível.</translation>
    </message>
    <message>
        <source>El archivo termina antes de tiempo (posición %1).</source>
        <translation>O arquivo termina antes do tempo (posição %1).</translation>
    </message>
    <message>
        <source>El valor «%1» del campo %2 no es un número decimal válido.</source>
        <translation>O valor «%1» do campo %2 não é um número decimal válido.</translation>
    </message>
    <message>
        <source>Un texto tiene caracteres que la página de códigos %1 no admite.</source>
        <translation>Um texto tem caracteres que a página de código %1 não aceita.</translation>
    </message>
    <message>
        <source>No existe el campo %1.</source>
        <translation>O campo %1 não existe.</translation>
    </message>
    <message>
        <source>No existe el registro %1.</source>
        <translation>O registro %1 não existe.</translation>
    </message>
    <message>
        <source>El conjunto de datos no tiene un registro actual.</source>
        <translation>O conjunto de dados não tem um registro atual.</translation>
    </message>
    <message>
        <source>No existe el campo número %1.</source>
        <translation>O campo número %1 não existe.</translation>
    </message>
    <message>
        <source>El campo %1 es un conjunto de datos anidado.</source>
        <translation>O campo %1 é um conjunto de dados aninhado.</translation>
    </message>
    <message>
        <source>El campo %1 no es un conjunto de datos anidado.</source>
        <translation>O campo %1 não é um conjunto de dados aninhado.</translation>
    </message>
    <message>
        <source>Locate: %1 campos y %2 valores.</source>
        <translation>Locate: %1 campos e %2 valores.</translation>
    </message>
    <message>
        <source>El archivo no es un paquete de datos.</source>
        <translation>O arquivo não é um pacote de dados.</translation>
    </message>
    <message>
        <source>Versión de paquete de datos no admitida (%1.%2).</source>
        <translation>Versão de pacote de dados não suportada (%1.%2).</translation>
    </message>
    <message>
        <source>El paquete de datos no trae su estructura.</source>
        <translation>O pacote de dados não traz sua estrutura.</translation>
    </message>
    <message>
        <source>El paquete de datos es inconsistente (inicio de registros %1, fin de estructura %2).</source>
        <translation>O pacote de dados é inconsistente (início dos registros %1, fim da estrutura %2).</translation>
    </message>
    <message>
        <source>El paquete de datos tiene %1 bytes de más.</source>
        <translation>O pacote de dados tem %1 bytes a mais.</translation>
    </message>
    <message>
        <source>Propiedad sin nombre en la posición %1.</source>
        <translation>Propriedade sem nome na posição %1.</translation>
    </message>
    <message>
        <source>Prefijo de longitud %1 no válido.</source>
        <translation>Prefixo de comprimento %1 inválido.</translation>
    </message>
    <message>
        <source>Campo sin nombre en la posición %1.</source>
        <translation>Campo sem nome na posição %1.</translation>
    </message>
    <message>
        <source>Tipo de campo no admitido en %1 (0x%2).</source>
        <translation>Tipo de campo não suportado em %1 (0x%2).</translation>
    </message>
    <message>
        <source>El paquete de datos anida más de %1 niveles.</source>
        <translation>O pacote de dados aninha mais de %1 níveis.</translation>
    </message>
    <message>
        <source>El número de campos del conjunto anidado %1 no cuadra.</source>
        <translation>O número de campos do conjunto aninhado %1 não confere.</translation>
    </message>
    <message>
        <source>El paquete de datos tiene más de %1 valores por registro en un nivel.</source>
        <translation>O pacote de dados tem mais de %1 valores por registro em um nível.</translation>
    </message>
    <message>
        <source>La estructura de un campo compuesto está incompleta.</source>
        <translation>A estrutura de um campo composto está incompleta.</translation>
    </message>
    <message>
        <source>El paquete de datos está dañado: el campo %1 tiene una fecha u hora fuera de rango.</source>
        <translation>O pacote de dados está danificado: o campo %1 tem uma data ou hora fora do intervalo.</translation>
    </message>
    <message>
        <source>El paquete de datos está dañado: un valor del campo %1 excede su longitud (%2).</source>
        <translation>O pacote de dados está danificado: um valor do campo %1 excede seu comprimento (%2).</translation>
    </message>
    <message>
        <source>Texto ancho de longitud impar en %1.</source>
        <translation>Texto largo de comprimento ímpar em %1.</translation>
    </message>
    <message>
        <source>Tipo de campo no admitido en %1.</source>
        <translation>Tipo de campo não suportado em %1.</translation>
    </message>
    <message>
        <source>El campo %1 no tiene un tipo que se pueda guardar.</source>
        <translation>O campo %1 não tem um tipo que possa ser gravado.</translation>
    </message>
    <message>
        <source>Nombre de campo no válido o repetido: «%1».</source>
        <translation>Nome de campo inválido ou repetido: «%1».</translation>
    </message>
    <message>
        <source>El valor del campo %1 excede su longitud (%2).</source>
        <translation>O valor do campo %1 excede seu comprimento (%2).</translation>
    </message>
    <message>
        <source>El valor del campo %1 no es una fecha u hora válida.</source>
        <translation>O valor do campo %1 não é uma data ou hora válida.</translation>
    </message>
    <message>
        <source>El valor del campo %1 tiene caracteres que la página de códigos %2 no admite.</source>
        <translation>O valor do campo %1 tem caracteres que a página de código %2 não aceita.</translation>
    </message>
    <message>
        <source>No se pudo abrir el archivo %1: %2</source>
        <translation>Não foi possível abrir o arquivo %1: %2</translation>
    </message>
    <message>
        <source>El archivo %1 no se pudo leer: %2</source>
        <translation>Não foi possível ler o arquivo %1: %2</translation>
    </message>
</context>
<context>
    <name>TQZImagen</name>
    <message>
        <source>No es posible mostrar imágenes de metarchivo de Windows (WMF o EMF).</source>
        <translation>Não é possível mostrar imagens de metarquivo do Windows (WMF ou EMF).</translation>
    </message>
    <message>
        <source>No fue posible leer la imagen: %1.</source>
        <translation>Não foi possível ler a imagem: %1.</translation>
    </message>
    <message>
        <source>No fue posible guardar la imagen: %1.</source>
        <translation>Não foi possível salvar a imagem: %1.</translation>
    </message>
</context>
<context>
    <name>TQZProteccion</name>
    <message>
        <source>No existe el archivo de clave %1.</source>
        <translation>O arquivo de chave %1 não existe.</translation>
    </message>
    <message>
        <source>No se pudo generar la clave del equipo.</source>
        <translation>Não foi possível gerar a chave do computador.</translation>
    </message>
    <message>
        <source>No se pudo crear el archivo de clave %1: %2</source>
        <translation>Não foi possível criar o arquivo de chave %1: %2</translation>
    </message>
    <message>
        <source>No se pudo leer el archivo de clave %1: %2</source>
        <translation>Não foi possível ler o arquivo de chave %1: %2</translation>
    </message>
    <message>
        <source>El archivo de clave %1 no es válido: tiene %2 bytes en lugar de %3.</source>
        <translation>O arquivo de chave %1 não é válido: tem %2 bytes em vez de %3.</translation>
    </message>
    <message>
        <source>No se pudo proteger el dato.</source>
        <translation>Não foi possível proteger o dado.</translation>
    </message>
    <message>
        <source>El dato no está protegido.</source>
        <translation>O dado não está protegido.</translation>
    </message>
    <message>
        <source>El dato protegido está dañado.</source>
        <translation>O dado protegido está danificado.</translation>
    </message>
    <message>
        <source>El dato protegido no se puede leer en este equipo.</source>
        <translation>O dado protegido não pode ser lido neste computador.</translation>
    </message>
</context>
<context>
    <name>TWebUpdateWizard</name>
    <message>
        <source>Actualizando los programas de la suite de mantenimiento QZ</source>
        <translation>Atualizando os programas da suíte de manutenção QZ</translation>
    </message>
    <message>
        <source>Buscando actualizaciones</source>
        <translation>Procurando atualizações</translation>
    </message>
</context>
<context>
    <name>TdatModDataADO</name>
    <message>
        <source>El archivo %1 no es una base de datos de Access.</source>
        <translation>O arquivo %1 não é um banco de dados do Access.</translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta temporal: %1</source>
        <translation>Não foi possível criar a pasta temporária: %1</translation>
    </message>
    <message>
        <source>No está disponible el controlador %1.</source>
        <translation>O driver %1 não está disponível.</translation>
    </message>
    <message>
        <source>No se pudo abrir la base de datos.</source>
        <translation>Não foi possível abrir o banco de dados.</translation>
    </message>
    <message>
        <source>No es posible modificar una base de datos de Access desde este sistema.</source>
        <translation>Não é possível modificar um banco de dados do Access a partir deste sistema.</translation>
    </message>
    <message>
        <source>La fecha de instalación &quot;%1&quot; de %2 no es válida.</source>
        <translation>A data de instalação &quot;%1&quot; de %2 não é válida.</translation>
    </message>
    <message>
        <source>El archivo %1 no tiene ningún acceso.</source>
        <translation>O arquivo %1 não tem nenhum acesso.</translation>
    </message>
    <message>
        <source>No se puede leer la base de datos de Access %1: %2. Repárela en Access (Compactar y reparar base de datos) y vuelva a intentarlo.</source>
        <translation>Não é possível ler o banco de dados do Access %1: %2. Repare-o no Access (Compactar e reparar banco de dados) e tente novamente.</translation>
    </message>
    <message>
        <source>No se puede abrir el archivo %1: %2</source>
        <translation>Não é possível abrir o arquivo %1: %2</translation>
    </message>
    <message>
        <source>está cortada (sus %1 bytes no son páginas enteras de %2 bytes)</source>
        <translation>está cortado (seus %1 bytes não são páginas inteiras de %2 bytes)</translation>
    </message>
    <message>
        <source>la lectura no terminó en %1 segundos</source>
        <translation>a leitura não terminou em %1 segundos</translation>
    </message>
    <message>
        <source>no es una base de datos de Access que se pueda leer</source>
        <translation>não é um banco de dados do Access que possa ser lido</translation>
    </message>
    <message>
        <source>no se puede leer la definición de la tabla %1</source>
        <translation>não é possível ler a definição da tabela %1</translation>
    </message>
    <message>
        <source>no se pueden leer las columnas de la tabla %1</source>
        <translation>não é possível ler as colunas da tabela %1</translation>
    </message>
    <message>
        <source>la tabla %1 da %2 de las %3 filas que declara</source>
        <translation>a tabela %1 dá %2 das %3 linhas que declara</translation>
    </message>
    <message>
        <source>el valor de la columna %1 de la tabla %2 es demasiado largo</source>
        <translation>o valor da coluna %1 da tabela %2 é longo demais</translation>
    </message>
    <message>
        <source>no se pudo escribir su copia: %1</source>
        <translation>não foi possível gravar sua cópia: %1</translation>
    </message>
    <message>
        <source>la lectura pasó el límite de memoria de %1 MB</source>
        <translation>a leitura passou o limite de memória de %1 MB</translation>
    </message>
    <message>
        <source>la lectura pasó el límite de %1 segundos de CPU</source>
        <translation>a leitura passou o limite de %1 segundos de CPU</translation>
    </message>
    <message>
        <source>la lectura terminó por la señal %1 (%2)</source>
        <translation>a leitura terminou pelo sinal %1 (%2)</translation>
    </message>
    <message>
        <source>la lectura terminó sin completar la copia</source>
        <translation>a leitura terminou sem completar a cópia</translation>
    </message>
    <message>
        <source>la lectura terminó con el código %1</source>
        <translation>a leitura terminou com o código %1</translation>
    </message>
    <message>
        <source>No se puede leer la base de datos de Access %1: falta el programa de lectura &quot;%2&quot;.</source>
        <translation>Não é possível ler o banco de dados do Access %1: falta o programa de leitura &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>TdatModDataQZ10C</name>
    <message>
        <source>El valor de %1 excede %2 caracteres.</source>
        <translation>O valor de %1 excede %2 caracteres.</translation>
    </message>
    <message>
        <source>La aplicación no tiene lista de accesos.</source>
        <translation>O aplicativo não tem lista de acessos.</translation>
    </message>
    <message>
        <source>El archivo de accesos no tiene la estructura esperada (%1).</source>
        <translation>O arquivo de acessos não tem a estrutura esperada (%1).</translation>
    </message>
    <message>
        <source>El archivo de accesos %1 está en uso; intente de nuevo.</source>
        <translation>O arquivo de acessos %1 está em uso; tente novamente.</translation>
    </message>
    <message>
        <source>No hay permiso para escribir en la carpeta del archivo de accesos %1.</source>
        <translation>Não há permissão para gravar na pasta do arquivo de acessos %1.</translation>
    </message>
    <message>
        <source>No se pudo crear el archivo de bloqueo del archivo de accesos %1; revise el espacio libre del disco.</source>
        <translation>Não foi possível criar o arquivo de bloqueio do arquivo de acessos %1; verifique o espaço livre do disco.</translation>
    </message>
    <message>
        <source>No existe el acceso %1.</source>
        <translation>O acesso %1 não existe.</translation>
    </message>
    <message>
        <source>Solo los accesos de QZ se procesan automáticamente.</source>
        <translation>Somente os acessos do QZ são processados automaticamente.</translation>
    </message>
</context>
<context>
    <name>TdatModDatosAsistenteCrearBD</name>
    <message>
        <source>Falta el ajuste de la instalación %1.</source>
        <translation>Falta a configuração da instalação %1.</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Gestión de mantenimiento)&quot;</source>
        <translation>&quot;QZ ver.10 (Gestão de manutenção)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Inventario de repuestos)&quot;</source>
        <translation>&quot;QZ ver.10 (Estoque de peças de reposição)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Gestión de solicitudes)&quot;</source>
        <translation>&quot;QZ ver.10 (Gestão de solicitações)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Control de herramientas)&quot;</source>
        <translation>&quot;QZ ver.10 (Controle de ferramentas)&quot;</translation>
    </message>
    <message>
        <source>Servidor de SQL Server</source>
        <translation>Servidor SQL Server</translation>
    </message>
    <message>
        <source>Servidor de ORACLE</source>
        <translation>Servidor ORACLE</translation>
    </message>
    <message>
        <source>Servidor de Firebird</source>
        <translation>Servidor Firebird</translation>
    </message>
    <message>
        <source>Base de datos Access o no identificado.</source>
        <translation>Banco de dados Access ou não identificado.</translation>
    </message>
    <message>
        <source>Servidor de MariaDB</source>
        <translation>Servidor MariaDB</translation>
    </message>
    <message>
        <source>Servidor de MySQL</source>
        <translation>Servidor MySQL</translation>
    </message>
    <message>
        <source>Servidor de QZcloud</source>
        <translation>Servidor QZcloud</translation>
    </message>
    <message>
        <source>Se encontró un error en el proceso de creación de base de datos:<byte value="xd"/>
Se intentará deshacer los cambios realizados hasta el momento.</source>
        <translation>Foi encontrado um erro no processo de criação do banco de dados:<byte value="xd"/>
Será feita a tentativa de desfazer as alterações realizadas até o momento.</translation>
    </message>
    <message>
        <source>El servidor de base de datos %1 no es válido.</source>
        <translation>O servidor de banco de dados %1 não é válido.</translation>
    </message>
    <message>
        <source>No fue posible crear la base de datos debido a: <byte value="xd"/>
%1.</source>
        <translation>Não foi possível criar o banco de dados devido a: <byte value="xd"/>
%1.</translation>
    </message>
    <message>
        <source>No fue posible conectarse a la base de datos debido a: <byte value="xd"/>
%1.</source>
        <translation>Não foi possível conectar ao banco de dados devido a: <byte value="xd"/>
%1.</translation>
    </message>
    <message>
        <source>No fue posible localizar el identificador de la base de datos</source>
        <translation>Não foi possível localizar o identificador do banco de dados</translation>
    </message>
    <message>
        <source>No fue posible deshacer los cambios realizados en el servidor debido a:<byte value="xd"/>
%1.</source>
        <translation>Não foi possível desfazer as alterações realizadas no servidor devido a:<byte value="xd"/>
%1.</translation>
    </message>
    <message>
        <source>Se deshicieron correctamente los cambios realizados a la base de datos %1.</source>
        <translation>As alterações realizadas no banco de dados %1 foram desfeitas corretamente.</translation>
    </message>
    <message>
        <source>No fue posible escribir en el archivo %1: %2</source>
        <translation>Não foi possível gravar no arquivo %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es una fecha válida.</source>
        <translation>&quot;%1&quot; não é uma data válida.</translation>
    </message>
    <message>
        <source>Bitácora de migración de datos</source>
        <translation>Registro de migração de dados</translation>
    </message>
    <message>
        <source>   Iniciado: %1.</source>
        <translation>   Iniciado: %1.</translation>
    </message>
    <message>
        <source>   Programa: %1.</source>
        <translation>   Programa: %1.</translation>
    </message>
    <message>
        <source>Descripción: Migración de datos de %1 </source>
        <translation>Descrição: Migração de dados de %1 </translation>
    </message>
    <message>
        <source>hacia %1.</source>
        <translation>para %1.</translation>
    </message>
    <message>
        <source> BD. Origen: %1</source>
        <translation> BD de origem: %1</translation>
    </message>
    <message>
        <source>BD. Destino: %1.</source>
        <translation>BD de destino: %1.</translation>
    </message>
    <message>
        <source>Completado: QZSOFTWARE %1</source>
        <translation>Concluído: QZSOFTWARE %1</translation>
    </message>
    <message>
        <source>Finalizado: %1</source>
        <translation>Finalizado: %1</translation>
    </message>
    <message>
        <source>Se encontró un error en el proceso de conversión de la base de datos %1:<byte value="xd"/>
Se intentará deshacer los cambios realizados hasta el momento.</source>
        <translation>Foi encontrado um erro no processo de conversão do banco de dados %1:<byte value="xd"/>
Será feita a tentativa de desfazer as alterações realizadas até o momento.</translation>
    </message>
    <message>
        <source>Paso 1 de 5: Creando estructura de la base de datos destino.</source>
        <translation>Passo 1 de 5: Criando a estrutura do banco de dados de destino.</translation>
    </message>
    <message>
        <source>Paso 2 de 5: Terminó con éxito la creación de la estructura de la base de datos destino.</source>
        <translation>Passo 2 de 5: A criação da estrutura do banco de dados de destino terminou com sucesso.</translation>
    </message>
    <message>
        <source>Paso 3 de 5: Inicio de la migración de los datos.</source>
        <translation>Passo 3 de 5: Início da migração dos dados.</translation>
    </message>
    <message>
        <source>Operación cancelada por el usuario.</source>
        <translation>Operação cancelada pelo usuário.</translation>
    </message>
    <message>
        <source>Convirtiendo la tabla %1/%2</source>
        <translation>Convertendo a tabela %1/%2</translation>
    </message>
    <message>
        <source>La tabla %1 no existe en la base de datos destino.</source>
        <translation>A tabela %1 não existe no banco de dados de destino.</translation>
    </message>
    <message>
        <source>     Migrando la tabla %1...</source>
        <translation>     Migrando a tabela %1...</translation>
    </message>
    <message>
        <source>La tabla %1 no se pudo copiar en la base de datos destino.</source>
        <translation>Não foi possível copiar a tabela %1 no banco de dados de destino.</translation>
    </message>
    <message>
        <source>El campo %1 de la tabla %2 no se encontró en la tabla destino.</source>
        <translation>O campo %1 da tabela %2 não foi encontrado na tabela de destino.</translation>
    </message>
    <message>
        <source>Faltan campos en la tabla origen %1.</source>
        <translation>Faltam campos na tabela de origem %1.</translation>
    </message>
    <message>
        <source>Paso 4 de 5: Terminó con éxito la migración de los datos.</source>
        <translation>Passo 4 de 5: A migração dos dados terminou com sucesso.</translation>
    </message>
    <message>
        <source>No es posible crear la base de datos: primero seleccione el sistema al que pertenecerá (Mantenimiento, Inventario, Herramientas o Solicitudes).</source>
        <translation>Não é possível criar o banco de dados: primeiro selecione o sistema ao qual pertencerá (Manutenção, Inventário, Ferramentas ou Solicitações).</translation>
    </message>
</context>
<context>
    <name>TdatModDatosLogIn</name>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Não foi possível conectar ao banco de dados.</translation>
    </message>
</context>
<context>
    <name>TdatmodDataIncorpora</name>
    <message>
        <source>Exportación de información</source>
        <translation>Exportação de informações</translation>
    </message>
    <message>
        <source>Exportando %1</source>
        <translation>Exportando %1</translation>
    </message>
    <message>
        <source>Inicializando...</source>
        <translation>Inicializando...</translation>
    </message>
    <message>
        <source>Importación de información</source>
        <translation>Importação de informações</translation>
    </message>
    <message>
        <source>Importando %1</source>
        <translation>Importando %1</translation>
    </message>
    <message>
        <source>En proceso.</source>
        <translation>Em andamento.</translation>
    </message>
    <message>
        <source>La tabla %1 solicitada no existe.</source>
        <translation>A tabela %1 solicitada não existe.</translation>
    </message>
    <message>
        <source>El objeto de transporte de datos no esta activo.</source>
        <translation>O objeto de transporte de dados não está ativo.</translation>
    </message>
    <message>
        <source>El número de campos en la tabla de entrada difiere con la tabla en la base de datos.</source>
        <translation>O número de campos da tabela de entrada difere da tabela no banco de dados.</translation>
    </message>
    <message>
        <source>La tabla &apos;%1&apos;, necesaria para la importación, no existe en el archivo especificado.</source>
        <translation>A tabela &apos;%1&apos;, necessária para a importação, não existe no arquivo especificado.</translation>
    </message>
    <message>
        <source>Error estructurando el contenedor de datos.</source>
        <translation>Erro ao estruturar o contêiner de dados.</translation>
    </message>
    <message>
        <source>Error creando el contenedor de datos.</source>
        <translation>Erro ao criar o contêiner de dados.</translation>
    </message>
    <message>
        <source>Error llenando el contenedor de datos.</source>
        <translation>Erro ao preencher o contêiner de dados.</translation>
    </message>
    <message>
        <source>Exportación satisfactoria de la información.</source>
        <translation>Exportação das informações concluída com sucesso.</translation>
    </message>
    <message>
        <source>Importación satisfactoria de la información.</source>
        <translation>Importação das informações concluída com sucesso.</translation>
    </message>
    <message>
        <source> (Importado %1)</source>
        <translation> (Importado %1)</translation>
    </message>
    <message>
        <source>La tabla %1 no tiene un folio para generar sus claves.</source>
        <translation>A tabela %1 não tem um fólio para gerar suas chaves.</translation>
    </message>
    <message>
        <source>No fue posible importar el registro %1 de la tabla %2: %3</source>
        <translation>Não foi possível importar o registro %1 da tabela %2: %3</translation>
    </message>
    <message>
        <source>(sin ubicación fija)</source>
        <translation>(sem localização fixa)</translation>
    </message>
    <message>
        <source>La tabla %1 no tiene una ubicación raíz.</source>
        <translation>A tabela %1 não tem uma localização raiz.</translation>
    </message>
    <message>
        <source>Paso %1/%2: Conectando a origen de datos...</source>
        <translation>Passo %1/%2: Conectando à origem de dados...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Validando objetos...</source>
        <translation>Passo %1/%2: Validando objetos...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Estructurando contenedores de datos...</source>
        <translation>Passo %1/%2: Estruturando contêineres de dados...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Creando contenedor de datos...</source>
        <translation>Passo %1/%2: Criando contêiner de dados...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Llenando contenedor...</source>
        <translation>Passo %1/%2: Preenchendo o contêiner...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Validando el archivo...</source>
        <translation>Passo %1/%2: Validando o arquivo...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Validando el esquema...</source>
        <translation>Passo %1/%2: Validando o esquema...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Insertando la información...</source>
        <translation>Passo %1/%2: Inserindo as informações...</translation>
    </message>
    <message>
        <source>La familia %1 (%2) no exporta ni importa datos.</source>
        <translation>A família %1 (%2) não exporta nem importa dados.</translation>
    </message>
    <message>
        <source>El folio %1 no dio una clave nueva para la tabla %2.</source>
        <translation>O fólio %1 não deu uma chave nova para a tabela %2.</translation>
    </message>
    <message>
        <source>%1 filas de la tabla %2 no están bajo su ubicación raíz y no se importaron.</source>
        <translation>%1 linhas da tabela %2 não estão sob a sua localização raiz e não foram importadas.</translation>
    </message>
</context>
<context>
    <name>TdatmodDatosSrvIncorpora</name>
    <message>
        <source>El valor solicitado para la tabla no existe.</source>
        <translation>O valor solicitado para a tabela não existe.</translation>
    </message>
    <message>
        <source>La columna &quot;%1&quot; de la tabla %2 no es un nombre válido.</source>
        <translation>A coluna &quot;%1&quot; da tabela %2 não é um nome válido.</translation>
    </message>
    <message>
        <source>La tabla %1 de la base de datos no tiene la columna %2.</source>
        <translation>A tabela %1 da base de dados não tem a coluna %2.</translation>
    </message>
</context>
<context>
    <name>TdmCliMtto</name>
    <message>
        <source>La semana laboral no tiene ningún día laborable.</source>
        <translation>A semana de trabalho não tem nenhum dia útil.</translation>
    </message>
    <message>
        <source>No hay ningún día laborable que no sea festivo.</source>
        <translation>Não há nenhum dia útil que não seja feriado.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; no es un valor booleano válido.</source>
        <translation>&apos;%1&apos; não é um valor booleano válido.</translation>
    </message>
    <message>
        <source>No hay lecturas del equipo %1 en la unidad %2 posteriores al %3.</source>
        <translation>Não há leituras do equipamento %1 na unidade %2 posteriores a %3.</translation>
    </message>
    <message>
        <source>No hay lecturas del equipo %1 en la unidad %2 anteriores al %3.</source>
        <translation>Não há leituras do equipamento %1 na unidade %2 anteriores a %3.</translation>
    </message>
    <message>
        <source>Id de equipo no valido</source>
        <translation>Id de equipamento inválido</translation>
    </message>
</context>
<context>
    <name>TdmModActualizaAplicacion</name>
    <message>
        <source>El motor de base de datos %1 no tiene instrucciones de actualización.</source>
        <translation>O mecanismo de banco de dados %1 não tem instruções de atualização.</translation>
    </message>
    <message>
        <source>Ocurrió un error al actualizar su base de datos. No es posible continuar. <byte value="xd"/>
Error: %1</source>
        <translation>Ocorreu um erro ao atualizar seu banco de dados. Não é possível continuar. <byte value="xd"/>
Erro: %1</translation>
    </message>
    <message>
        <source>Se detectó que la actualziación %1 no corresponde a la versión que se ejecuta del programa.<byte value="xd"/>
Por favor actualice QZSoftware a la versión mas reciente</source>
        <translation>Foi detectado que a atualização %1 não corresponde à versão do programa em execução.<byte value="xd"/>
Por favor, atualize o QZSoftware para a versão mais recente</translation>
    </message>
    <message>
        <source>Se detectó que la actualización %1 no corresponde a las liberadas por QZSoftware</source>
        <translation>Foi detectado que a atualização %1 não corresponde às liberadas pela QZSoftware</translation>
    </message>
    <message>
        <source>El mes %1 del año %2 de %3 no es válido.</source>
        <translation>O mês %1 do ano %2 de %3 não é válido.</translation>
    </message>
    <message>
        <source>No se encontró el registro %1 de la tabla %2.</source>
        <translation>O registro %1 da tabela %2 não foi encontrado.</translation>
    </message>
    <message>
        <source>No se pudo calcular la firma del registro %1 de la tabla %2.</source>
        <translation>Não foi possível calcular a assinatura do registro %1 da tabela %2.</translation>
    </message>
</context>
<context>
    <name>TdmSvrMtto</name>
    <message>
        <source>No hay una conexión abierta con la base de datos.</source>
        <translation>Não há uma conexão aberta com o banco de dados.</translation>
    </message>
    <message>
        <source>No se puede proyectar la fecha de la lectura con un promedio de 0.</source>
        <translation>Não é possível projetar a data da leitura com uma média de 0.</translation>
    </message>
</context>
<context>
    <name>TdtmModDatosCliQZComun</name>
    <message>
        <source>No se encontró el equipo o la localización %1.</source>
        <translation>O equipamento ou a localização %1 não foi encontrado.</translation>
    </message>
    <message>
        <source>No se encontró la actividad del plan %1.</source>
        <translation>A atividade do plano %1 não foi encontrada.</translation>
    </message>
</context>
<context>
    <name>TdtmModDatosSvrKEBComun</name>
    <message>
        <source>&apos;%1&apos; no es un valor entero válido.</source>
        <translation>&apos;%1&apos; não é um valor inteiro válido.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; no es un valor numérico válido.</source>
        <translation>&apos;%1&apos; não é um valor numérico válido.</translation>
    </message>
    <message>
        <source>No hay una conexión abierta con la base de datos.</source>
        <translation>Não há uma conexão aberta com o banco de dados.</translation>
    </message>
    <message>
        <source>No fue posible obtener la divisa predeterminada.</source>
        <translation>Não foi possível obter a moeda padrão.</translation>
    </message>
    <message>
        <source>No existen folios de documentos para el almacén.</source>
        <translation>Não existem fólios de documentos para o almoxarifado.</translation>
    </message>
    <message>
        <source>Reinicie el foliador de este tipo de documento.</source>
        <translation>Reinicie o contador de fólios deste tipo de documento.</translation>
    </message>
    <message>
        <source>El folio del documento es mayor a %1 que es el valor máximo indicado para este tipo de documento.</source>
        <translation>O fólio do documento é maior que %1, o valor máximo indicado para este tipo de documento.</translation>
    </message>
    <message>
        <source>El folio del documento es menor a %1 que es el valor mínimo indicado para este tipo de documento.</source>
        <translation>O fólio do documento é menor que %1, o valor mínimo indicado para este tipo de documento.</translation>
    </message>
    <message>
        <source>La lista &quot;%1&quot; no es válida: se esperan números enteros separados por comas.</source>
        <translation>A lista &quot;%1&quot; não é válida: esperam-se números inteiros separados por vírgulas.</translation>
    </message>
    <message>
        <source>Inventario de repuestos</source>
        <translation>Estoque de peças de reposição</translation>
    </message>
    <message>
        <source>Vale generado automáticamente</source>
        <translation>Vale gerado automaticamente</translation>
    </message>
    <message>
        <source>Vale generado automáticamente y modificado manualmente</source>
        <translation>Vale gerado automaticamente e modificado manualmente</translation>
    </message>
    <message>
        <source>La operación usa una transacción propia y ya hay una abierta en la conexión; no se hizo ningún cambio.</source>
        <translation>A operação usa uma transação própria e já há uma aberta na conexão; nenhuma alteração foi feita.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es una columna de la tabla %2.</source>
        <translation>&quot;%1&quot; não é uma coluna da tabela %2.</translation>
    </message>
    <message>
        <source>Se encontro un error en la liga de QZ</source>
        <translation>Foi encontrado um erro no vínculo com o QZ</translation>
    </message>
    <message>
        <source>(no definida)</source>
        <translation>(não definida)</translation>
    </message>
    <message>
        <source>La cantidad %1 de la parte %2 no cabe en las líneas del vale, que toman %3.</source>
        <translation>A quantidade %1 da peça %2 não cabe nas linhas do vale, que comportam %3.</translation>
    </message>
    <message>
        <source>El consumo %1 de la línea %2 del vale es mayor que lo que queda por consumir: %3 surtido, %4 devuelto.</source>
        <translation>O consumo %1 da linha %2 do vale é maior do que o que resta a consumir: %3 fornecido, %4 devolvido.</translation>
    </message>
</context>
<context>
    <name>TdtmModDatosSvrLogIN</name>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Não foi possível conectar ao banco de dados.</translation>
    </message>
    <message>
        <source>Usuario no encontrado</source>
        <translation>Usuário não encontrado</translation>
    </message>
    <message>
        <source>La familia no tiene usuarios.</source>
        <translation>A família não tem usuários.</translation>
    </message>
    <message>
        <source>Debe introducir la nueva contraseña.</source>
        <translation>Você deve digitar a nova senha.</translation>
    </message>
    <message>
        <source>La contraseña no puede tener más de %1 caracteres.</source>
        <translation>A senha não pode ter mais de %1 caracteres.</translation>
    </message>
</context>
<context>
    <name>TdtmModDatosSvrQZComun</name>
    <message>
        <source>en los EQUIPOS</source>
        <translation>nos EQUIPAMENTOS</translation>
    </message>
    <message>
        <source>en las LECTURAS</source>
        <translation>nas LEITURAS</translation>
    </message>
    <message>
        <source>en los MANTENIMIENTOS</source>
        <translation>nas MANUTENÇÕES</translation>
    </message>
    <message>
        <source>en los CONSUMOS</source>
        <translation>nos CONSUMOS</translation>
    </message>
    <message>
        <source>en la BITÁCORA DE MANO DE OBRA</source>
        <translation>no REGISTRO DE MÃO DE OBRA</translation>
    </message>
    <message>
        <source>El identificador de idioma &quot;%1&quot; no es un número entero.</source>
        <translation>O identificador de idioma &quot;%1&quot; não é um número inteiro.</translation>
    </message>
    <message>
        <source>CÓDIGO</source>
        <translation>CÓDIGO</translation>
    </message>
    <message>
        <source>No se encontró el mantenimiento %1.</source>
        <translation>A manutenção %1 não foi encontrada.</translation>
    </message>
    <message>
        <source>Falta algún dato requerido. Verifique los campos marcados con el signo *.</source>
        <translation>Falta algum dado obrigatório. Verifique os campos marcados com *.</translation>
    </message>
    <message>
        <source>El código del equipo &quot;%1&quot; ya existe. Por favor, ingrese un valor distinto a los ya registrados.</source>
        <translation>O código do equipamento &quot;%1&quot; já existe. Por favor, digite um valor diferente dos já registrados.</translation>
    </message>
    <message>
        <source>El identificador del equipo &quot;%1&quot; no es un número entero.</source>
        <translation>O identificador do equipamento &quot;%1&quot; não é um número inteiro.</translation>
    </message>
    <message>
        <source>Falta el valor de la columna %1 de la tabla %2.</source>
        <translation>Falta o valor da coluna %1 da tabela %2.</translation>
    </message>
</context>
<context>
    <name>TdtmmodDatosSvrAsistente</name>
    <message>
        <source>Nombre de usuario o contraseña incorrectas. Favor de verificar.</source>
        <translation>Nome de usuário ou senha incorretos. Por favor, verifique.</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Gestión de mantenimiento)&quot;</source>
        <translation>&quot;QZ ver.10 (Gestão de manutenção)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Inventario de repuestos)&quot;</source>
        <translation>&quot;QZ ver.10 (Estoque de peças de reposição)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Control de herramientas)&quot;</source>
        <translation>&quot;QZ ver.10 (Controle de ferramentas)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Gestión de solicitudes)&quot;</source>
        <translation>&quot;QZ ver.10 (Gestão de solicitações)&quot;</translation>
    </message>
    <message>
        <source>La contraseña del esquema no puede estar vacía ni contener comillas dobles.</source>
        <translation>A senha do esquema não pode estar vazia nem conter aspas duplas.</translation>
    </message>
    <message>
        <source>No fue posible establecer la conexión con el servidor.</source>
        <translation>Não foi possível estabelecer a conexão com o servidor.</translation>
    </message>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Não foi possível conectar ao banco de dados.</translation>
    </message>
    <message>
        <source>La estructura de la base de datos no concuerda con una base de %1.</source>
        <translation>A estrutura do banco de dados não corresponde a um banco de %1.</translation>
    </message>
</context>
<context>
    <name>TfrmModAuxRecordContrasenia</name>
    <message>
        <source>Datos para recordar la contraseña en caso de que la olvide:</source>
        <translation>Dados para lembrar a senha caso você a esqueça:</translation>
    </message>
    <message>
        <source>Pregunta:</source>
        <translation>Pergunta:</translation>
    </message>
    <message>
        <source>Respuesta</source>
        <translation>Resposta</translation>
    </message>
    <message>
        <source>Mostrar caracteres</source>
        <translation>Mostrar caracteres</translation>
    </message>
</context>
<context>
    <name>TfrmModDatos</name>
    <message>
        <source>El lector ya no es válido.</source>
        <translation>O leitor não é mais válido.</translation>
    </message>
    <message>
        <source>No hay una conexión abierta con la base de datos.</source>
        <translation>Não há uma conexão aberta com o banco de dados.</translation>
    </message>
    <message>
        <source>El lector no está en un registro.</source>
        <translation>O leitor não está em um registro.</translation>
    </message>
    <message>
        <source>No existe la columna %1.</source>
        <translation>A coluna %1 não existe.</translation>
    </message>
    <message>
        <source>Falta el ajuste de la instalación %1.</source>
        <translation>Falta a configuração da instalação %1.</translation>
    </message>
    <message>
        <source>No existe forma de conectarse a un servidor de datos remoto en esta plataforma.</source>
        <translation>Não há forma de conectar a um servidor de dados remoto nesta plataforma.</translation>
    </message>
    <message>
        <source>No está disponible el controlador %1.</source>
        <translation>O driver %1 não está disponível.</translation>
    </message>
    <message>
        <source>La instrucción tiene %1 parámetros y se recibieron %2 valores.</source>
        <translation>A instrução tem %1 parâmetros e foram recebidos %2 valores.</translation>
    </message>
    <message>
        <source>No se encontró el registro solicitado en la base de datos.</source>
        <translation>O registro solicitado não foi encontrado no banco de dados.</translation>
    </message>
    <message>
        <source>El valor encontrado es nulo.</source>
        <translation>O valor encontrado é nulo.</translation>
    </message>
    <message>
        <source>El texto no es un objeto JSON.</source>
        <translation>O texto não é um objeto JSON.</translation>
    </message>
    <message>
        <source>El texto JSON no tiene la forma de una tabla.</source>
        <translation>O texto JSON não tem a forma de uma tabela.</translation>
    </message>
    <message>
        <source>Se a tratado de iniciar una transacción antes de cerrar la última activa, para garantizar la integridad de la base de datos se cerrará el programa eliminando los registros pendientes en dicha transacción.</source>
        <translation>Tentou-se iniciar uma transação antes de fechar a última ativa; para garantir a integridade do banco de dados o programa será fechado, descartando os registros pendentes dessa transação.</translation>
    </message>
    <message>
        <source>Se a tratado de finalizar una transacción no asignada, para garantizar la integridad de la base de datos se cerrará el programa eliminando los registros pendientes en dicha transacción.</source>
        <translation>Tentou-se finalizar uma transação não atribuída; para garantir a integridade do banco de dados o programa será fechado, descartando os registros pendentes dessa transação.</translation>
    </message>
    <message>
        <source>El valor del parámetro %1 es demasiado largo.</source>
        <translation>O valor do parâmetro %1 é longo demais.</translation>
    </message>
    <message>
        <source>Tipo de columna no reconocido (%1).</source>
        <translation>Tipo de coluna não reconhecido (%1).</translation>
    </message>
    <message>
        <source>La base de datos rechazó la instrucción sin indicar el motivo: %1</source>
        <translation>O banco de dados recusou a instrução sem indicar o motivo: %1</translation>
    </message>
</context>
<context>
    <name>TfrmModDialAceptaCancela</name>
    <message>
        <source>Cerrar</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Cerrar</source>
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>&amp;Ayuda</source>
        <translation>A&amp;juda</translation>
    </message>
</context>
<context>
    <name>TfrmModDialAsistente</name>
    <message>
        <source>Anterior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Siguiente</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>Finalizar</source>
        <translation>Concluir</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Ayuda</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Regresar</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>TfrmModErrorActualizacion</name>
    <message>
        <source>La actualización no se completó correctamente. Por favor vuelva a intentar.</source>
        <translation>A atualização não foi concluída corretamente. Por favor, tente novamente.</translation>
    </message>
    <message>
        <source>Si el problema persiste, puede realizar la descarga manual desde el siguiente enlace en el cual encontrará las instrucciones para realizar este procedimiento:</source>
        <translation>Se o problema persistir, você pode fazer o download manual pelo link a seguir, onde encontrará as instruções para este procedimento:</translation>
    </message>
</context>
<context>
    <name>TfrmModInfoAccesos</name>
    <message>
        <source>Nombre:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Descripción:</source>
        <translation>Descrição:</translation>
    </message>
    <message>
        <source>Proveedor de datos:</source>
        <translation>Provedor de dados:</translation>
    </message>
    <message>
        <source>Nombre del servidor:</source>
        <translation>Nome do servidor:</translation>
    </message>
    <message>
        <source>Base de datos:</source>
        <translation>Banco de dados:</translation>
    </message>
    <message>
        <source>Usuario:</source>
        <translation>Usuário:</translation>
    </message>
    <message>
        <source>Información del acceso</source>
        <translation>Informações do acesso</translation>
    </message>
    <message>
        <source>Datos de la conexión</source>
        <translation>Dados da conexão</translation>
    </message>
    <message>
        <source>Último ingreso:</source>
        <translation>Último acesso:</translation>
    </message>
    <message>
        <source>Datos de la base de datos</source>
        <translation>Dados do banco de dados</translation>
    </message>
    <message>
        <source>Contraseña:</source>
        <translation>Senha:</translation>
    </message>
    <message>
        <source>Código QR de la conexión</source>
        <translation>Código QR da conexão</translation>
    </message>
    <message>
        <source>Asegúrese de que la BD esté compartida para poder tener acceso a ella de manera remota.</source>
        <translation>Certifique-se de que o BD esteja compartilhado para poder acessá-lo remotamente.</translation>
    </message>
    <message>
        <source>Mostrar código QR</source>
        <translation>Mostrar código QR</translation>
    </message>
    <message>
        <source>&amp;Probar</source>
        <translation>&amp;Testar</translation>
    </message>
    <message>
        <source>Servidor de SQL Server</source>
        <translation>Servidor SQL Server</translation>
    </message>
    <message>
        <source>Servidor de ORACLE</source>
        <translation>Servidor ORACLE</translation>
    </message>
    <message>
        <source>Servidor de Firebird</source>
        <translation>Servidor Firebird</translation>
    </message>
    <message>
        <source>Servidor de MariaDB</source>
        <translation>Servidor MariaDB</translation>
    </message>
    <message>
        <source>Servidor de MySQL</source>
        <translation>Servidor MySQL</translation>
    </message>
    <message>
        <source>Servidor de QZcloud</source>
        <translation>Servidor QZcloud</translation>
    </message>
    <message>
        <source>Otro no especificado.</source>
        <translation>Outro não especificado.</translation>
    </message>
    <message>
        <source>Escanee este código QR desde la App QZmobile v.10 para tener acceso a la BD desde su dispositivo móvil</source>
        <translation>Leia este código QR com o app QZmobile v.10 para acessar o BD do seu dispositivo móvel</translation>
    </message>
    <message>
        <source>Escanee este código QR desde la App QZ Solicitudes para tener acceso a la BD desde su dispositivo móvil</source>
        <translation>Leia este código QR com o app QZ Solicitações para acessar o BD do seu dispositivo móvel</translation>
    </message>
    <message>
        <source>Información de la conexión.</source>
        <translation>Informações da conexão.</translation>
    </message>
    <message>
        <source>Modificar información de la conexión.</source>
        <translation>Modificar informações da conexão.</translation>
    </message>
    <message>
        <source>No fue posible modificar información de la conexión.</source>
        <translation>Não foi possível modificar as informações da conexão.</translation>
    </message>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Não foi possível conectar ao banco de dados.</translation>
    </message>
    <message>
        <source>La prueba de conexión a la base de datos fue exitosa.</source>
        <translation>O teste de conexão com o banco de dados foi bem-sucedido.</translation>
    </message>
</context>
<context>
    <name>TfrmModInformeErrores</name>
    <message>
        <source>Informe de errores:</source>
        <translation>Relatório de erros:</translation>
    </message>
    <message>
        <source>Nombre del acceso QZ ver. 9</source>
        <translation>Nome do acesso QZ ver. 9</translation>
    </message>
    <message>
        <source>Nombre del acceso QZ ver. 10</source>
        <translation>Nome do acesso QZ ver. 10</translation>
    </message>
    <message>
        <source>Detalles del error</source>
        <translation>Detalhes do erro</translation>
    </message>
    <message>
        <source>Ocultar detalles</source>
        <translation>Ocultar detalhes</translation>
    </message>
    <message>
        <source>Mostrar detalles</source>
        <translation>Mostrar detalhes</translation>
    </message>
    <message>
        <source>No hay bitácora para esta base de datos.</source>
        <translation>Não há registro para este banco de dados.</translation>
    </message>
</context>
<context>
    <name>TfrmModLicenciaV2</name>
    <message>
        <source>Hacer caso omiso y continuar</source>
        <translation>Ignorar e continuar</translation>
    </message>
    <message>
        <source>Salir</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Puede continuar trabajando con esta base de datos, pero no podemos garantizar el correcto funcionamiento del sistema.</source>
        <translation>Você pode continuar trabalhando com este banco de dados, mas não podemos garantir o funcionamento correto do sistema.</translation>
    </message>
    <message>
        <source>Existe un problema con la base de datos seleccionada.</source>
        <translation>Há um problema com o banco de dados selecionado.</translation>
    </message>
    <message>
        <source>La base de datos contiene información que no fue registrada utilizando los módulos de captura del QZ. Esto pudo haber sucedido manipulando la base datos directamente o mediante la captura de datos con un proceso ajeno al QZ.</source>
        <translation>O banco de dados contém informações que não foram registradas pelos módulos de captura do QZ. Isso pode ter acontecido manipulando o banco de dados diretamente ou capturando dados com um processo externo ao QZ.</translation>
    </message>
    <message>
        <source>Migrar solo catálogos</source>
        <translation>Migrar apenas catálogos</translation>
    </message>
    <message>
        <source>Omitir base de datos</source>
        <translation>Ignorar banco de dados</translation>
    </message>
    <message>
        <source>departamento de soporte técnico</source>
        <translation>departamento de suporte técnico</translation>
    </message>
    <message>
        <source>Si lo desea puede migrar solo los catálogos a QZ10 y recuperar su garantía. Para solucionar este inconveniente, favor de ponerse en contacto con nuestro %1 quien le podrá dar mayor información al respecto y ofrecerle alternativas de solución.</source>
        <translation>Se desejar, você pode migrar apenas os catálogos para o QZ10 e recuperar sua garantia. Para resolver este problema, entre em contato com nosso %1, que poderá dar mais informações e oferecer alternativas de solução.</translation>
    </message>
</context>
<context>
    <name>TfrmModLogInMetro</name>
    <message>
        <source>Fecha de trabajo:</source>
        <translation>Data de trabalho:</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Gestión de mantenimiento)</source>
        <translation>QZ ver. 10 (Gestão de manutenção)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Inventario de repuestos)</source>
        <translation>QZ ver. 10 (Estoque de peças de reposição)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Control de solicitudes)</source>
        <translation>QZ ver. 10 (Controle de solicitações)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Control de herramientas)</source>
        <translation>QZ ver. 10 (Controle de ferramentas)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Reporte de solicitudes)</source>
        <translation>QZ ver. 10 (Relatório de solicitações)</translation>
    </message>
    <message>
        <source>Acceso a bases de datos.</source>
        <translation>Acesso a bancos de dados.</translation>
    </message>
    <message>
        <source>Agregar</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Iniciar utilizando una base de datos de ejemplos</source>
        <translation>Iniciar usando um banco de dados de exemplo</translation>
    </message>
    <message>
        <source>Iniciar utilizando mis bases de datos</source>
        <translation>Iniciar usando meus bancos de dados</translation>
    </message>
    <message>
        <source>Iniciar siempre usando esta opción.</source>
        <translation>Sempre iniciar com esta opção.</translation>
    </message>
    <message>
        <source>Crear una base de datos o conexión nueva</source>
        <translation>Criar um banco de dados ou conexão nova</translation>
    </message>
    <message>
        <source>Migrar bases de datos del QZ ver. 9</source>
        <translation>Migrar bancos de dados do QZ ver. 9</translation>
    </message>
    <message>
        <source>Mantenimiento</source>
        <translation>Manutenção</translation>
    </message>
    <message>
        <source>Inventario</source>
        <translation>Estoque</translation>
    </message>
    <message>
        <source>Herramientas</source>
        <translation>Ferramentas</translation>
    </message>
    <message>
        <source>Solicitudes</source>
        <translation>Solicitações</translation>
    </message>
    <message>
        <source>Crear nueva base de datos en este equipo. (Firebird)</source>
        <translation>Criar um novo banco de dados neste computador. (Firebird)</translation>
    </message>
    <message>
        <source>Crear nueva base de datos proporcionando los datos de conexión del servidor destino. (QZcloud, Firebird, SQL Server, Oracle, MySQL o MariaDB)</source>
        <translation>Criar um novo banco de dados informando os dados de conexão do servidor de destino. (QZcloud, Firebird, SQL Server, Oracle, MySQL ou MariaDB)</translation>
    </message>
    <message>
        <source>Crear conexión a una base de datos existente del QZ ver. 10.</source>
        <translation>Criar conexão com um banco de dados existente do QZ ver. 10.</translation>
    </message>
    <message>
        <source>Más opciones</source>
        <translation>Mais opções</translation>
    </message>
    <message>
        <source>Regresar</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>No existe ningún acceso a una base de datos. Oprima el botón Agregar para crear una base de datos o conexión nueva.<byte value="xd"/>
<byte value="xd"/>
Si lo que desea es migrar una base de datos existente, regrese y seleccione la opción &quot;Migrar bases de datos del QZ ver. 9&quot;.</source>
        <translation>Não existe nenhum acesso a um banco de dados. Pressione o botão Adicionar para criar um banco de dados ou conexão nova.<byte value="xd"/>
<byte value="xd"/>
Se o que deseja é migrar um banco de dados existente, volte e selecione a opção &quot;Migrar bancos de dados do QZ ver. 9&quot;.</translation>
    </message>
    <message>
        <source>No existe ningún acceso a una base de datos de ejemplos. Oprima el botón Agregar para crear una base de datos o conexión nueva.</source>
        <translation>Não existe nenhum acesso a um banco de dados de exemplo. Pressione o botão Adicionar para criar um banco de dados ou conexão nova.</translation>
    </message>
    <message>
        <source>La fecha de trabajo no puede ser menor a %1.</source>
        <translation>A data de trabalho não pode ser anterior a %1.</translation>
    </message>
    <message>
        <source>(ninguno registrado)</source>
        <translation>(nenhum registrado)</translation>
    </message>
    <message>
        <source>No existe ningún usuario para acceder a la base de datos.</source>
        <translation>Não existe nenhum usuário para acessar o banco de dados.</translation>
    </message>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Não foi possível conectar ao banco de dados.</translation>
    </message>
    <message>
        <source>&amp;Eliminar</source>
        <translation>&amp;Excluir</translation>
    </message>
    <message>
        <source>&amp;Modificar</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>Co&amp;nsultar</source>
        <translation>&amp;Consultar</translation>
    </message>
    <message>
        <source>Probar conexión</source>
        <translation>Testar conexão</translation>
    </message>
    <message>
        <source>¿Eliminar el acceso seleccionado?</source>
        <translation>Excluir o acesso selecionado?</translation>
    </message>
    <message>
        <source>¿Confirma que desea eliminar el acceso a la base de datos &quot;%1&quot;?</source>
        <translation>Confirma que deseja excluir o acesso ao banco de dados &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>No fue posible eliminar el acceso a la base de datos &quot;%1&quot;.</source>
        <translation>Não foi possível excluir o acesso ao banco de dados &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>La prueba de conexión a la base de datos fue exitosa.</source>
        <translation>O teste de conexão com o banco de dados foi bem-sucedido.</translation>
    </message>
    <message>
        <source>-- No existen bases de datos de ejemplo --</source>
        <translation>-- Não existem bancos de dados de exemplo --</translation>
    </message>
    <message>
        <source>Nombre de la base de datos para inventario de repuestos:</source>
        <translation>Nome do banco de dados para estoque de peças de reposição:</translation>
    </message>
    <message>
        <source>Nombre de la base de datos para control de herramientas:</source>
        <translation>Nome do banco de dados para controle de ferramentas:</translation>
    </message>
    <message>
        <source>Nombre de la base de datos para gestión de mantenimiento:</source>
        <translation>Nome do banco de dados para gestão de manutenção:</translation>
    </message>
    <message>
        <source>Descargar base de datos de ejemplo</source>
        <translation>Baixar banco de dados de exemplo</translation>
    </message>
    <message>
        <source>Usuar base de datos de ejemplo existente en su equipo</source>
        <translation>Usar banco de dados de exemplo existente no seu computador</translation>
    </message>
    <message>
        <source>Seleccione una bade de datos en su equipo</source>
        <translation>Selecione um banco de dados no seu computador</translation>
    </message>
    <message>
        <source>Elimirar</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Nombre de la conexión: *</source>
        <translation>Nome da conexão: *</translation>
    </message>
    <message>
        <source>Descripción:</source>
        <translation>Descrição:</translation>
    </message>
    <message>
        <source>Nombre de la base de datos:</source>
        <translation>Nome do banco de dados:</translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta %1 en su equipo. Cree la carpeta de forma manual.</source>
        <translation>Não foi possível criar a pasta %1 no seu computador. Crie a pasta manualmente.</translation>
    </message>
    <message>
        <source>Existe en su equipo una base de datos de ejemplos con el nombre de %1.</source>
        <translation>Existe no seu computador um banco de dados de exemplo com o nome %1.</translation>
    </message>
    <message>
        <source>Descargando %1...</source>
        <translation>Baixando %1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>El archivo seleccionado no tiene base de datos para el módulo de gestión de mantenimiento</source>
        <translation>O arquivo selecionado não tem banco de dados para o módulo de gestão de manutenção</translation>
    </message>
    <message>
        <source>El archivo seleccionado no tiene base de datos para el módulo de inventario de repuestos</source>
        <translation>O arquivo selecionado não tem banco de dados para o módulo de estoque de peças de reposição</translation>
    </message>
    <message>
        <source>El archivo seleccionado no tiene base de datos para el módulo de conteol de herramientas</source>
        <translation>O arquivo selecionado não tem banco de dados para o módulo de controle de ferramentas</translation>
    </message>
    <message>
        <source>Presióne el botón finalizar para iniciar la creación<byte value="xd"/>
y carga de la(s) base(s) de datos de ejemplo</source>
        <translation>Pressione o botão Concluir para iniciar a criação<byte value="xd"/>
e a carga do(s) banco(s) de dados de exemplo</translation>
    </message>
    <message>
        <source>El archivo seleccionado no es un paquete válido de bases de datos de ejemplo.</source>
        <translation>O arquivo selecionado não é um pacote válido de bancos de dados de exemplo.</translation>
    </message>
    <message>
        <source>La base de datos %1 no se púdo descargar, revise la configuración de su red e intente nuevamente.</source>
        <translation>Não foi possível baixar o banco de dados %1; verifique a configuração da sua rede e tente novamente.</translation>
    </message>
    <message>
        <source>No se encontró la biblioteca %1.</source>
        <translation>A biblioteca %1 não foi encontrada.</translation>
    </message>
    <message>
        <source>No fue posible cargar la biblioteca %1: %2</source>
        <translation>Não foi possível carregar a biblioteca %1: %2</translation>
    </message>
    <message>
        <source>Herramienta para migrar recursos asociados de QZ ver. 9 a QZ ver. 10</source>
        <translation>Ferramenta para migrar recursos associados do QZ ver. 9 para o QZ ver. 10</translation>
    </message>
    <message>
        <source>Solo puede utilizar letras, números o &quot;_&quot;, &quot;\&quot; y &quot;-&quot; para este campo.</source>
        <translation>Só é possível usar letras, números ou &quot;_&quot;, &quot;\&quot; e &quot;-&quot; neste campo.</translation>
    </message>
    <message>
        <source>Debe ingresar los datos requeridos para poder continuar</source>
        <translation>Você deve digitar os dados obrigatórios para continuar</translation>
    </message>
    <message>
        <source>Ya existe una base de datos con el nombre &quot;%1&quot;. Ingrese otro nombre</source>
        <translation>Já existe um banco de dados com o nome &quot;%1&quot;. Digite outro nome</translation>
    </message>
    <message>
        <source>Ya existe una base de datos con el nombre &quot;%1&quot;. Utilice la opción avanzada para cambiar el nombre de la base de datos destino.</source>
        <translation>Já existe um banco de dados com o nome &quot;%1&quot;. Use a opção avançada para mudar o nome do banco de dados de destino.</translation>
    </message>
    <message>
        <source>Se omitió la migración de la base de datos ya que no cuenta con garantía debido a que contiene información que no fue registrada utilizando los módulos de captura del QZ.</source>
        <translation>A migração do banco de dados foi ignorada, pois ele não tem garantia por conter informações que não foram registradas pelos módulos de captura do QZ.</translation>
    </message>
    <message>
        <source>Paso 3 de 5: Inicio de la migración de los datos.</source>
        <translation>Passo 3 de 5: Início da migração dos dados.</translation>
    </message>
    <message>
        <source>Migrando solo catálogos</source>
        <translation>Migrando apenas catálogos</translation>
    </message>
    <message>
        <source>Paso 4 de 5: Terminó con éxito la migración de los datos.</source>
        <translation>Passo 4 de 5: A migração dos dados terminou com sucesso.</translation>
    </message>
    <message>
        <source>Paso 5 de 5: Liga de conexión creada.</source>
        <translation>Passo 5 de 5: Vínculo de conexão criado.</translation>
    </message>
    <message>
        <source>Por favor, indique la ruta de instalación del QZ ver. 9 </source>
        <translation>Por favor, indique o caminho de instalação do QZ ver. 9 </translation>
    </message>
    <message>
        <source>No recuerdo la ruta de instalación del QZ ver. 9. Ubicar por mí.</source>
        <translation>Não lembro o caminho de instalação do QZ ver. 9. Localizar por mim.</translation>
    </message>
    <message>
        <source>Ubica el QZ9 en el disco duro</source>
        <translation>Localiza o QZ9 no disco rígido</translation>
    </message>
    <message>
        <source>Seleccione la ruta donde se encuentra su base de solicitudes</source>
        <translation>Selecione o caminho onde está seu banco de solicitações</translation>
    </message>
    <message>
        <source>Carpeta donde se encuentra  la base de datos de solicitudes (Requests.mdb)</source>
        <translation>Pasta onde está o banco de dados de solicitações (Requests.mdb)</translation>
    </message>
    <message>
        <source>Migración de base de datos</source>
        <translation>Migração de banco de dados</translation>
    </message>
    <message>
        <source>Migrar base de datos de QZ ver. 9 (Access) a QZ ver. 10 (Firebird) en este equipo.</source>
        <translation>Migrar banco de dados do QZ ver. 9 (Access) para o QZ ver. 10 (Firebird) neste computador.</translation>
    </message>
    <message>
        <source>Migrar base de datos de QZ ver. 9 (Access, SQL Server u Oracle) al mismo u otro motor de base de datos proporcionando los datos de conexión del servidor destino.</source>
        <translation>Migrar banco de dados do QZ ver. 9 (Access, SQL Server ou Oracle) para o mesmo ou outro mecanismo de banco de dados informando os dados de conexão do servidor de destino.</translation>
    </message>
    <message>
        <source>Seleccione las bases de datos que desea migrar</source>
        <translation>Selecione os bancos de dados que deseja migrar</translation>
    </message>
    <message>
        <source>Información de las bases de datos destino (versión 10)</source>
        <translation>Informações dos bancos de dados de destino (versão 10)</translation>
    </message>
    <message>
        <source>Ingrese el nombre para la conexión a la base de datos</source>
        <translation>Digite o nome da conexão com o banco de dados</translation>
    </message>
    <message>
        <source>Nombre de la conexión</source>
        <translation>Nome da conexão</translation>
    </message>
    <message>
        <source>Breve descripción</source>
        <translation>Breve descrição</translation>
    </message>
    <message>
        <source>Seleccione un motor de base de datos</source>
        <translation>Selecione um mecanismo de banco de dados</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Progreso de la migración</source>
        <translation>Progresso da migração</translation>
    </message>
    <message>
        <source>Ingrese el nombre del servidor de base de datos</source>
        <translation>Digite o nome do servidor de banco de dados</translation>
    </message>
    <message>
        <source>Servidor</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Ingrese un nombre válido para la base de datos</source>
        <translation>Digite um nome válido para o banco de dados</translation>
    </message>
    <message>
        <source>Base de datos</source>
        <translation>Banco de dados</translation>
    </message>
    <message>
        <source>Ingrese el usuario de la base de datos</source>
        <translation>Digite o usuário do banco de dados</translation>
    </message>
    <message>
        <source>Usuario</source>
        <translation>Usuário</translation>
    </message>
    <message>
        <source>Contraseña</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>Contraseña del esquema</source>
        <translation>Senha do esquema</translation>
    </message>
    <message>
        <source>Mi base de datos se encuentra en un alojamiento web y ya fue creada desde el administrador de dicho servicio.</source>
        <translation>Meu banco de dados está em uma hospedagem web e já foi criado pelo painel desse serviço.</translation>
    </message>
    <message>
        <source>Ingrese un valor</source>
        <translation>Digite um valor</translation>
    </message>
    <message>
        <source>Base de QZ9 sin garantia</source>
        <translation>Banco do QZ9 sem garantia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>No se encontraron accesos de QZ ver. 9 en la carpeta %1.</source>
        <translation>Não foram encontrados acessos do QZ ver. 9 na pasta %1.</translation>
    </message>
    <message>
        <source>Ruta de instalación del QZ ver. 9</source>
        <translation>Caminho de instalação do QZ ver. 9</translation>
    </message>
    <message>
        <source>No es una ruta válida de QZ9</source>
        <translation>Não é um caminho válido do QZ9</translation>
    </message>
    <message>
        <source>Carpeta de la base de solicitudes</source>
        <translation>Pasta do banco de solicitações</translation>
    </message>
    <message>
        <source>No es una ruta válida de solicitudes</source>
        <translation>Não é um caminho válido de solicitações</translation>
    </message>
    <message>
        <source>No fue posible ubicar la instalación del QZ9. <byte value="xd"/>
Intente buscarla por su cuenta.</source>
        <translation>Não foi possível localizar a instalação do QZ9. <byte value="xd"/>
Tente procurá-la por conta própria.</translation>
    </message>
    <message>
        <source>Debe indicar la ruta de instalación de QZ ver. 9 para continuar</source>
        <translation>Você deve indicar o caminho de instalação do QZ ver. 9 para continuar</translation>
    </message>
    <message>
        <source>Debe especificar una ruta válida a la base de solicitudes que desea migrar.</source>
        <translation>Você deve especificar um caminho válido para o banco de solicitações que deseja migrar.</translation>
    </message>
    <message>
        <source>No es posible continuar con la opción simplificada.</source>
        <translation>Não é possível continuar com a opção simplificada.</translation>
    </message>
    <message>
        <source>Debe seleccionar al menos una base de QZ9 para migrar</source>
        <translation>Você deve selecionar pelo menos um banco do QZ9 para migrar</translation>
    </message>
    <message>
        <source>Seleccione el tipo de base de datos que desea crear</source>
        <translation>Selecione o tipo de banco de dados que deseja criar</translation>
    </message>
    <message>
        <source>QZcloud</source>
        <translation>QZcloud</translation>
    </message>
    <message>
        <source>Firebird</source>
        <translation>Firebird</translation>
    </message>
    <message>
        <source>SQL Server</source>
        <translation>SQL Server</translation>
    </message>
    <message>
        <source>Oracle</source>
        <translation>Oracle</translation>
    </message>
    <message>
        <source>MySQL</source>
        <translation>MySQL</translation>
    </message>
    <message>
        <source>MariaDB</source>
        <translation>MariaDB</translation>
    </message>
    <message>
        <source>Nombre del servidor:</source>
        <translation>Nome do servidor:</translation>
    </message>
    <message>
        <source>Usuario: </source>
        <translation>Usuário: </translation>
    </message>
    <message>
        <source>Contraseña: </source>
        <translation>Senha: </translation>
    </message>
    <message>
        <source>Contraseña del esquema:</source>
        <translation>Senha do esquema:</translation>
    </message>
    <message>
        <source>Confirme la contraseña:</source>
        <translation>Confirme a senha:</translation>
    </message>
    <message>
        <source>Seleccionar la casilla si (y solo si) la base de datos ya fue creada previamente por un administrador y se encuentra alojada en algún sitio web, por lo que se desea crear únicamente la estructura necesaria de tablas en dicha base de datos.</source>
        <translation>Marque a caixa se (e somente se) o banco de dados já foi criado por um administrador e está hospedado em algum site, de modo que se deseja criar apenas a estrutura de tabelas necessária nele.</translation>
    </message>
    <message>
        <source>Usuario: *</source>
        <translation>Usuário: *</translation>
    </message>
    <message>
        <source>Contraseña: *</source>
        <translation>Senha: *</translation>
    </message>
    <message>
        <source>Confirme la contraseña: *</source>
        <translation>Confirme a senha: *</translation>
    </message>
    <message>
        <source>Recordar contraseña</source>
        <translation>Lembrar senha</translation>
    </message>
    <message>
        <source>Datos de la conexión a la base de datos</source>
        <translation>Dados da conexão com o banco de dados</translation>
    </message>
    <message>
        <source>Crear base de datos en el equipo local: %1</source>
        <translation>Criar banco de dados no computador local: %1</translation>
    </message>
    <message>
        <source>Seleccione el tipo de base de datos a la que desea tener acceso</source>
        <translation>Selecione o tipo de banco de dados que deseja acessar</translation>
    </message>
    <message>
        <source>Datos para conectarse al servidor de %1</source>
        <translation>Dados para conectar ao servidor %1</translation>
    </message>
    <message>
        <source>Los textos de la contreseña no coinciden.</source>
        <translation>Os textos da senha não coincidem.</translation>
    </message>
    <message>
        <source>Falta algún dato requerido. Verifique los campos marcados con el signo *.</source>
        <translation>Falta algum dado obrigatório. Verifique os campos marcados com *.</translation>
    </message>
    <message>
        <source>Escriba la información para iniciar sesión con el servidor:</source>
        <translation>Digite as informações para iniciar sessão no servidor:</translation>
    </message>
    <message>
        <source>SID del servicio:</source>
        <translation>SID do serviço:</translation>
    </message>
    <message>
        <source>Debe introducir un nombre de servidor para avanzar.</source>
        <translation>Você deve digitar um nome de servidor para avançar.</translation>
    </message>
    <message>
        <source>Debe introducir un usuario para avanzar.</source>
        <translation>Você deve digitar um usuário para avançar.</translation>
    </message>
    <message>
        <source>Debe introducir una contraseña para avanzar.</source>
        <translation>Você deve digitar uma senha para avançar.</translation>
    </message>
    <message>
        <source>Debe introducir el nombre de la base de datos para avanzar.</source>
        <translation>Você deve digitar o nome do banco de dados para avançar.</translation>
    </message>
    <message>
        <source>Paso 1 de 5: Creando estructura de la base de datos destino.</source>
        <translation>Passo 1 de 5: Criando a estrutura do banco de dados de destino.</translation>
    </message>
    <message>
        <source>Paso 2 de 5: Terminó con éxito la creación de la estructura de la base de datos destino.</source>
        <translation>Passo 2 de 5: A criação da estrutura do banco de dados de destino terminou com sucesso.</translation>
    </message>
    <message>
        <source>QZ versión 10</source>
        <translation>QZ versão 10</translation>
    </message>
    <message>
        <source>Para utilizar la opción simplificada se requiere tener Firebird instalado y ejecutándose en este equipo.</source>
        <translation>Para usar a opção simplificada é necessário ter o Firebird instalado e em execução neste computador.</translation>
    </message>
    <message>
        <source>QZ no pudo encontrar Firebird en este equipo. ¿Desea instalar la versión de Firebird incluida con el QZ?</source>
        <translation>O QZ não encontrou o Firebird neste computador. Deseja instalar a versão do Firebird incluída com o QZ?</translation>
    </message>
    <message>
        <source>Debe tener en cuenta que si ya tiene un servidor de Firebird instalado en su red local NO ES RECOMENDABLE instalar Firebird en este equipo, en cuyo caso recomendamos utilizar la Opción Avanzada para crear una nueva base de datos en su servidor de Firebird existente. Contacte a su departamento de sistemas para obtener más información al respecto.</source>
        <translation>Tenha em conta que, se você já tem um servidor Firebird instalado na sua rede local, NÃO É RECOMENDÁVEL instalar o Firebird neste computador; nesse caso recomendamos usar a Opção Avançada para criar um novo banco de dados no seu servidor Firebird existente. Contate o seu departamento de TI para mais informações.</translation>
    </message>
    <message>
        <source>QZ no pudo determinar si Firebird está instalado en este equipo. ¿Desea instalar la versión de Firebird incluida con el QZ?</source>
        <translation>O QZ não conseguiu determinar se o Firebird está instalado neste computador. Deseja instalar a versão do Firebird incluída com o QZ?</translation>
    </message>
    <message>
        <source>Debe tener en cuenta que si ya tiene un servidor de Firebird instalado en su red local o en este equipo, NO ES RECOMENDABLE  intentar instalar Firebird nuevamente. En estos casos recomendamos utilizar la Opción Avanzada para crear una nueva base de datos en su servidor de Firebird existente. Contacte a su departamento de sistemas para obtener más información al respecto.</source>
        <translation>Tenha em conta que, se você já tem um servidor Firebird instalado na sua rede local ou neste computador, NÃO É RECOMENDÁVEL tentar instalar o Firebird novamente. Nesses casos recomendamos usar a Opção Avançada para criar um novo banco de dados no seu servidor Firebird existente. Contate o seu departamento de TI para mais informações.</translation>
    </message>
    <message>
        <source>QZ detectó que Firebird no se está ejecutando en este equipo.</source>
        <translation>O QZ detectou que o Firebird não está em execução neste computador.</translation>
    </message>
    <message>
        <source>Para utilizar la opción simplificada se requiere tener Firebird instalado y ejecutándose en este equipo. Contacte a su departamento de sistemas para obtener más información al respecto.</source>
        <translation>Para usar a opção simplificada é necessário ter o Firebird instalado e em execução neste computador. Contate o seu departamento de TI para mais informações.</translation>
    </message>
    <message>
        <source>QZ no pudo conectarse al servidor de Firebird en este equipo.</source>
        <translation>O QZ não conseguiu conectar ao servidor Firebird neste computador.</translation>
    </message>
    <message>
        <source>Le recomendamos utilizar la Opción Avanzada.</source>
        <translation>Recomendamos usar a Opção Avançada.</translation>
    </message>
    <message>
        <source>El servidor de Firebird instalado en este equipo no fue instalado por el QZ  o el usuario administrador y/o contraseña fueron modificados. En este caso recomendamos utilizar la Opción Avanzada. Contacte a su departamento de sistemas para obtener más información al respecto.</source>
        <translation>O servidor Firebird instalado neste computador não foi instalado pelo QZ ou o usuário administrador e/ou a senha foram modificados. Nesse caso recomendamos usar a Opção Avançada. Contate o seu departamento de TI para mais informações.</translation>
    </message>
    <message>
        <source>No se encontró el instalador de firebird incluido con el QZ.</source>
        <translation>O instalador do Firebird incluído com o QZ não foi encontrado.</translation>
    </message>
    <message>
        <source>Anote y guarde esta información para futuras referencias.<byte value="xd"/>
     Usuario de Firebird: SYSDBA<byte value="xd"/>
     Contraseña de Firebird: %1<byte value="xd"/>
Esta información será necesaria si desea conectarse desde otro equipo a las bases de Firebird alojadas localmente.<byte value="xd"/>
Presione “Aceptar” para continuar.</source>
        <translation>Anote e guarde estas informações para referência futura.<byte value="xd"/>
     Usuário do Firebird: SYSDBA<byte value="xd"/>
     Senha do Firebird: %1<byte value="xd"/>
Estas informações serão necessárias se quiser conectar-se de outro computador aos bancos Firebird hospedados localmente.<byte value="xd"/>
Pressione “OK” para continuar.</translation>
    </message>
    <message>
        <source>El filtro &quot;%1&quot; no es válido.</source>
        <translation>O filtro &quot;%1&quot; não é válido.</translation>
    </message>
    <message>
        <source>Base de datos (versión 9)</source>
        <translation>Banco de dados (versão 9)</translation>
    </message>
    <message>
        <source>Descripción</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Fecha migración</source>
        <translation>Data da migração</translation>
    </message>
    <message>
        <source>%L1 de %L2</source>
        <translation>%L1 de %L2</translation>
    </message>
    <message>
        <source>No fue posible agregar el acceso &quot;%1&quot; a la lista de accesos.</source>
        <translation>Não foi possível adicionar o acesso &quot;%1&quot; à lista de acessos.</translation>
    </message>
    <message>
        <source>Se eliminaron las tablas creadas en la base de datos &quot;%1&quot;.</source>
        <translation>As tabelas criadas no banco de dados &quot;%1&quot; foram removidas.</translation>
    </message>
    <message>
        <source>Se eliminó la base de datos creada &quot;%1&quot;.</source>
        <translation>O banco de dados criado, &quot;%1&quot;, foi removido.</translation>
    </message>
    <message>
        <source>La base de datos &quot;%1&quot; quedó creada en el servidor &quot;%2&quot; y no pudo eliminarse: %3</source>
        <translation>O banco de dados &quot;%1&quot; permaneceu criado no servidor &quot;%2&quot; e não pôde ser removido: %3</translation>
    </message>
</context>
<context>
    <name>TfrmModLogInUsuarios</name>
    <message>
        <source>Acceso denegado<byte value="xd"/>
<byte value="xd"/>
El usuario %1 tiene activa una sesión en la base de datos %2 desde el equipo %3 con dirección IP: %4.<byte value="xd"/>
<byte value="xd"/>
Para desbloquear este usuario tiene 2 opciones:<byte value="xd"/>
 1. Solo si es administrador del sistema, abra el programa &quot;Administrador de bases y usuarios&quot;, seleccione esta base de datos y haga clic en la opción desbloquear base de datos.<byte value="xd"/>
 2. Diríjase al equipo que tiene la dirección IP: %5 y desde aquel equipo cierre el QZ para que el usuario quede desbloqueado y pueda usarlo desde este equipo.<byte value="xd"/>
<byte value="xd"/>
Si está trabajando con el QZ en red con un solo usuario, le recomendamos dar de alta a los usuarios del sistema para evitar que se niegue el acceso a la base de datos cuando ya existe el mismo usuario conectado.</source>
        <translation>Acesso negado<byte value="xd"/>
<byte value="xd"/>
O usuário %1 tem uma sessão ativa no banco de dados %2 a partir do computador %3 com endereço IP: %4.<byte value="xd"/>
<byte value="xd"/>
Para desbloquear este usuário há 2 opções:<byte value="xd"/>
 1. Somente se for administrador do sistema, abra o programa &quot;Gerenciador de bancos e usuários&quot;, selecione este banco de dados e clique na opção de desbloquear o banco de dados.<byte value="xd"/>
 2. Vá ao computador que tem o endereço IP: %5 e feche o QZ nele, para que o usuário fique desbloqueado e possa ser usado neste computador.<byte value="xd"/>
<byte value="xd"/>
Se estiver trabalhando com o QZ em rede com um único usuário, recomendamos cadastrar os usuários do sistema para evitar que o acesso ao banco de dados seja negado quando o mesmo usuário já estiver conectado.</translation>
    </message>
    <message>
        <source>Base seleccionada: </source>
        <translation>Banco selecionado: </translation>
    </message>
    <message>
        <source>Fecha de trabajo:</source>
        <translation>Data de trabalho:</translation>
    </message>
    <message>
        <source>Usuario:</source>
        <translation>Usuário:</translation>
    </message>
    <message>
        <source>Contraseña:</source>
        <translation>Senha:</translation>
    </message>
    <message>
        <source>Olvidé mi contraseña.</source>
        <translation>Esqueci minha senha.</translation>
    </message>
    <message>
        <source>¿Nuevo en el administrador de solicitudes de QZ versión 10?</source>
        <translation>Novo no gerenciador de solicitações do QZ versão 10?</translation>
    </message>
    <message>
        <source>*Agregue nuevos usuarios utilizando el administrador de bases y usuarios de QZ10.</source>
        <translation>*Adicione novos usuários com o gerenciador de bancos e usuários do QZ10.</translation>
    </message>
    <message>
        <source>* Esta nueva versión del administrador de solicitudes ahora le permite manejar empresas y departamentos. Agregue empresas y departamentos utilizando el administrador de bases y usuarios.</source>
        <translation>* Esta nova versão do gerenciador de solicitações agora permite gerenciar empresas e departamentos. Adicione empresas e departamentos com o gerenciador de bancos e usuários.</translation>
    </message>
    <message>
        <source>No volver a mostrar</source>
        <translation>Não mostrar novamente</translation>
    </message>
    <message>
        <source>Debe introducir un usuario y contraseña para continuar.</source>
        <translation>Você deve digitar um usuário e uma senha para continuar.</translation>
    </message>
    <message>
        <source>Usuario o contraseña incorrectos.</source>
        <translation>Usuário ou senha incorretos.</translation>
    </message>
    <message>
        <source>El usuario %1 se encuentra asignado a un almacén dado de baja (eliminado).<byte value="xd"/>
Desde el administrador de bases y usuarios asigne un almacén activo al usuario para poder ingresar al sistema</source>
        <translation>O usuário %1 está atribuído a um almoxarifado desativado (excluído).<byte value="xd"/>
No gerenciador de bancos e usuários, atribua um almoxarifado ativo ao usuário para poder entrar no sistema</translation>
    </message>
    <message>
        <source>Usuario no válido</source>
        <translation>Usuário inválido</translation>
    </message>
    <message>
        <source>Recuperar contraseña</source>
        <translation>Recuperar senha</translation>
    </message>
</context>
<context>
    <name>TfrmModMsgActObligatoria</name>
    <message>
        <source>Información...</source>
        <translation>Informações...</translation>
    </message>
    <message>
        <source>La base de datos que seleccionó ha sido abierta previamente desde otra estación de trabajo con una versión más reciente.<byte value="xd"/>
Debe descargar y/o instalar la última versión del QZ para poder acceder a esta base de datos.</source>
        <translation>O banco de dados que você selecionou já foi aberto de outra estação de trabalho com uma versão mais recente.<byte value="xd"/>
Você deve baixar e/ou instalar a última versão do QZ para acessar este banco de dados.</translation>
    </message>
    <message>
        <source>Para descargar la versión más reciente entre a la siguiente liga: </source>
        <translation>Para baixar a versão mais recente acesse o seguinte link: </translation>
    </message>
</context>
<context>
    <name>TfrmModMsgMigraRec</name>
    <message>
        <source>Información importante</source>
        <translation>Informações importantes</translation>
    </message>
    <message>
        <source>Las bases de datos de mantenimiento e inventario de QZ ver. 9 que están ligadas no pueden migrarse ligadas, por lo que se pierde la asociación de los repuestos a las actividades de mantenimiento de los equipos.

Después de migrar ambas bases de datos y ligarlas nuevamente, la herramienta &quot;Migrar recursos asociados de QZ ver. 9 a QZ ver. 10&quot; (menú de inicio, carpeta &quot;QZSoftware&quot;, subcarpeta &quot;Utilerías&quot;) recupera esas asociaciones.

La herramienta trabaja con las rutas de los equipos y las claves de los repuestos, por lo que conviene utilizarla inmediatamente después de migrar y volver a ligar las bases de datos. Le pedirá la base de datos de QZ ver. 9 con los repuestos asignados y la base de datos de QZ ver. 10 con su base de datos de inventario ligada, todas disponibles.</source>
        <translation>Os bancos de dados de manutenção e estoque do QZ ver. 9 que estão vinculados não podem ser migrados vinculados, por isso perde-se a associação das peças de reposição às atividades de manutenção dos equipamentos.

Depois de migrar ambos os bancos de dados e vinculá-los novamente, a ferramenta &quot;Migrar recursos asociados de QZ ver. 9 a QZ ver. 10&quot; (menu iniciar, pasta &quot;QZSoftware&quot;, subpasta &quot;Utilerías&quot;) recupera essas associações.

A ferramenta trabalha com os caminhos dos equipamentos e os códigos das peças de reposição, por isso convém usá-la logo depois de migrar e vincular novamente os bancos de dados. Ela pedirá o banco de dados do QZ ver. 9 com as peças de reposição atribuídas e o banco de dados do QZ ver. 10 com seu banco de dados de estoque vinculado, todos disponíveis.</translation>
    </message>
</context>
<context>
    <name>TfrmModRecordarPass</name>
    <message>
        <source>Validar respuesta</source>
        <translation>Validar resposta</translation>
    </message>
    <message>
        <source>Nueva contraseña:</source>
        <translation>Nova senha:</translation>
    </message>
    <message>
        <source>Confirme la contraseña:</source>
        <translation>Confirme a senha:</translation>
    </message>
    <message>
        <source>Cambiar contraseña</source>
        <translation>Alterar senha</translation>
    </message>
    <message>
        <source>No se estableció una pregunta para recordar la contraseña.</source>
        <translation>Não foi definida uma pergunta para lembrar a senha.</translation>
    </message>
    <message>
        <source>La respuesta es incorrecta</source>
        <translation>A resposta está incorreta</translation>
    </message>
    <message>
        <source>Las contraseñas no coinciden.</source>
        <translation>As senhas não coincidem.</translation>
    </message>
    <message>
        <source>La contraseña se cambió correctamente.</source>
        <translation>A senha foi alterada com sucesso.</translation>
    </message>
</context>
<context>
    <name>TfrmModServicioPrincipal</name>
    <message>
        <source>Procesar conexiones externas de la base de QZ</source>
        <translation>Processar conexões externas do banco do QZ</translation>
    </message>
    <message>
        <source>Nombre del acceso</source>
        <translation>Nome do acesso</translation>
    </message>
    <message>
        <source>Base de datos</source>
        <translation>Banco de dados</translation>
    </message>
    <message>
        <source>Servidor</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Procesar base de QZ</source>
        <translation>Processar banco do QZ</translation>
    </message>
    <message>
        <source>No procesar base de QZ</source>
        <translation>Não processar banco do QZ</translation>
    </message>
    <message>
        <source>Servicio de actualización automática de fuentes externas del QZ</source>
        <translation>Serviço de atualização automática de fontes externas do QZ</translation>
    </message>
    <message>
        <source>Iniciar el servicio</source>
        <translation>Iniciar o serviço</translation>
    </message>
    <message>
        <source>Detener el servicio</source>
        <translation>Parar o serviço</translation>
    </message>
    <message>
        <source>Conexiones de QZ disponibles:</source>
        <translation>Conexões do QZ disponíveis:</translation>
    </message>
    <message>
        <source>Actualizar automáticamente</source>
        <translation>Atualizar automaticamente</translation>
    </message>
    <message>
        <source>Eliminar conexión con QZ</source>
        <translation>Excluir conexão com o QZ</translation>
    </message>
    <message>
        <source>Agregar conexión con QZ</source>
        <translation>Adicionar conexão com o QZ</translation>
    </message>
    <message>
        <source>Log de eventos:</source>
        <translation>Log de eventos:</translation>
    </message>
    <message>
        <source>* El log de eventos se limpia cada 24 hrs.</source>
        <translation>* O log de eventos é limpo a cada 24 h.</translation>
    </message>
    <message>
        <source>Iniciar el servicio automáticamente al iniciar windows</source>
        <translation>Iniciar o serviço automaticamente ao iniciar o Windows</translation>
    </message>
    <message>
        <source>Actualización automática de fuentes externas de QZ</source>
        <translation>Atualização automática de fontes externas do QZ</translation>
    </message>
    <message>
        <source>- Error: %1</source>
        <translation>- Erro: %1</translation>
    </message>
    <message>
        <source>La actualización no se completó correctamente. Por favor vuelva a intentar.</source>
        <translation>A atualização não foi concluída corretamente. Por favor, tente novamente.</translation>
    </message>
    <message>
        <source>Nueva versión disponible</source>
        <translation>Nova versão disponível</translation>
    </message>
    <message>
        <source>¿Desea actualizar ahora?</source>
        <translation>Deseja atualizar agora?</translation>
    </message>
    <message>
        <source>Para asegurar el correcto funcionamiento de su suite de programas de QZ debe tener la última versión disponible del sistema.</source>
        <translation>Para garantir o funcionamento correto da sua suíte de programas QZ, você deve ter a última versão disponível do sistema.</translation>
    </message>
    <message>
        <source>* Abre conexiones de QZ disponibles. (%1)</source>
        <translation>* Abre conexões do QZ disponíveis. (%1)</translation>
    </message>
    <message>
        <source>*    OK</source>
        <translation>*    OK</translation>
    </message>
    <message>
        <source>* Procesando conexiones de QZ disponibles. (%1)</source>
        <translation>* Processando conexões do QZ disponíveis. (%1)</translation>
    </message>
    <message>
        <source>*    Error: %1</source>
        <translation>*    Erro: %1</translation>
    </message>
    <message>
        <source>* El servicio se detuvo porque cambiaron las conexiones de QZ: presione &quot;Iniciar el servicio&quot; para reanudarlo.</source>
        <translation>* O serviço parou porque as conexões do QZ mudaram: pressione &quot;Iniciar o serviço&quot; para retomá-lo.</translation>
    </message>
    <message>
        <source>¿Eliminar el acceso seleccionado?</source>
        <translation>Excluir o acesso selecionado?</translation>
    </message>
    <message>
        <source>¿Confirma que desea eliminar el acceso a la base de datos &quot;%1&quot;?</source>
        <translation>Confirma que deseja excluir o acesso ao banco de dados &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>No fue posible eliminar el acceso a la base de datos &quot;%1&quot;.</source>
        <translation>Não foi possível excluir o acesso ao banco de dados &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>- Error: No se pudo abrir el asistente de conexiones de QZ: %1</source>
        <translation>- Erro: Não foi possível abrir o assistente de conexões do QZ: %1</translation>
    </message>
</context>
<context>
    <name>grDialAdvMessage</name>
    <message>
        <source>&amp;Sí</source>
        <translation>&amp;Sim</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Não</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Reintentar</source>
        <translation>&amp;Repetir</translation>
    </message>
    <message>
        <source>C&amp;errar</source>
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>Ocultar</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Ver más...</source>
        <translation>Ver mais...</translation>
    </message>
    <message>
        <source>Advertencia</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Información</source>
        <translation>Informação</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Mensaje fuera del hilo principal, no se muestra: %1</source>
        <translation>Mensagem fora da thread principal, não mostrada: %1</translation>
    </message>
    <message>
        <source>Pregunta fuera del hilo principal, no se muestra: %1</source>
        <translation>Pergunta fora da thread principal, não mostrada: %1</translation>
    </message>
    <message>
        <source>Progreso fuera del hilo principal, no se muestra: %1</source>
        <translation>Progresso fora da thread principal, não mostrado: %1</translation>
    </message>
    <message>
        <source>Sin interfaz gráfica para el progreso: %1</source>
        <translation>Sem interface gráfica para o progresso: %1</translation>
    </message>
</context>
<context>
    <name>grFuncGral</name>
    <message>
        <source>No se asignó ayuda al módulo &quot;%1&quot;</source>
        <translation>Não foi atribuída ajuda ao módulo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>El módulo &quot;%1&quot; no está dado de alta en la ayuda. Consulte con el administrador para ligar a la ayuda</source>
        <translation>O módulo &quot;%1&quot; não está cadastrado na ajuda. Consulte o administrador para vinculá-lo à ajuda</translation>
    </message>
    <message>
        <source> KB</source>
        <translation> KB</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>No fue posible crear una miniatura para una visualización más rápida, sin embargo la imagen original estará disponible para su consulta.</source>
        <translation>Não foi possível criar uma miniatura para uma visualização mais rápida; no entanto, a imagem original estará disponível para consulta.</translation>
    </message>
</context>
<context>
    <name>grFuncLogin</name>
    <message>
        <source>%1 no tiene la función AgregarAcceso.</source>
        <translation>%1 não tem a função AgregarAcceso.</translation>
    </message>
    <message>
        <source>Error desconocido al agregar el acceso.</source>
        <translation>Erro desconhecido ao adicionar o acesso.</translation>
    </message>
</context>
<context>
    <name>grFuncSQL</name>
    <message>
        <source>No se puede crear una instrucción para agregar registros sin especificar los campos de la tabla.</source>
        <translation>Não é possível criar uma instrução para adicionar registros sem especificar os campos da tabela.</translation>
    </message>
    <message>
        <source>Falta el valor de la columna %1.</source>
        <translation>Falta o valor da coluna %1.</translation>
    </message>
    <message>
        <source>El valor de la columna %1 no es un número: %2</source>
        <translation>O valor da coluna %1 não é um número: %2</translation>
    </message>
    <message>
        <source>El tipo de dato de la columna %1 no se puede escribir en la instrucción.</source>
        <translation>O tipo de dado da coluna %1 não pode ser escrito na instrução.</translation>
    </message>
</context>
<context>
    <name>grIdioma</name>
    <message>
        <source>No se pudo leer o escribir el idioma en %1.</source>
        <translation>Não foi possível ler ou gravar o idioma em %1.</translation>
    </message>
</context>
<context>
    <name>grStyle</name>
    <message>
        <source>Sin imagen</source>
        <translation>Sem imagem</translation>
    </message>
    <message>
        <source>Presione Shift+Enter para agregar nuevo</source>
        <translation>Pressione Shift+Enter para adicionar um novo</translation>
    </message>
    <message>
        <source>Presione Ctrl+TAB para cambiar de tabulador</source>
        <translation>Pressione Ctrl+TAB para mudar de guia</translation>
    </message>
</context>
<context>
    <name>modActualizacionSuite</name>
    <message>
        <source>QZ ver. 10 (Gestión de mantenimiento)</source>
        <translation>QZ ver. 10 (Gestão de manutenção)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Inventario de repuestos)</source>
        <translation>QZ ver. 10 (Estoque de peças de reposição)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Control de solicitudes)</source>
        <translation>QZ ver. 10 (Controle de solicitações)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Control de herramientas)</source>
        <translation>QZ ver. 10 (Controle de ferramentas)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Administrador de bases y usuarios)</source>
        <translation>QZ ver. 10 (Gerenciador de bancos e usuários)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Reporte de solicitudes)</source>
        <translation>QZ ver. 10 (Relatório de solicitações)</translation>
    </message>
    <message>
        <source>Nueva versión disponible</source>
        <translation>Nova versão disponível</translation>
    </message>
    <message>
        <source>Para poder actualizar los programas de la suite de mantenimiento QZ ningún programa debe estar en ejecución.<byte value="xd"/>
Actualmente tiene abierto el programa &quot;%1&quot;</source>
        <translation>Para atualizar os programas da suíte de manutenção QZ nenhum programa pode estar em execução.<byte value="xd"/>
No momento o programa &quot;%1&quot; está aberto</translation>
    </message>
    <message>
        <source>¿Desea actualizar ahora?</source>
        <translation>Deseja atualizar agora?</translation>
    </message>
    <message>
        <source>Para asegurar el correcto funcionamiento de su suite de programas de QZ debe tener la última versión disponible del sistema.</source>
        <translation>Para garantir o funcionamento correto da sua suíte de programas QZ, você deve ter a última versão disponível do sistema.</translation>
    </message>
    <message>
        <source>¿Desea volver a intentar?</source>
        <translation>Deseja tentar novamente?</translation>
    </message>
    <message>
        <source>No es posible continuar con la actualización</source>
        <translation>Não é possível continuar com a atualização</translation>
    </message>
    <message>
        <source>Actualizaciones automáticas</source>
        <translation>Atualizações automáticas</translation>
    </message>
    <message>
        <source>La versión %1 publicada no se pudo verificar: no se ofreció.</source>
        <translation>A versão %1 publicada não pôde ser verificada: não foi oferecida.</translation>
    </message>
    <message>
        <source>La actualización publicada no se pudo verificar: %1</source>
        <translation>A atualização publicada não pôde ser verificada: %1</translation>
    </message>
</context>
<context>
    <name>modDatosCliQZComun</name>
    <message>
        <source>La configuración de la instalación no tiene la frase clave de las firmas.</source>
        <translation>A configuração da instalação não tem a frase-chave das assinaturas.</translation>
    </message>
</context>
<context>
    <name>modDialectoSQL</name>
    <message>
        <source>&apos;%1&apos; no es una fecha válida</source>
        <translation>&apos;%1&apos; não é uma data válida</translation>
    </message>
</context>
<context>
    <name>modImagenPublico</name>
    <message>
        <source>El formato del campo no es del tipo imagen.</source>
        <translation>O formato do campo não é do tipo imagem.</translation>
    </message>
</context>
<context>
    <name>modImplementaGarvinol</name>
    <message>
        <source>No fue posible cargar la información de los accesos.</source>
        <translation>Não foi possível carregar as informações dos acessos.</translation>
    </message>
    <message>
        <source>El conjunto trae sus tablas como paquetes en el campo %1, forma que no se importa.</source>
        <translation>O conjunto traz as suas tabelas como pacotes no campo %1, forma que não se importa.</translation>
    </message>
</context>
<context>
    <name>modNombresKeb</name>
    <message>
        <source>Los catálogos de la base de datos no existen.</source>
        <translation>Os catálogos do banco de dados não existem.</translation>
    </message>
</context>
<context>
    <name>modNombresQZ</name>
    <message>
        <source>Los catálogos de la base de datos no existen.</source>
        <translation>Os catálogos do banco de dados não existem.</translation>
    </message>
</context>
<context>
    <name>modScriptsKEB</name>
    <message>
        <source>Repuestos</source>
        <translation>Peças de reposição</translation>
    </message>
    <message>
        <source>Marcas</source>
        <translation>Marcas</translation>
    </message>
    <message>
        <source>Herramientas</source>
        <translation>Ferramentas</translation>
    </message>
    <message>
        <source>La configuración de la instalación no tiene la contraseña inicial del administrador.</source>
        <translation>A configuração da instalação não tem a senha inicial do administrador.</translation>
    </message>
    <message>
        <source>La contraseña inicial del administrador tiene más de 64 caracteres.</source>
        <translation>A senha inicial do administrador tem mais de 64 caracteres.</translation>
    </message>
    <message>
        <source>La contraseña inicial del administrador no puede contener &quot;;&quot;, &quot;--&quot; ni saltos de línea.</source>
        <translation>A senha inicial do administrador não pode conter &quot;;&quot;, &quot;--&quot; nem quebras de linha.</translation>
    </message>
</context>
<context>
    <name>modScriptsNuevaBD</name>
    <message>
        <source>El nombre de la base de datos &quot;%1&quot; no puede contener &quot;--&quot;, &quot;;&quot;, &quot;\&quot; ni saltos de línea.</source>
        <translation>O nome do banco de dados &quot;%1&quot; não pode conter &quot;--&quot;, &quot;;&quot;, &quot;\&quot; nem quebras de linha.</translation>
    </message>
    <message>
        <source>No hay un script de base de datos nueva para el motor %1.</source>
        <translation>Não há um script de banco de dados novo para o mecanismo %1.</translation>
    </message>
</context>
<context>
    <name>modScriptsQZ</name>
    <message>
        <source>No se encontró la contraseña inicial del administrador en los ajustes de la instalación.</source>
        <translation>A senha inicial do administrador não foi encontrada nas configurações da instalação.</translation>
    </message>
    <message>
        <source>La contraseña inicial del administrador de los ajustes de la instalación tiene más de 10 caracteres.</source>
        <translation>A senha inicial do administrador das configurações da instalação tem mais de 10 caracteres.</translation>
    </message>
    <message>
        <source>La contraseña inicial del administrador de los ajustes de la instalación contiene caracteres no permitidos (&quot;;&quot;, &quot;--&quot; o de control).</source>
        <translation>A senha inicial do administrador das configurações da instalação contém caracteres não permitidos (&quot;;&quot;, &quot;--&quot; ou de controle).</translation>
    </message>
</context>
<context>
    <name>modScriptsVrb</name>
    <message>
        <source>No se encontró el ajuste %1 de la instalación (administrador de solicitudes).</source>
        <translation>A configuração %1 da instalação não foi encontrada (gerenciador de solicitações).</translation>
    </message>
    <message>
        <source>El ajuste %1 de la instalación tiene más de %2 caracteres.</source>
        <translation>A configuração %1 da instalação tem mais de %2 caracteres.</translation>
    </message>
    <message>
        <source>El ajuste %1 de la instalación contiene caracteres no permitidos (&quot;;&quot;, &quot;--&quot; o de control).</source>
        <translation>A configuração %1 da instalação contém caracteres não permitidos (&quot;;&quot;, &quot;--&quot; ou de controle).</translation>
    </message>
</context>
<context>
    <name>modValorColumna</name>
    <message>
        <source>No se conocen las columnas de la tabla %1 en esta base de datos.</source>
        <translation>As colunas da tabela %1 não são conhecidas neste banco de dados.</translation>
    </message>
    <message>
        <source>La tabla %1 no existe en la base de datos de destino.</source>
        <translation>A tabela %1 não existe no banco de dados de destino.</translation>
    </message>
    <message>
        <source>la columna %1 no admite el valor &quot;%2&quot;: %3</source>
        <translation>a coluna %1 não aceita o valor &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>no es un número entero</source>
        <translation>não é um número inteiro</translation>
    </message>
    <message>
        <source>está fuera del intervalo de la columna</source>
        <translation>está fora do intervalo da coluna</translation>
    </message>
    <message>
        <source>no es un número</source>
        <translation>não é um número</translation>
    </message>
    <message>
        <source>tiene más dígitos de los que caben (%1,%2)</source>
        <translation>tem mais dígitos do que cabem (%1,%2)</translation>
    </message>
    <message>
        <source>no es un texto</source>
        <translation>não é um texto</translation>
    </message>
    <message>
        <source>tiene más de %1 caracteres</source>
        <translation>tem mais de %1 caracteres</translation>
    </message>
    <message>
        <source>no es una fecha válida</source>
        <translation>não é uma data válida</translation>
    </message>
    <message>
        <source>no es una hora válida</source>
        <translation>não é uma hora válida</translation>
    </message>
    <message>
        <source>no es un valor lógico</source>
        <translation>não é um valor lógico</translation>
    </message>
</context>
</TS>
