<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>FBCliente</name>
    <message>
        <source>Error de Firebird.</source>
        <translation>Firebird error.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>No hay una conexión abierta con la base de datos.</source>
        <translation>There is no open connection to the database.</translation>
    </message>
    <message>
        <source>El valor del identificador de la tabla es un valor inválido.</source>
        <translation>The value of the table identifier is not valid.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; no es un valor entero válido (%2).</source>
        <translation>&apos;%1&apos; is not a valid integer value (%2).</translation>
    </message>
</context>
<context>
    <name>QZArchivoSeguro</name>
    <message>
        <source>No se pudo escribir el archivo %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>error de escritura</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>No existe el grupo %1 que nombra la instalación.</source>
        <translation>The group %1 named by the installation does not exist.</translation>
    </message>
    <message>
        <source>No se pudo dar el archivo %1 al grupo de la instalación: %2</source>
        <translation>The file %1 could not be given to the installation group: %2</translation>
    </message>
    <message>
        <source>El archivo %1 ya existe.</source>
        <translation>The file %1 already exists.</translation>
    </message>
    <message>
        <source>No hay permiso para escribir el archivo %1.</source>
        <translation>You are not allowed to write the file %1.</translation>
    </message>
</context>
<context>
    <name>QZInicioAutomatico</name>
    <message>
        <source>No se pudo crear la carpeta %1.</source>
        <translation>The folder %1 could not be created.</translation>
    </message>
</context>
<context>
    <name>QZRecordsetADO</name>
    <message>
        <source>El archivo no es un recordset de ADO válido.</source>
        <translation>The file is not a valid ADO recordset.</translation>
    </message>
    <message>
        <source>El recordset tiene una columna de un tipo no soportado (%1).</source>
        <translation>The recordset has a column of an unsupported type (%1).</translation>
    </message>
    <message>
        <source>El recordset usa un orden de bytes no soportado.</source>
        <translation>The recordset uses an unsupported byte order.</translation>
    </message>
    <message>
        <source>El recordset tiene el valor &quot;%1&quot; inválido en la columna %2.</source>
        <translation>The recordset has the invalid value &quot;%1&quot; in column %2.</translation>
    </message>
    <message>
        <source>No se pudo leer el archivo %1: %2</source>
        <translation>The file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>El valor de la columna %1 en la fila %2 mide %3, más que su longitud declarada (%4).</source>
        <translation>The value of column %1 in row %2 is %3 long, more than its declared length (%4).</translation>
    </message>
</context>
<context>
    <name>TActualizaApp</name>
    <message>
        <source>El paquete contiene una ruta no permitida: %1</source>
        <translation>The package contains a path that is not allowed: %1</translation>
    </message>
    <message>
        <source>No se pudo desempacar %1.</source>
        <translation>%1 could not be unpacked.</translation>
    </message>
    <message>
        <source>El servidor de actualizaciones %1 no usa https: su cuenta no se envía y no se buscaron actualizaciones.</source>
        <translation>The update server %1 does not use https: your account is not sent and no updates were looked for.</translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta de la actualización.</source>
        <translation>The update folder could not be created.</translation>
    </message>
    <message>
        <source>El paquete %1 no corresponde a la descripción de la actualización.</source>
        <translation>The package %1 does not match the description of the update.</translation>
    </message>
    <message>
        <source>No se pudo aplicar la actualización a %1.</source>
        <translation>The update could not be applied to %1.</translation>
    </message>
    <message>
        <source>No se pudo escribir %1: %2</source>
        <translation>%1 could not be written: %2</translation>
    </message>
    <message>
        <source>No se pudo leer %1: %2</source>
        <translation>%1 could not be read: %2</translation>
    </message>
    <message>
        <source>%1 pasa de %2 KB ([Actualizacion] TamanioMaximoDescripcionKB).</source>
        <translation>%1 is larger than %2 KB ([Actualizacion] TamanioMaximoDescripcionKB).</translation>
    </message>
    <message>
        <source>No se pudo desempacar %1: %2</source>
        <translation>%1 could not be unpacked: %2</translation>
    </message>
    <message>
        <source>La carpeta %1 no es una actualización preparada por este programa (enlace, dueño o permisos): no se aplicó.</source>
        <translation>The folder %1 is not an update prepared by this program (link, owner or permissions): it was not applied.</translation>
    </message>
    <message>
        <source>La descripción de la actualización preparada no tiene una firma válida.</source>
        <translation>The description of the prepared update has no valid signature.</translation>
    </message>
    <message>
        <source>La actualización preparada tiene un archivo que no describe: %1.</source>
        <translation>The prepared update holds a file its description does not name: %1.</translation>
    </message>
    <message>
        <source>%1 de la actualización preparada no es un archivo propio.</source>
        <translation>%1 of the prepared update is not a file of this program.</translation>
    </message>
    <message>
        <source>A la actualización preparada le falta %1.</source>
        <translation>The prepared update lacks %1.</translation>
    </message>
    <message>
        <source>El paquete %1 cambió después de la descarga.</source>
        <translation>The package %1 changed after it was downloaded.</translation>
    </message>
    <message>
        <source>No hay una actualización verificada que descargar.</source>
        <translation>There is no verified update to download.</translation>
    </message>
    <message>
        <source>No se pudo preparar la actualización: %1</source>
        <translation>The update could not be prepared: %1</translation>
    </message>
    <message>
        <source>No se aplicó la actualización: %1</source>
        <translation>The update was not applied: %1</translation>
    </message>
</context>
<context>
    <name>TCalculaPeriodos</name>
    <message>
        <source>La fecha %1-%2-%3 no es válida.</source>
        <translation>The date %1-%2-%3 is not valid.</translation>
    </message>
    <message>
        <source>El día de la semana %1 no es válido.</source>
        <translation>The day of the week %1 is not valid.</translation>
    </message>
    <message>
        <source>La unidad del periodo %1 no es válida.</source>
        <translation>The period unit %1 is not valid.</translation>
    </message>
    <message>
        <source>El ordinal %1 del día de la semana no es válido.</source>
        <translation>The ordinal %1 of the day of the week is not valid.</translation>
    </message>
    <message>
        <source>El mes %1 no es válido.</source>
        <translation>Month %1 is not valid.</translation>
    </message>
    <message>
        <source>La frecuencia de las lecturas es 0: no hay múltiplos que calcular.</source>
        <translation>The reading frequency is 0: there are no multiples to compute.</translation>
    </message>
    <message>
        <source>El promedio de las lecturas es 0: no se puede proyectar la fecha.</source>
        <translation>The average of the readings is 0: the date cannot be projected.</translation>
    </message>
</context>
<context>
    <name>TClienteNavixy</name>
    <message>
        <source>El valor JSON de &quot;%1&quot; no se puede leer como texto.</source>
        <translation>The JSON value of &quot;%1&quot; cannot be read as text.</translation>
    </message>
    <message>
        <source>El valor JSON de &quot;%1&quot; no es un número.</source>
        <translation>The JSON value of &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>El valor JSON de &quot;%1&quot; no es booleano.</source>
        <translation>The JSON value of &quot;%1&quot; is not a Boolean.</translation>
    </message>
    <message>
        <source>El valor JSON de &quot;%1&quot; no es un arreglo.</source>
        <translation>The JSON value of &quot;%1&quot; is not an array.</translation>
    </message>
    <message>
        <source>Un elemento de &quot;%1&quot; no es un objeto JSON.</source>
        <translation>An element of &quot;%1&quot; is not a JSON object.</translation>
    </message>
    <message>
        <source>No fue posible conectarse con su plataforma de rastreo. Error: %1</source>
        <translation>It was not possible to connect to your tracking platform. Error: %1</translation>
    </message>
    <message>
        <source>* Conectando con plataformas de rastreo GPS. (%1)</source>
        <translation>* Connecting to GPS tracking platforms. (%1)</translation>
    </message>
    <message>
        <source>*    Error: %1</source>
        <translation>*    Error: %1</translation>
    </message>
    <message>
        <source>*    Conectado con %1 plataformas de rastreo GPS.</source>
        <translation>*    Connected to %1 GPS tracking platforms.</translation>
    </message>
    <message>
        <source>La plataforma de rastreo no respondió a %1 en %2 segundos.</source>
        <translation>The tracking platform did not answer %1 within %2 seconds.</translation>
    </message>
    <message>
        <source>No fue posible comunicarse con la plataforma de rastreo en %1: %2</source>
        <translation>It was not possible to communicate with the tracking platform at %1: %2</translation>
    </message>
    <message>
        <source>La plataforma de rastreo respondió a %1 con el error HTTP %2 %3.</source>
        <translation>The tracking platform answered %1 with HTTP error %2 %3.</translation>
    </message>
    <message>
        <source>La respuesta de la plataforma de rastreo a %1 no es un objeto JSON válido.</source>
        <translation>The answer of the tracking platform to %1 is not a valid JSON object.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es una fecha válida de la plataforma de rastreo.</source>
        <translation>&quot;%1&quot; is not a valid date of the tracking platform.</translation>
    </message>
    <message>
        <source>*    Error: conexión con el proveedor de GPS no disponible</source>
        <translation>*    Error: connection to the GPS provider not available</translation>
    </message>
    <message>
        <source>*    No se encontraron nuevas mediciones</source>
        <translation>*    No new readings were found</translation>
    </message>
    <message>
        <source>*    OK</source>
        <translation>*    OK</translation>
    </message>
    <message>
        <source>La fecha &quot;%1&quot; de la plataforma de rastreo es anterior a %2 ([Navixy] FechaMinima).</source>
        <translation>The tracking platform&apos;s date &quot;%1&quot; is before %2 ([Navixy] FechaMinima).</translation>
    </message>
    <message>
        <source>La fecha &quot;%1&quot; de la plataforma de rastreo pasa en más de %2 horas la hora actual ([Navixy] MargenFuturoHoras).</source>
        <translation>The tracking platform&apos;s date &quot;%1&quot; is more than %2 hours past the current time ([Navixy] MargenFuturoHoras).</translation>
    </message>
    <message>
        <source>los códigos de falla del motor tienen %1 caracteres y se registraron cortados: %2</source>
        <translation>the engine fault codes have %1 characters and were registered cut short: %2</translation>
    </message>
</context>
<context>
    <name>TCopiaFTP</name>
    <message>
        <source>No hay servidor de bases de datos de ejemplo configurado.</source>
        <translation>No sample database server is configured.</translation>
    </message>
    <message>
        <source>No se pudo escribir en la carpeta %1.</source>
        <translation>The folder %1 could not be written to.</translation>
    </message>
    <message>
        <source>No se pudo escribir el archivo %1.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
</context>
<context>
    <name>TFBDatabase</name>
    <message>
        <source>La base de datos está abierta.</source>
        <translation>The database is open.</translation>
    </message>
    <message>
        <source>La base de datos no está abierta.</source>
        <translation>The database is not open.</translation>
    </message>
</context>
<context>
    <name>TFuenteExtExcTxt</name>
    <message>
        <source>Falta la columna %1.</source>
        <translation>Column %1 is missing.</translation>
    </message>
    <message>
        <source>*    Error: %1</source>
        <translation>*    Error: %1</translation>
    </message>
    <message>
        <source>La hoja del archivo &quot;%1&quot; está vacía.</source>
        <translation>The sheet of the file &quot;%1&quot; is empty.</translation>
    </message>
    <message>
        <source>No se encontró la columna «%1» en la primera fila del archivo &quot;%2&quot;.</source>
        <translation>The column «%1» was not found in the first row of the file &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>La fila %1 del archivo &quot;%2&quot; no tiene valor en la columna «%3».</source>
        <translation>Row %1 of the file &quot;%2&quot; has no value in the column «%3».</translation>
    </message>
    <message>
        <source>El valor «%1» de la fila %2, columna «%3», del archivo &quot;%4&quot; no es un número.</source>
        <translation>The value «%1» of row %2, column «%3», of the file &quot;%4&quot; is not a number.</translation>
    </message>
    <message>
        <source>*    No se encontraron nuevas mediciones</source>
        <translation>*    No new readings were found</translation>
    </message>
    <message>
        <source>*    OK</source>
        <translation>*    OK</translation>
    </message>
    <message>
        <source>La fecha «%1» de la fila %2, columna «%3», del archivo &quot;%4&quot; no es una fecha.</source>
        <translation>The date «%1» in row %2, column «%3», of the file &quot;%4&quot; is not a date.</translation>
    </message>
</context>
<context>
    <name>TFuentesExtBD</name>
    <message>
        <source>La lectura no tiene fecha.</source>
        <translation>The reading has no date.</translation>
    </message>
    <message>
        <source>El valor &quot;%1&quot; no es una fecha válida.</source>
        <translation>The value &quot;%1&quot; is not a valid date.</translation>
    </message>
    <message>
        <source>La lectura no tiene valor.</source>
        <translation>The reading has no value.</translation>
    </message>
    <message>
        <source>El valor &quot;%1&quot; de la lectura no es numérico.</source>
        <translation>The value &quot;%1&quot; of the reading is not numeric.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>No existe la conexión externa %1.</source>
        <translation>The external connection %1 does not exist.</translation>
    </message>
    <message>
        <source>* Conectando con fuentes externas. (%1)</source>
        <translation>* Connecting to external sources. (%1)</translation>
    </message>
    <message>
        <source>Conectado con %1 fuentes externas.</source>
        <translation>Connected to %1 external sources.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>El campo %1 de la liga no es un nombre de tabla o columna válido.</source>
        <translation>The field %1 of the link is not a valid table or column name.</translation>
    </message>
    <message>
        <source>El valor %1 del campo %2 de la liga no es numérico.</source>
        <translation>The value %1 of the field %2 of the link is not numeric.</translation>
    </message>
    <message>
        <source>conexión externa no disponible</source>
        <translation>external connection not available</translation>
    </message>
    <message>
        <source>No se encontraron nuevas mediciones</source>
        <translation>No new readings were found</translation>
    </message>
</context>
<context>
    <name>TLibroCalculo</name>
    <message>
        <source>El archivo &quot;%1&quot; no es un libro válido o está dañado: %2</source>
        <translation>The file &quot;%1&quot; is not a valid workbook or is damaged: %2</translation>
    </message>
    <message>
        <source>la hoja &quot;%1&quot; pasa de %2 filas (fila %3)</source>
        <translation>the sheet &quot;%1&quot; has more than %2 rows (row %3)</translation>
    </message>
    <message>
        <source>la hoja &quot;%1&quot; tiene demasiadas celdas</source>
        <translation>the sheet &quot;%1&quot; has too many cells</translation>
    </message>
    <message>
        <source>el número &quot;%1&quot; no es válido</source>
        <translation>the number &quot;%1&quot; is not valid</translation>
    </message>
    <message>
        <source>%1, línea %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>falta la parte &quot;%1&quot;</source>
        <translation>the part &quot;%1&quot; is missing</translation>
    </message>
    <message>
        <source>la parte &quot;%1&quot; es demasiado grande</source>
        <translation>the part &quot;%1&quot; is too large</translation>
    </message>
    <message>
        <source>no se puede leer la parte &quot;%1&quot;: %2</source>
        <translation>the part &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>%1: referencia de celda &quot;%2&quot; inválida</source>
        <translation>%1: invalid cell reference &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: cadena compartida %2 inexistente</source>
        <translation>%1: shared string %2 does not exist</translation>
    </message>
    <message>
        <source>%1: fecha &quot;%2&quot; inválida</source>
        <translation>%1: invalid date &quot;%2&quot;</translation>
    </message>
    <message>
        <source>no contiene un libro de cálculo</source>
        <translation>does not contain a workbook</translation>
    </message>
    <message>
        <source>el libro no tiene hojas</source>
        <translation>the workbook has no sheets</translation>
    </message>
    <message>
        <source>no contiene una hoja de cálculo</source>
        <translation>does not contain a spreadsheet</translation>
    </message>
    <message>
        <source>%1: hora &quot;%2&quot; inválida</source>
        <translation>%1: invalid time &quot;%2&quot;</translation>
    </message>
    <message>
        <source>está protegido con contraseña</source>
        <translation>is protected with a password</translation>
    </message>
    <message>
        <source>tiene una fecha inválida</source>
        <translation>has an invalid date</translation>
    </message>
    <message>
        <source>la hoja tiene demasiadas celdas</source>
        <translation>the sheet has too many cells</translation>
    </message>
    <message>
        <source>no se puede leer</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>memoria insuficiente</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>no es un libro de Excel 97-2003 o está incompleto</source>
        <translation>is not an Excel 97-2003 workbook or is incomplete</translation>
    </message>
    <message>
        <source>juego de caracteres no soportado</source>
        <translation>unsupported character set</translation>
    </message>
    <message>
        <source>estructura inválida (código %1)</source>
        <translation>invalid structure (code %1)</translation>
    </message>
    <message>
        <source>No se puede leer el archivo &quot;%1&quot;: falta el lector de libros XLS &quot;%2&quot;.</source>
        <translation>The file &quot;%1&quot; cannot be read: the XLS workbook reader &quot;%2&quot; is missing.</translation>
    </message>
    <message>
        <source>No se puede leer el archivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>la lectura no terminó</source>
        <translation>the reading did not finish</translation>
    </message>
    <message>
        <source>la lectura terminó de forma anormal</source>
        <translation>the reading ended abnormally</translation>
    </message>
    <message>
        <source>El archivo &quot;%1&quot; no es un texto que se pueda leer: está en UTF-16 o UTF-32; guárdelo en UTF-8 o Windows-1252.</source>
        <translation>The file &quot;%1&quot; is not a text that can be read: it is in UTF-16 or UTF-32; save it in UTF-8 or Windows-1252.</translation>
    </message>
    <message>
        <source>No se puede abrir el archivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>línea %1: pasa de %2 filas</source>
        <translation>line %1: more than %2 rows</translation>
    </message>
    <message>
        <source>línea 1: no es texto (carácter de control %1)</source>
        <translation>line 1: not text (control character %1)</translation>
    </message>
    <message>
        <source>línea %1: las comillas abiertas no se cierran</source>
        <translation>line %1: the open quotes are not closed</translation>
    </message>
    <message>
        <source>No se encontró el archivo &quot;%1&quot;.</source>
        <translation>The file &quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>El archivo &quot;%1&quot; no tiene un formato de hoja de cálculo reconocido (.xlsx, .xltx, .xls, .xlt, .ods o .csv).</source>
        <translation>The file &quot;%1&quot; does not have a known spreadsheet format (.xlsx, .xltx, .xls, .xlt, .ods or .csv).</translation>
    </message>
    <message>
        <source>La hoja %1 no existe.</source>
        <translation>The sheet %1 does not exist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; es una carpeta, no un archivo: no se abrió.</source>
        <translation>&quot;%1&quot; is a folder, not a file: it was not opened.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; es una tubería con nombre (FIFO), no un archivo: no se abrió.</source>
        <translation>&quot;%1&quot; is a named pipe (FIFO), not a file: it was not opened.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es un archivo ordinario (es un dispositivo o un socket): no se abrió.</source>
        <translation>&quot;%1&quot; is not a regular file (it is a device or a socket): it was not opened.</translation>
    </message>
</context>
<context>
    <name>TMigraBaseDatos</name>
    <message>
        <source>No fue posible escribir en el archivo %1.</source>
        <translation>It was not possible to write to the file %1.</translation>
    </message>
    <message>
        <source>La base de datos destino ya contiene datos; no se migra sobre ella.</source>
        <translation>The target database already holds data; nothing is migrated onto it.</translation>
    </message>
    <message>
        <source>No se pudo iniciar la transacción.</source>
        <translation>The transaction could not be started.</translation>
    </message>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Could not connect to the database.</translation>
    </message>
    <message>
        <source>No conecta ADO</source>
        <translation>ADO does not connect</translation>
    </message>
    <message>
        <source>Inicio de la migración de los datos.</source>
        <translation>Start of the data migration.</translation>
    </message>
    <message>
        <source>Se encontró un error en el proceso de importación de base de datos.</source>
        <translation>An error was found in the database import process.</translation>
    </message>
    <message>
        <source>El usuario canceló la operación. Se intentara deshacer los cambios realizados hasta el momento.</source>
        <translation>The user cancelled the operation. The changes made so far will be undone.</translation>
    </message>
    <message>
        <source>Se encontró un error en el proceso de conversión de la base de datos. Se intentará deshacer los cambios realizados hasta el momento.</source>
        <translation>An error was found in the database conversion process. The changes made so far will be undone.</translation>
    </message>
    <message>
        <source>Se deshicieron correctamente los cambios realizados a la base de datos %1.</source>
        <translation>The changes made to the database %1 were undone successfully.</translation>
    </message>
    <message>
        <source>No fue posible conectarse a la base de datos debido a: <byte value="xd"/>
%1.</source>
        <translation>It was not possible to connect to the database because of: <byte value="xd"/>
%1.</translation>
    </message>
    <message>
        <source>No existe campo %1 en Destino</source>
        <translation>Field %1 does not exist in the target</translation>
    </message>
    <message>
        <source>No existe campo %1 en Origen</source>
        <translation>Field %1 does not exist in the source</translation>
    </message>
    <message>
        <source>La tabla %1 no existe en la base de datos destino.</source>
        <translation>The table %1 does not exist in the target database.</translation>
    </message>
    <message>
        <source>Operación cancelada por el usuario.</source>
        <translation>Operation cancelled by the user.</translation>
    </message>
    <message>
        <source>Migrando la tabla %1...</source>
        <translation>Migrating table %1...</translation>
    </message>
    <message>
        <source>Se migraron correctamente %1 registros.</source>
        <translation>%1 records were migrated successfully.</translation>
    </message>
    <message>
        <source>El campo %1=%2 del registro #%3 no es un valor lógico; se guarda 0.</source>
        <translation>The field %1=%2 of record #%3 is not a logical value; 0 is stored.</translation>
    </message>
    <message>
        <source>Almacén general</source>
        <translation>General warehouse</translation>
    </message>
    <message>
        <source>La existencia 0 no puede tener un costo de %1, por lo tanto se igualó a cero para %2 - %3</source>
        <translation>A stock of 0 cannot have a cost of %1, so it was set to zero for %2 - %3</translation>
    </message>
    <message>
        <source>El costo/existencia %1, por ser un valor negativo se igualó a cero para %2 - %3</source>
        <translation>The cost/stock %1 was set to zero for %2 - %3 because it is negative</translation>
    </message>
    <message>
        <source>El valor del campo %1 tiene %2 caracteres.</source>
        <translation>The value of field %1 has %2 characters.</translation>
    </message>
    <message>
        <source>El valor del campo %1 en el registro # %2 fue truncado a %3 caracteres.</source>
        <translation>The value of field %1 in record # %2 was cut to %3 characters.</translation>
    </message>
    <message>
        <source>Movimiento de inicialización de inventario por migración</source>
        <translation>Inventory start-up movement from migration</translation>
    </message>
    <message>
        <source>Existencia migrada del inventario de repuestos 2</source>
        <translation>Stock migrated from spare parts inventory 2</translation>
    </message>
    <message>
        <source>La tabla &quot;opciones&quot; de la base de datos origen no se encuentra o se encuentra dañada.</source>
        <translation>The &quot;opciones&quot; table of the source database is missing or damaged.</translation>
    </message>
    <message>
        <source>Calculando rotación en base a historicos.</source>
        <translation>Computing turnover from history.</translation>
    </message>
    <message>
        <source>Error en registro # %1.</source>
        <translation>Error in record # %1.</translation>
    </message>
    <message>
        <source>No se puede migrar bases de datos ligadas a inventarios externos</source>
        <translation>Databases linked to outside inventories cannot be migrated</translation>
    </message>
    <message>
        <source>Error: %1...</source>
        <translation>Error: %1...</translation>
    </message>
    <message>
        <source>No se pudo abrir el archivo de imágenes %1; no se migraron sus imágenes.</source>
        <translation>The picture file %1 could not be opened; its pictures were not migrated.</translation>
    </message>
    <message>
        <source>La tabla %1 no se pudo copiar en la base de datos destino.</source>
        <translation>The table %1 could not be copied into the target database.</translation>
    </message>
    <message>
        <source>Actualizando la tabla %1...</source>
        <translation>Updating table %1...</translation>
    </message>
    <message>
        <source>Se actualizaron correctamente %1 registros.</source>
        <translation>%1 records were updated successfully.</translation>
    </message>
    <message>
        <source>La localización %1 forma un ciclo en el árbol de localizaciones.</source>
        <translation>The location %1 forms a cycle in the location tree.</translation>
    </message>
    <message>
        <source>La localización %1 no tiene su localización padre %2 en el árbol de localizaciones.</source>
        <translation>The location %1 does not have its parent location %2 in the location tree.</translation>
    </message>
    <message>
        <source>Generando ruta IDs localizaciones</source>
        <translation>Building the ID paths of the locations</translation>
    </message>
    <message>
        <source>No se encontró el archivo &quot;%1&quot; por lo cual no se migró.</source>
        <translation>The file &quot;%1&quot; was not found, so it was not migrated.</translation>
    </message>
    <message>
        <source>Se omitieron %1 registros repetidos del histórico de no rutinarios.</source>
        <translation>%1 repeated records of the non-routine history were skipped.</translation>
    </message>
    <message>
        <source>No se pudo leer la base de datos origen.</source>
        <translation>The source database could not be read.</translation>
    </message>
    <message>
        <source>Actualizando OT en no rutinarios</source>
        <translation>Updating work orders in non-routine tasks</translation>
    </message>
    <message>
        <source>El primer día de la semana %1 no es válido: se conserva.</source>
        <translation>The first day of the week %1 is not valid: it is kept.</translation>
    </message>
    <message>
        <source>Actualizando datos de los planes raíz</source>
        <translation>Updating the data of the root plans</translation>
    </message>
    <message>
        <source>Actualizando preventivos incluidos en no rutinarios</source>
        <translation>Updating preventive maintenance included in non-routine tasks</translation>
    </message>
    <message>
        <source>Actualizando órdenes de trabajo</source>
        <translation>Updating work orders</translation>
    </message>
    <message>
        <source>La semana laboral &quot;%1&quot; de la opción CONFIGURACION/DIAS_SEMANA_LABORAL no tiene días laborables.</source>
        <translation>The work week &quot;%1&quot; of the option CONFIGURACION/DIAS_SEMANA_LABORAL has no working days.</translation>
    </message>
    <message>
        <source>No se pudo leer la tabla Equ_Catalog del origen.</source>
        <translation>The Equ_Catalog table of the source could not be read.</translation>
    </message>
    <message>
        <source>No se pudo consultar el origen.</source>
        <translation>The source could not be queried.</translation>
    </message>
    <message>
        <source>Actualizando régimen y unidad</source>
        <translation>Updating regime and unit</translation>
    </message>
    <message>
        <source>Configurando fechas fijas</source>
        <translation>Setting fixed dates</translation>
    </message>
    <message>
        <source>Actualizando preventivos con periodos fuera de servicio</source>
        <translation>Updating preventive maintenance with out-of-service periods</translation>
    </message>
    <message>
        <source>Actualizando preventivos modificados por el usuario</source>
        <translation>Updating preventive maintenance changed by the user</translation>
    </message>
    <message>
        <source>Actualizando equipos fd</source>
        <translation>Updating equipment fd</translation>
    </message>
    <message>
        <source>Actualizando preventivos fd</source>
        <translation>Updating preventive maintenance fd</translation>
    </message>
    <message>
        <source>Actualizando preventivos temp fd</source>
        <translation>Updating temporary preventive maintenance fd</translation>
    </message>
    <message>
        <source>Actualizando lecturas fd</source>
        <translation>Updating readings fd</translation>
    </message>
    <message>
        <source>Actualizando lectura equipos fd</source>
        <translation>Updating equipment readings fd</translation>
    </message>
    <message>
        <source>Actualizando los consumos realizados</source>
        <translation>Updating the consumptions made</translation>
    </message>
    <message>
        <source>El campo %1=%2 del registro #%3 no tiene correspondencia %4-%5 por lo que se pondrá su valor en NULO.</source>
        <translation>The field %1=%2 of record #%3 has no match %4-%5, so its value is set to NULL.</translation>
    </message>
    <message>
        <source>El campo %1=%2 no tiene correspondencia %3-%4 por lo que el registro #%5 no se importará.</source>
        <translation>The field %1=%2 has no match %3-%4, so record #%5 will not be imported.</translation>
    </message>
    <message>
        <source>La duración %1 del registro #%2 es de %3 horas; se guardan 9999.</source>
        <translation>The duration %1 of record #%2 is %3 hours; 9999 is stored.</translation>
    </message>
    <message>
        <source>Actualizando estado actual de las solicitudes</source>
        <translation>Updating the current status of the requests</translation>
    </message>
    <message>
        <source>          Se actualizaron correctamente %1 registros.</source>
        <translation>          %1 records were updated successfully.</translation>
    </message>
    <message>
        <source>El paso %1 de la migración no está definido.</source>
        <translation>Step %1 of the migration is not defined.</translation>
    </message>
    <message>
        <source>No se pudo volver a abrir el archivo de datos %1.</source>
        <translation>The data file %1 could not be opened again.</translation>
    </message>
    <message>
        <source>Error en SIS_EQU_CONCAT: ID %1, LNG: &apos;%2&apos; (%3)</source>
        <translation>Error in SIS_EQU_CONCAT: ID %1, LNG: &apos;%2&apos; (%3)</translation>
    </message>
</context>
<context>
    <name>TProcesaBases</name>
    <message>
        <source>*    Error: %1</source>
        <translation>*    Error: %1</translation>
    </message>
    <message>
        <source>* Abriendo conexion con base de datos: %1(%2)</source>
        <translation>* Opening connection to database: %1(%2)</translation>
    </message>
    <message>
        <source>*    Ok</source>
        <translation>*    Ok</translation>
    </message>
    <message>
        <source>No hay conexión con la base de datos.</source>
        <translation>There is no connection to the database.</translation>
    </message>
    <message>
        <source>* Procesando mediciones de: %1(%2)</source>
        <translation>* Processing readings of: %1(%2)</translation>
    </message>
    <message>
        <source>*    No existen conexiones externas pendientes de ser procesadas automáticamente</source>
        <translation>*    There are no external connections pending automatic processing</translation>
    </message>
    <message>
        <source>* Procesando medición: %1</source>
        <translation>* Processing reading: %1</translation>
    </message>
    <message>
        <source>* Equipo: %1</source>
        <translation>* Equipment: %1</translation>
    </message>
    <message>
        <source>No existe la fuente externa %1.</source>
        <translation>The external source %1 does not exist.</translation>
    </message>
    <message>
        <source>No fue posible abrir la conexión con la base de datos.</source>
        <translation>It was not possible to open the connection to the database.</translation>
    </message>
</context>
<context>
    <name>TProcesaBasesMedicion</name>
    <message>
        <source>El valor de la medición no es aceptado para mediciones controladas por condición</source>
        <translation>The reading value is not accepted for condition-based readings</translation>
    </message>
    <message>
        <source>El valor de la medición no es un número válido.</source>
        <translation>The reading value is not a valid number.</translation>
    </message>
    <message>
        <source>El valor de la medición %1 no cabe en la columna MEDI: su valor absoluto debe ser menor que 10000000000000000.</source>
        <translation>The reading value %1 does not fit in the column MEDI: its absolute value must be less than 10000000000000000.</translation>
    </message>
    <message>
        <source>Ya existe una medición con la fecha y hora de la medición encontrada</source>
        <translation>A reading with the date and time of the reading found already exists</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
</context>
<context>
    <name>TQZCrypt2</name>
    <message>
        <source>error del cifrado</source>
        <translation>encryption error</translation>
    </message>
    <message>
        <source>No se ha generado la clave secreta.</source>
        <translation>The secret key has not been generated.</translation>
    </message>
    <message>
        <source>El texto cifrado no tiene una longitud válida.</source>
        <translation>The encrypted text does not have a valid length.</translation>
    </message>
    <message>
        <source>El texto cifrado no está en base64.</source>
        <translation>The encrypted text is not in base64.</translation>
    </message>
</context>
<context>
    <name>TQZDataSet</name>
    <message>
        <source>La página de códigos %1 no está disponible.</source>
        <translation>The code page %1 is not available.</translation>
    </message>
    <message>
        <source>El archivo termina antes de tiempo (posición %1).</source>
        <translation>The file ends too early (position %1).</translation>
    </message>
    <message>
        <source>El valor «%1» del campo %2 no es un número decimal válido.</source>
        <translation>The value «%1» of field %2 is not a valid decimal number.</translation>
    </message>
    <message>
        <source>Un texto tiene caracteres que la página de códigos %1 no admite.</source>
        <translation>A text has characters that the code page %1 does not take.</translation>
    </message>
    <message>
        <source>No existe el campo %1.</source>
        <translation>Field %1 does not exist.</translation>
    </message>
    <message>
        <source>No existe el registro %1.</source>
        <translation>Record %1 does not exist.</translation>
    </message>
    <message>
        <source>El conjunto de datos no tiene un registro actual.</source>
        <translation>The dataset has no current record.</translation>
    </message>
    <message>
        <source>No existe el campo número %1.</source>
        <translation>Field number %1 does not exist.</translation>
    </message>
    <message>
        <source>El campo %1 es un conjunto de datos anidado.</source>
        <translation>Field %1 is a nested dataset.</translation>
    </message>
    <message>
        <source>El campo %1 no es un conjunto de datos anidado.</source>
        <translation>Field %1 is not a nested dataset.</translation>
    </message>
    <message>
        <source>Locate: %1 campos y %2 valores.</source>
        <translation>Locate: %1 fields and %2 values.</translation>
    </message>
    <message>
        <source>El archivo no es un paquete de datos.</source>
        <translation>The file is not a data packet.</translation>
    </message>
    <message>
        <source>Versión de paquete de datos no admitida (%1.%2).</source>
        <translation>Unsupported data packet version (%1.%2).</translation>
    </message>
    <message>
        <source>El paquete de datos no trae su estructura.</source>
        <translation>The data packet does not carry its structure.</translation>
    </message>
    <message>
        <source>El paquete de datos es inconsistente (inicio de registros %1, fin de estructura %2).</source>
        <translation>The data packet is inconsistent (start of records %1, end of structure %2).</translation>
    </message>
    <message>
        <source>El paquete de datos tiene %1 bytes de más.</source>
        <translation>The data packet has %1 bytes too many.</translation>
    </message>
    <message>
        <source>Propiedad sin nombre en la posición %1.</source>
        <translation>Property without a name at position %1.</translation>
    </message>
    <message>
        <source>Prefijo de longitud %1 no válido.</source>
        <translation>Invalid length prefix %1.</translation>
    </message>
    <message>
        <source>Campo sin nombre en la posición %1.</source>
        <translation>Field without a name at position %1.</translation>
    </message>
    <message>
        <source>Tipo de campo no admitido en %1 (0x%2).</source>
        <translation>Unsupported field type in %1 (0x%2).</translation>
    </message>
    <message>
        <source>El paquete de datos anida más de %1 niveles.</source>
        <translation>The data packet nests more than %1 levels.</translation>
    </message>
    <message>
        <source>El número de campos del conjunto anidado %1 no cuadra.</source>
        <translation>The number of fields of the nested dataset %1 does not match.</translation>
    </message>
    <message>
        <source>El paquete de datos tiene más de %1 valores por registro en un nivel.</source>
        <translation>The data packet has more than %1 values per record on one level.</translation>
    </message>
    <message>
        <source>La estructura de un campo compuesto está incompleta.</source>
        <translation>The structure of a compound field is incomplete.</translation>
    </message>
    <message>
        <source>El paquete de datos está dañado: el campo %1 tiene una fecha u hora fuera de rango.</source>
        <translation>The data packet is damaged: field %1 has a date or time out of range.</translation>
    </message>
    <message>
        <source>El paquete de datos está dañado: un valor del campo %1 excede su longitud (%2).</source>
        <translation>The data packet is damaged: a value of field %1 exceeds its length (%2).</translation>
    </message>
    <message>
        <source>Texto ancho de longitud impar en %1.</source>
        <translation>Wide text of odd length in %1.</translation>
    </message>
    <message>
        <source>Tipo de campo no admitido en %1.</source>
        <translation>Unsupported field type in %1.</translation>
    </message>
    <message>
        <source>El campo %1 no tiene un tipo que se pueda guardar.</source>
        <translation>Field %1 does not have a type that can be saved.</translation>
    </message>
    <message>
        <source>Nombre de campo no válido o repetido: «%1».</source>
        <translation>Invalid or repeated field name: «%1».</translation>
    </message>
    <message>
        <source>El valor del campo %1 excede su longitud (%2).</source>
        <translation>The value of field %1 exceeds its length (%2).</translation>
    </message>
    <message>
        <source>El valor del campo %1 no es una fecha u hora válida.</source>
        <translation>The value of field %1 is not a valid date or time.</translation>
    </message>
    <message>
        <source>El valor del campo %1 tiene caracteres que la página de códigos %2 no admite.</source>
        <translation>The value of field %1 has characters that the code page %2 does not take.</translation>
    </message>
    <message>
        <source>No se pudo abrir el archivo %1: %2</source>
        <translation>The file %1 could not be opened: %2</translation>
    </message>
    <message>
        <source>El archivo %1 no se pudo leer: %2</source>
        <translation>The file %1 could not be read: %2</translation>
    </message>
</context>
<context>
    <name>TQZImagen</name>
    <message>
        <source>No es posible mostrar imágenes de metarchivo de Windows (WMF o EMF).</source>
        <translation>Windows metafile pictures (WMF or EMF) cannot be shown.</translation>
    </message>
    <message>
        <source>No fue posible leer la imagen: %1.</source>
        <translation>The picture could not be read: %1.</translation>
    </message>
    <message>
        <source>No fue posible guardar la imagen: %1.</source>
        <translation>The picture could not be saved: %1.</translation>
    </message>
</context>
<context>
    <name>TQZProteccion</name>
    <message>
        <source>No existe el archivo de clave %1.</source>
        <translation>The key file %1 does not exist.</translation>
    </message>
    <message>
        <source>No se pudo generar la clave del equipo.</source>
        <translation>The computer&apos;s key could not be generated.</translation>
    </message>
    <message>
        <source>No se pudo crear el archivo de clave %1: %2</source>
        <translation>The key file %1 could not be created: %2</translation>
    </message>
    <message>
        <source>No se pudo leer el archivo de clave %1: %2</source>
        <translation>The key file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>El archivo de clave %1 no es válido: tiene %2 bytes en lugar de %3.</source>
        <translation>The key file %1 is not valid: it has %2 bytes instead of %3.</translation>
    </message>
    <message>
        <source>No se pudo proteger el dato.</source>
        <translation>The value could not be protected.</translation>
    </message>
    <message>
        <source>El dato no está protegido.</source>
        <translation>The value is not protected.</translation>
    </message>
    <message>
        <source>El dato protegido está dañado.</source>
        <translation>The protected value is damaged.</translation>
    </message>
    <message>
        <source>El dato protegido no se puede leer en este equipo.</source>
        <translation>The protected value cannot be read on this computer.</translation>
    </message>
</context>
<context>
    <name>TWebUpdateWizard</name>
    <message>
        <source>Actualizando los programas de la suite de mantenimiento QZ</source>
        <translation>Updating the programs of the QZ maintenance suite</translation>
    </message>
    <message>
        <source>Buscando actualizaciones</source>
        <translation>Looking for updates</translation>
    </message>
</context>
<context>
    <name>TdatModDataADO</name>
    <message>
        <source>El archivo %1 no es una base de datos de Access.</source>
        <translation>The file %1 is not an Access database.</translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta temporal: %1</source>
        <translation>The temporary folder could not be created: %1</translation>
    </message>
    <message>
        <source>No está disponible el controlador %1.</source>
        <translation>The driver %1 is not available.</translation>
    </message>
    <message>
        <source>No se pudo abrir la base de datos.</source>
        <translation>The database could not be opened.</translation>
    </message>
    <message>
        <source>No es posible modificar una base de datos de Access desde este sistema.</source>
        <translation>An Access database cannot be changed from this system.</translation>
    </message>
    <message>
        <source>La fecha de instalación &quot;%1&quot; de %2 no es válida.</source>
        <translation>The installation date &quot;%1&quot; of %2 is not valid.</translation>
    </message>
    <message>
        <source>El archivo %1 no tiene ningún acceso.</source>
        <translation>The file %1 holds no access.</translation>
    </message>
    <message>
        <source>No se puede leer la base de datos de Access %1: %2. Repárela en Access (Compactar y reparar base de datos) y vuelva a intentarlo.</source>
        <translation>The Access database %1 cannot be read: %2. Repair it in Access (Compact and Repair Database) and try again.</translation>
    </message>
    <message>
        <source>No se puede abrir el archivo %1: %2</source>
        <translation>The file %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>está cortada (sus %1 bytes no son páginas enteras de %2 bytes)</source>
        <translation>it is cut short (its %1 bytes are not whole pages of %2 bytes)</translation>
    </message>
    <message>
        <source>la lectura no terminó en %1 segundos</source>
        <translation>the reading did not end within %1 seconds</translation>
    </message>
    <message>
        <source>no es una base de datos de Access que se pueda leer</source>
        <translation>it is not an Access database that can be read</translation>
    </message>
    <message>
        <source>no se puede leer la definición de la tabla %1</source>
        <translation>the definition of table %1 cannot be read</translation>
    </message>
    <message>
        <source>no se pueden leer las columnas de la tabla %1</source>
        <translation>the columns of table %1 cannot be read</translation>
    </message>
    <message>
        <source>la tabla %1 da %2 de las %3 filas que declara</source>
        <translation>table %1 gives %2 of the %3 rows it declares</translation>
    </message>
    <message>
        <source>el valor de la columna %1 de la tabla %2 es demasiado largo</source>
        <translation>the value of column %1 of table %2 is too long</translation>
    </message>
    <message>
        <source>no se pudo escribir su copia: %1</source>
        <translation>its copy could not be written: %1</translation>
    </message>
    <message>
        <source>la lectura pasó el límite de memoria de %1 MB</source>
        <translation>the reading passed the memory limit of %1 MB</translation>
    </message>
    <message>
        <source>la lectura pasó el límite de %1 segundos de CPU</source>
        <translation>the reading passed the limit of %1 seconds of CPU</translation>
    </message>
    <message>
        <source>la lectura terminó por la señal %1 (%2)</source>
        <translation>the reading ended by signal %1 (%2)</translation>
    </message>
    <message>
        <source>la lectura terminó sin completar la copia</source>
        <translation>the reading ended without completing the copy</translation>
    </message>
    <message>
        <source>la lectura terminó con el código %1</source>
        <translation>the reading ended with code %1</translation>
    </message>
    <message>
        <source>No se puede leer la base de datos de Access %1: falta el programa de lectura &quot;%2&quot;.</source>
        <translation>The Access database %1 cannot be read: the reading program &quot;%2&quot; is missing.</translation>
    </message>
</context>
<context>
    <name>TdatModDataQZ10C</name>
    <message>
        <source>El valor de %1 excede %2 caracteres.</source>
        <translation>The value of %1 exceeds %2 characters.</translation>
    </message>
    <message>
        <source>La aplicación no tiene lista de accesos.</source>
        <translation>The application has no access list.</translation>
    </message>
    <message>
        <source>El archivo de accesos no tiene la estructura esperada (%1).</source>
        <translation>The access file does not have the expected structure (%1).</translation>
    </message>
    <message>
        <source>El archivo de accesos %1 está en uso; intente de nuevo.</source>
        <translation>The access file %1 is in use; try again.</translation>
    </message>
    <message>
        <source>No hay permiso para escribir en la carpeta del archivo de accesos %1.</source>
        <translation>There is no permission to write in the folder of the access file %1.</translation>
    </message>
    <message>
        <source>No se pudo crear el archivo de bloqueo del archivo de accesos %1; revise el espacio libre del disco.</source>
        <translation>The lock file of the access file %1 could not be created; check the free disk space.</translation>
    </message>
    <message>
        <source>No existe el acceso %1.</source>
        <translation>The access %1 does not exist.</translation>
    </message>
    <message>
        <source>Solo los accesos de QZ se procesan automáticamente.</source>
        <translation>Only QZ accesses are processed automatically.</translation>
    </message>
</context>
<context>
    <name>TdatModDatosAsistenteCrearBD</name>
    <message>
        <source>Falta el ajuste de la instalación %1.</source>
        <translation>The installation setting %1 is missing.</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Gestión de mantenimiento)&quot;</source>
        <translation>&quot;QZ ver.10 (Maintenance management)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Inventario de repuestos)&quot;</source>
        <translation>&quot;QZ ver.10 (Spare parts inventory)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Gestión de solicitudes)&quot;</source>
        <translation>&quot;QZ ver.10 (Request management)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Control de herramientas)&quot;</source>
        <translation>&quot;QZ ver.10 (Tool control)&quot;</translation>
    </message>
    <message>
        <source>Servidor de SQL Server</source>
        <translation>SQL Server server</translation>
    </message>
    <message>
        <source>Servidor de ORACLE</source>
        <translation>ORACLE server</translation>
    </message>
    <message>
        <source>Servidor de Firebird</source>
        <translation>Firebird server</translation>
    </message>
    <message>
        <source>Base de datos Access o no identificado.</source>
        <translation>Access database or not identified.</translation>
    </message>
    <message>
        <source>Servidor de MariaDB</source>
        <translation>MariaDB server</translation>
    </message>
    <message>
        <source>Servidor de MySQL</source>
        <translation>MySQL server</translation>
    </message>
    <message>
        <source>Servidor de QZcloud</source>
        <translation>QZcloud server</translation>
    </message>
    <message>
        <source>Se encontró un error en el proceso de creación de base de datos:<byte value="xd"/>
Se intentará deshacer los cambios realizados hasta el momento.</source>
        <translation>An error was found in the database creation process:<byte value="xd"/>
The changes made so far will be undone.</translation>
    </message>
    <message>
        <source>El servidor de base de datos %1 no es válido.</source>
        <translation>The database server %1 is not valid.</translation>
    </message>
    <message>
        <source>No fue posible crear la base de datos debido a: <byte value="xd"/>
%1.</source>
        <translation>It was not possible to create the database because of: <byte value="xd"/>
%1.</translation>
    </message>
    <message>
        <source>No fue posible conectarse a la base de datos debido a: <byte value="xd"/>
%1.</source>
        <translation>It was not possible to connect to the database because of: <byte value="xd"/>
%1.</translation>
    </message>
    <message>
        <source>No fue posible localizar el identificador de la base de datos</source>
        <translation>The database identifier could not be found</translation>
    </message>
    <message>
        <source>No fue posible deshacer los cambios realizados en el servidor debido a:<byte value="xd"/>
%1.</source>
        <translation>It was not possible to undo the changes made on the server because of:<byte value="xd"/>
%1.</translation>
    </message>
    <message>
        <source>Se deshicieron correctamente los cambios realizados a la base de datos %1.</source>
        <translation>The changes made to the database %1 were undone successfully.</translation>
    </message>
    <message>
        <source>No fue posible escribir en el archivo %1: %2</source>
        <translation>It was not possible to write to the file %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es una fecha válida.</source>
        <translation>&quot;%1&quot; is not a valid date.</translation>
    </message>
    <message>
        <source>Bitácora de migración de datos</source>
        <translation>Data migration log</translation>
    </message>
    <message>
        <source>   Iniciado: %1.</source>
        <translation>   Started: %1.</translation>
    </message>
    <message>
        <source>   Programa: %1.</source>
        <translation>   Program: %1.</translation>
    </message>
    <message>
        <source>Descripción: Migración de datos de %1 </source>
        <translation>Description: Data migration from %1 </translation>
    </message>
    <message>
        <source>hacia %1.</source>
        <translation>to %1.</translation>
    </message>
    <message>
        <source> BD. Origen: %1</source>
        <translation> Source DB: %1</translation>
    </message>
    <message>
        <source>BD. Destino: %1.</source>
        <translation>Target DB: %1.</translation>
    </message>
    <message>
        <source>Completado: QZSOFTWARE %1</source>
        <translation>Completed: QZSOFTWARE %1</translation>
    </message>
    <message>
        <source>Finalizado: %1</source>
        <translation>Finished: %1</translation>
    </message>
    <message>
        <source>Se encontró un error en el proceso de conversión de la base de datos %1:<byte value="xd"/>
Se intentará deshacer los cambios realizados hasta el momento.</source>
        <translation>An error was found in the conversion process of the database %1:<byte value="xd"/>
The changes made so far will be undone.</translation>
    </message>
    <message>
        <source>Paso 1 de 5: Creando estructura de la base de datos destino.</source>
        <translation>Step 1 of 5: Creating the structure of the target database.</translation>
    </message>
    <message>
        <source>Paso 2 de 5: Terminó con éxito la creación de la estructura de la base de datos destino.</source>
        <translation>Step 2 of 5: The structure of the target database was created successfully.</translation>
    </message>
    <message>
        <source>Paso 3 de 5: Inicio de la migración de los datos.</source>
        <translation>Step 3 of 5: Start of the data migration.</translation>
    </message>
    <message>
        <source>Operación cancelada por el usuario.</source>
        <translation>Operation cancelled by the user.</translation>
    </message>
    <message>
        <source>Convirtiendo la tabla %1/%2</source>
        <translation>Converting table %1/%2</translation>
    </message>
    <message>
        <source>La tabla %1 no existe en la base de datos destino.</source>
        <translation>The table %1 does not exist in the target database.</translation>
    </message>
    <message>
        <source>     Migrando la tabla %1...</source>
        <translation>     Migrating table %1...</translation>
    </message>
    <message>
        <source>La tabla %1 no se pudo copiar en la base de datos destino.</source>
        <translation>The table %1 could not be copied into the target database.</translation>
    </message>
    <message>
        <source>El campo %1 de la tabla %2 no se encontró en la tabla destino.</source>
        <translation>Field %1 of table %2 was not found in the target table.</translation>
    </message>
    <message>
        <source>Faltan campos en la tabla origen %1.</source>
        <translation>Fields are missing in the source table %1.</translation>
    </message>
    <message>
        <source>Paso 4 de 5: Terminó con éxito la migración de los datos.</source>
        <translation>Step 4 of 5: The data migration ended successfully.</translation>
    </message>
    <message>
        <source>No es posible crear la base de datos: primero seleccione el sistema al que pertenecerá (Mantenimiento, Inventario, Herramientas o Solicitudes).</source>
        <translation>The database cannot be created: first select the system it will belong to (Maintenance, Inventory, Tools or Requests).</translation>
    </message>
</context>
<context>
    <name>TdatModDatosLogIn</name>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Could not connect to the database.</translation>
    </message>
</context>
<context>
    <name>TdatmodDataIncorpora</name>
    <message>
        <source>Exportación de información</source>
        <translation>Export of information</translation>
    </message>
    <message>
        <source>Exportando %1</source>
        <translation>Exporting %1</translation>
    </message>
    <message>
        <source>Inicializando...</source>
        <translation>Starting...</translation>
    </message>
    <message>
        <source>Importación de información</source>
        <translation>Import of information</translation>
    </message>
    <message>
        <source>Importando %1</source>
        <translation>Importing %1</translation>
    </message>
    <message>
        <source>En proceso.</source>
        <translation>In progress.</translation>
    </message>
    <message>
        <source>La tabla %1 solicitada no existe.</source>
        <translation>The requested table %1 does not exist.</translation>
    </message>
    <message>
        <source>El objeto de transporte de datos no esta activo.</source>
        <translation>The data transport object is not active.</translation>
    </message>
    <message>
        <source>El número de campos en la tabla de entrada difiere con la tabla en la base de datos.</source>
        <translation>The number of fields of the input table differs from the table in the database.</translation>
    </message>
    <message>
        <source>La tabla &apos;%1&apos;, necesaria para la importación, no existe en el archivo especificado.</source>
        <translation>The table &apos;%1&apos;, needed for the import, does not exist in the given file.</translation>
    </message>
    <message>
        <source>Error estructurando el contenedor de datos.</source>
        <translation>Error building the structure of the data container.</translation>
    </message>
    <message>
        <source>Error creando el contenedor de datos.</source>
        <translation>Error creating the data container.</translation>
    </message>
    <message>
        <source>Error llenando el contenedor de datos.</source>
        <translation>Error filling the data container.</translation>
    </message>
    <message>
        <source>Exportación satisfactoria de la información.</source>
        <translation>The information was exported successfully.</translation>
    </message>
    <message>
        <source>Importación satisfactoria de la información.</source>
        <translation>The information was imported successfully.</translation>
    </message>
    <message>
        <source> (Importado %1)</source>
        <translation> (Imported %1)</translation>
    </message>
    <message>
        <source>La tabla %1 no tiene un folio para generar sus claves.</source>
        <translation>The table %1 has no folio counter to generate its keys.</translation>
    </message>
    <message>
        <source>No fue posible importar el registro %1 de la tabla %2: %3</source>
        <translation>It was not possible to import record %1 of table %2: %3</translation>
    </message>
    <message>
        <source>(sin ubicación fija)</source>
        <translation>(no fixed location)</translation>
    </message>
    <message>
        <source>La tabla %1 no tiene una ubicación raíz.</source>
        <translation>The table %1 has no root location.</translation>
    </message>
    <message>
        <source>Paso %1/%2: Conectando a origen de datos...</source>
        <translation>Step %1/%2: Connecting to the data source...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Validando objetos...</source>
        <translation>Step %1/%2: Checking objects...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Estructurando contenedores de datos...</source>
        <translation>Step %1/%2: Building the structure of the data containers...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Creando contenedor de datos...</source>
        <translation>Step %1/%2: Creating the data container...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Llenando contenedor...</source>
        <translation>Step %1/%2: Filling the container...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Validando el archivo...</source>
        <translation>Step %1/%2: Checking the file...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Validando el esquema...</source>
        <translation>Step %1/%2: Checking the schema...</translation>
    </message>
    <message>
        <source>Paso %1/%2: Insertando la información...</source>
        <translation>Step %1/%2: Inserting the information...</translation>
    </message>
    <message>
        <source>La familia %1 (%2) no exporta ni importa datos.</source>
        <translation>Family %1 (%2) does not export or import data.</translation>
    </message>
    <message>
        <source>El folio %1 no dio una clave nueva para la tabla %2.</source>
        <translation>Folio %1 gave no new key for table %2.</translation>
    </message>
    <message>
        <source>%1 filas de la tabla %2 no están bajo su ubicación raíz y no se importaron.</source>
        <translation>%1 rows of table %2 are not under its root location and were not imported.</translation>
    </message>
</context>
<context>
    <name>TdatmodDatosSrvIncorpora</name>
    <message>
        <source>El valor solicitado para la tabla no existe.</source>
        <translation>The requested value for the table does not exist.</translation>
    </message>
    <message>
        <source>La columna &quot;%1&quot; de la tabla %2 no es un nombre válido.</source>
        <translation>Column &quot;%1&quot; of table %2 is not a valid name.</translation>
    </message>
    <message>
        <source>La tabla %1 de la base de datos no tiene la columna %2.</source>
        <translation>Table %1 of the database has no column %2.</translation>
    </message>
</context>
<context>
    <name>TdmCliMtto</name>
    <message>
        <source>La semana laboral no tiene ningún día laborable.</source>
        <translation>The work week has no working day.</translation>
    </message>
    <message>
        <source>No hay ningún día laborable que no sea festivo.</source>
        <translation>There is no working day that is not a holiday.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; no es un valor booleano válido.</source>
        <translation>&apos;%1&apos; is not a valid Boolean value.</translation>
    </message>
    <message>
        <source>No hay lecturas del equipo %1 en la unidad %2 posteriores al %3.</source>
        <translation>There are no readings of equipment %1 in unit %2 after %3.</translation>
    </message>
    <message>
        <source>No hay lecturas del equipo %1 en la unidad %2 anteriores al %3.</source>
        <translation>There are no readings of equipment %1 in unit %2 before %3.</translation>
    </message>
    <message>
        <source>Id de equipo no valido</source>
        <translation>Invalid equipment id</translation>
    </message>
</context>
<context>
    <name>TdmModActualizaAplicacion</name>
    <message>
        <source>El motor de base de datos %1 no tiene instrucciones de actualización.</source>
        <translation>The database engine %1 has no update statements.</translation>
    </message>
    <message>
        <source>Ocurrió un error al actualizar su base de datos. No es posible continuar. <byte value="xd"/>
Error: %1</source>
        <translation>An error occurred while updating your database. It is not possible to continue. <byte value="xd"/>
Error: %1</translation>
    </message>
    <message>
        <source>Se detectó que la actualziación %1 no corresponde a la versión que se ejecuta del programa.<byte value="xd"/>
Por favor actualice QZSoftware a la versión mas reciente</source>
        <translation>The update %1 does not match the version of the program that is running.<byte value="xd"/>
Please update QZSoftware to the latest version</translation>
    </message>
    <message>
        <source>Se detectó que la actualización %1 no corresponde a las liberadas por QZSoftware</source>
        <translation>The update %1 is not one of those released by QZSoftware</translation>
    </message>
    <message>
        <source>El mes %1 del año %2 de %3 no es válido.</source>
        <translation>Month %1 of year %2 of %3 is not valid.</translation>
    </message>
    <message>
        <source>No se encontró el registro %1 de la tabla %2.</source>
        <translation>Record %1 of table %2 was not found.</translation>
    </message>
    <message>
        <source>No se pudo calcular la firma del registro %1 de la tabla %2.</source>
        <translation>The seal of record %1 of table %2 could not be computed.</translation>
    </message>
</context>
<context>
    <name>TdmSvrMtto</name>
    <message>
        <source>No hay una conexión abierta con la base de datos.</source>
        <translation>There is no open connection to the database.</translation>
    </message>
    <message>
        <source>No se puede proyectar la fecha de la lectura con un promedio de 0.</source>
        <translation>The reading date cannot be projected with an average of 0.</translation>
    </message>
</context>
<context>
    <name>TdtmModDatosCliQZComun</name>
    <message>
        <source>No se encontró el equipo o la localización %1.</source>
        <translation>The equipment or location %1 was not found.</translation>
    </message>
    <message>
        <source>No se encontró la actividad del plan %1.</source>
        <translation>The activity of plan %1 was not found.</translation>
    </message>
</context>
<context>
    <name>TdtmModDatosSvrKEBComun</name>
    <message>
        <source>&apos;%1&apos; no es un valor entero válido.</source>
        <translation>&apos;%1&apos; is not a valid integer value.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; no es un valor numérico válido.</source>
        <translation>&apos;%1&apos; is not a valid numeric value.</translation>
    </message>
    <message>
        <source>No hay una conexión abierta con la base de datos.</source>
        <translation>There is no open connection to the database.</translation>
    </message>
    <message>
        <source>No fue posible obtener la divisa predeterminada.</source>
        <translation>The default currency could not be obtained.</translation>
    </message>
    <message>
        <source>No existen folios de documentos para el almacén.</source>
        <translation>There are no document folios for the warehouse.</translation>
    </message>
    <message>
        <source>Reinicie el foliador de este tipo de documento.</source>
        <translation>Reset the folio counter of this document type.</translation>
    </message>
    <message>
        <source>El folio del documento es mayor a %1 que es el valor máximo indicado para este tipo de documento.</source>
        <translation>The document folio is greater than %1, the highest value set for this document type.</translation>
    </message>
    <message>
        <source>El folio del documento es menor a %1 que es el valor mínimo indicado para este tipo de documento.</source>
        <translation>The document folio is less than %1, the lowest value set for this document type.</translation>
    </message>
    <message>
        <source>La lista &quot;%1&quot; no es válida: se esperan números enteros separados por comas.</source>
        <translation>The list &quot;%1&quot; is not valid: integers separated by commas are expected.</translation>
    </message>
    <message>
        <source>Inventario de repuestos</source>
        <translation>Spare parts inventory</translation>
    </message>
    <message>
        <source>Vale generado automáticamente</source>
        <translation>Voucher generated automatically</translation>
    </message>
    <message>
        <source>Vale generado automáticamente y modificado manualmente</source>
        <translation>Voucher generated automatically and changed by hand</translation>
    </message>
    <message>
        <source>La operación usa una transacción propia y ya hay una abierta en la conexión; no se hizo ningún cambio.</source>
        <translation>The operation uses a transaction of its own and the connection already has one open; nothing was changed.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no es una columna de la tabla %2.</source>
        <translation>&quot;%1&quot; is not a column of table %2.</translation>
    </message>
    <message>
        <source>Se encontro un error en la liga de QZ</source>
        <translation>An error was found in the QZ link</translation>
    </message>
    <message>
        <source>(no definida)</source>
        <translation>(not defined)</translation>
    </message>
    <message>
        <source>La cantidad %1 de la parte %2 no cabe en las líneas del vale, que toman %3.</source>
        <translation>The quantity %1 of the part %2 does not fit in the lines of the voucher, which take %3.</translation>
    </message>
    <message>
        <source>El consumo %1 de la línea %2 del vale es mayor que lo que queda por consumir: %3 surtido, %4 devuelto.</source>
        <translation>The consumption %1 of line %2 of the voucher is more than what is left to consume: %3 supplied, %4 returned.</translation>
    </message>
</context>
<context>
    <name>TdtmModDatosSvrLogIN</name>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Could not connect to the database.</translation>
    </message>
    <message>
        <source>Usuario no encontrado</source>
        <translation>User not found</translation>
    </message>
    <message>
        <source>La familia no tiene usuarios.</source>
        <translation>The family has no users.</translation>
    </message>
    <message>
        <source>Debe introducir la nueva contraseña.</source>
        <translation>You must enter the new password.</translation>
    </message>
    <message>
        <source>La contraseña no puede tener más de %1 caracteres.</source>
        <translation>The password cannot be longer than %1 characters.</translation>
    </message>
</context>
<context>
    <name>TdtmModDatosSvrQZComun</name>
    <message>
        <source>en los EQUIPOS</source>
        <translation>in the EQUIPMENT</translation>
    </message>
    <message>
        <source>en las LECTURAS</source>
        <translation>in the READINGS</translation>
    </message>
    <message>
        <source>en los MANTENIMIENTOS</source>
        <translation>in the MAINTENANCE TASKS</translation>
    </message>
    <message>
        <source>en los CONSUMOS</source>
        <translation>in the CONSUMPTIONS</translation>
    </message>
    <message>
        <source>en la BITÁCORA DE MANO DE OBRA</source>
        <translation>in the LABOR LOG</translation>
    </message>
    <message>
        <source>El identificador de idioma &quot;%1&quot; no es un número entero.</source>
        <translation>The language identifier &quot;%1&quot; is not an integer.</translation>
    </message>
    <message>
        <source>CÓDIGO</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>No se encontró el mantenimiento %1.</source>
        <translation>The maintenance task %1 was not found.</translation>
    </message>
    <message>
        <source>Falta algún dato requerido. Verifique los campos marcados con el signo *.</source>
        <translation>Some required data is missing. Check the fields marked with *.</translation>
    </message>
    <message>
        <source>El código del equipo &quot;%1&quot; ya existe. Por favor, ingrese un valor distinto a los ya registrados.</source>
        <translation>The equipment code &quot;%1&quot; already exists. Please enter a value different from those already registered.</translation>
    </message>
    <message>
        <source>El identificador del equipo &quot;%1&quot; no es un número entero.</source>
        <translation>The equipment identifier &quot;%1&quot; is not an integer.</translation>
    </message>
    <message>
        <source>Falta el valor de la columna %1 de la tabla %2.</source>
        <translation>The value of column %1 of table %2 is missing.</translation>
    </message>
</context>
<context>
    <name>TdtmmodDatosSvrAsistente</name>
    <message>
        <source>Nombre de usuario o contraseña incorrectas. Favor de verificar.</source>
        <translation>Wrong user name or password. Please check.</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Gestión de mantenimiento)&quot;</source>
        <translation>&quot;QZ ver.10 (Maintenance management)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Inventario de repuestos)&quot;</source>
        <translation>&quot;QZ ver.10 (Spare parts inventory)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Control de herramientas)&quot;</source>
        <translation>&quot;QZ ver.10 (Tool control)&quot;</translation>
    </message>
    <message>
        <source>&quot;QZ ver.10 (Gestión de solicitudes)&quot;</source>
        <translation>&quot;QZ ver.10 (Request management)&quot;</translation>
    </message>
    <message>
        <source>La contraseña del esquema no puede estar vacía ni contener comillas dobles.</source>
        <translation>The schema password cannot be empty or contain double quotes.</translation>
    </message>
    <message>
        <source>No fue posible establecer la conexión con el servidor.</source>
        <translation>The connection to the server could not be made.</translation>
    </message>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Could not connect to the database.</translation>
    </message>
    <message>
        <source>La estructura de la base de datos no concuerda con una base de %1.</source>
        <translation>The structure of the database does not match a %1 database.</translation>
    </message>
</context>
<context>
    <name>TfrmModAuxRecordContrasenia</name>
    <message>
        <source>Datos para recordar la contraseña en caso de que la olvide:</source>
        <translation>Details to recall the password in case you forget it:</translation>
    </message>
    <message>
        <source>Pregunta:</source>
        <translation>Question:</translation>
    </message>
    <message>
        <source>Respuesta</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Mostrar caracteres</source>
        <translation>Show characters</translation>
    </message>
</context>
<context>
    <name>TfrmModDatos</name>
    <message>
        <source>El lector ya no es válido.</source>
        <translation>The reader is no longer valid.</translation>
    </message>
    <message>
        <source>No hay una conexión abierta con la base de datos.</source>
        <translation>There is no open connection to the database.</translation>
    </message>
    <message>
        <source>El lector no está en un registro.</source>
        <translation>The reader is not on a record.</translation>
    </message>
    <message>
        <source>No existe la columna %1.</source>
        <translation>Column %1 does not exist.</translation>
    </message>
    <message>
        <source>Falta el ajuste de la instalación %1.</source>
        <translation>The installation setting %1 is missing.</translation>
    </message>
    <message>
        <source>No existe forma de conectarse a un servidor de datos remoto en esta plataforma.</source>
        <translation>There is no way to connect to a remote data server on this platform.</translation>
    </message>
    <message>
        <source>No está disponible el controlador %1.</source>
        <translation>The driver %1 is not available.</translation>
    </message>
    <message>
        <source>La instrucción tiene %1 parámetros y se recibieron %2 valores.</source>
        <translation>The statement has %1 parameters and %2 values were received.</translation>
    </message>
    <message>
        <source>No se encontró el registro solicitado en la base de datos.</source>
        <translation>The requested record was not found in the database.</translation>
    </message>
    <message>
        <source>El valor encontrado es nulo.</source>
        <translation>The value found is null.</translation>
    </message>
    <message>
        <source>El texto no es un objeto JSON.</source>
        <translation>The text is not a JSON object.</translation>
    </message>
    <message>
        <source>El texto JSON no tiene la forma de una tabla.</source>
        <translation>The JSON text does not have the form of a table.</translation>
    </message>
    <message>
        <source>Se a tratado de iniciar una transacción antes de cerrar la última activa, para garantizar la integridad de la base de datos se cerrará el programa eliminando los registros pendientes en dicha transacción.</source>
        <translation>An attempt was made to start a transaction before closing the last active one; to guarantee the integrity of the database the program will close, discarding the pending records of that transaction.</translation>
    </message>
    <message>
        <source>Se a tratado de finalizar una transacción no asignada, para garantizar la integridad de la base de datos se cerrará el programa eliminando los registros pendientes en dicha transacción.</source>
        <translation>An attempt was made to end a transaction that was not assigned; to guarantee the integrity of the database the program will close, discarding the pending records of that transaction.</translation>
    </message>
    <message>
        <source>El valor del parámetro %1 es demasiado largo.</source>
        <translation>The value of parameter %1 is too long.</translation>
    </message>
    <message>
        <source>Tipo de columna no reconocido (%1).</source>
        <translation>Column type not recognised (%1).</translation>
    </message>
    <message>
        <source>La base de datos rechazó la instrucción sin indicar el motivo: %1</source>
        <translation>The database refused the statement without giving the reason: %1</translation>
    </message>
</context>
<context>
    <name>TfrmModDialAceptaCancela</name>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Cerrar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Ayuda</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>TfrmModDialAsistente</name>
    <message>
        <source>Anterior</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Siguiente</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Finalizar</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ayuda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Regresar</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>TfrmModErrorActualizacion</name>
    <message>
        <source>La actualización no se completó correctamente. Por favor vuelva a intentar.</source>
        <translation>The update did not complete correctly. Please try again.</translation>
    </message>
    <message>
        <source>Si el problema persiste, puede realizar la descarga manual desde el siguiente enlace en el cual encontrará las instrucciones para realizar este procedimiento:</source>
        <translation>If the problem persists, you can download it manually from the following link, where you will find the instructions for this procedure:</translation>
    </message>
</context>
<context>
    <name>TfrmModInfoAccesos</name>
    <message>
        <source>Nombre:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Descripción:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Proveedor de datos:</source>
        <translation>Data provider:</translation>
    </message>
    <message>
        <source>Nombre del servidor:</source>
        <translation>Server name:</translation>
    </message>
    <message>
        <source>Base de datos:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>Usuario:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Información del acceso</source>
        <translation>Access information</translation>
    </message>
    <message>
        <source>Datos de la conexión</source>
        <translation>Connection details</translation>
    </message>
    <message>
        <source>Último ingreso:</source>
        <translation>Last login:</translation>
    </message>
    <message>
        <source>Datos de la base de datos</source>
        <translation>Database details</translation>
    </message>
    <message>
        <source>Contraseña:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Código QR de la conexión</source>
        <translation>QR code of the connection</translation>
    </message>
    <message>
        <source>Asegúrese de que la BD esté compartida para poder tener acceso a ella de manera remota.</source>
        <translation>Make sure the database is shared so that it can be reached remotely.</translation>
    </message>
    <message>
        <source>Mostrar código QR</source>
        <translation>Show QR code</translation>
    </message>
    <message>
        <source>&amp;Probar</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>Servidor de SQL Server</source>
        <translation>SQL Server server</translation>
    </message>
    <message>
        <source>Servidor de ORACLE</source>
        <translation>ORACLE server</translation>
    </message>
    <message>
        <source>Servidor de Firebird</source>
        <translation>Firebird server</translation>
    </message>
    <message>
        <source>Servidor de MariaDB</source>
        <translation>MariaDB server</translation>
    </message>
    <message>
        <source>Servidor de MySQL</source>
        <translation>MySQL server</translation>
    </message>
    <message>
        <source>Servidor de QZcloud</source>
        <translation>QZcloud server</translation>
    </message>
    <message>
        <source>Otro no especificado.</source>
        <translation>Other, not specified.</translation>
    </message>
    <message>
        <source>Escanee este código QR desde la App QZmobile v.10 para tener acceso a la BD desde su dispositivo móvil</source>
        <translation>Scan this QR code with the QZmobile v.10 app to reach the database from your mobile device</translation>
    </message>
    <message>
        <source>Escanee este código QR desde la App QZ Solicitudes para tener acceso a la BD desde su dispositivo móvil</source>
        <translation>Scan this QR code with the QZ Requests app to reach the database from your mobile device</translation>
    </message>
    <message>
        <source>Información de la conexión.</source>
        <translation>Connection information.</translation>
    </message>
    <message>
        <source>Modificar información de la conexión.</source>
        <translation>Change connection information.</translation>
    </message>
    <message>
        <source>No fue posible modificar información de la conexión.</source>
        <translation>It was not possible to change the connection information.</translation>
    </message>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Could not connect to the database.</translation>
    </message>
    <message>
        <source>La prueba de conexión a la base de datos fue exitosa.</source>
        <translation>The database connection test was successful.</translation>
    </message>
</context>
<context>
    <name>TfrmModInformeErrores</name>
    <message>
        <source>Informe de errores:</source>
        <translation>Error report:</translation>
    </message>
    <message>
        <source>Nombre del acceso QZ ver. 9</source>
        <translation>QZ ver. 9 access name</translation>
    </message>
    <message>
        <source>Nombre del acceso QZ ver. 10</source>
        <translation>QZ ver. 10 access name</translation>
    </message>
    <message>
        <source>Detalles del error</source>
        <translation>Error details</translation>
    </message>
    <message>
        <source>Ocultar detalles</source>
        <translation>Hide details</translation>
    </message>
    <message>
        <source>Mostrar detalles</source>
        <translation>Show details</translation>
    </message>
    <message>
        <source>No hay bitácora para esta base de datos.</source>
        <translation>There is no log for this database.</translation>
    </message>
</context>
<context>
    <name>TfrmModLicenciaV2</name>
    <message>
        <source>Hacer caso omiso y continuar</source>
        <translation>Ignore and continue</translation>
    </message>
    <message>
        <source>Salir</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Puede continuar trabajando con esta base de datos, pero no podemos garantizar el correcto funcionamiento del sistema.</source>
        <translation>You can go on working with this database, but we cannot guarantee that the system will work correctly.</translation>
    </message>
    <message>
        <source>Existe un problema con la base de datos seleccionada.</source>
        <translation>There is a problem with the selected database.</translation>
    </message>
    <message>
        <source>La base de datos contiene información que no fue registrada utilizando los módulos de captura del QZ. Esto pudo haber sucedido manipulando la base datos directamente o mediante la captura de datos con un proceso ajeno al QZ.</source>
        <translation>The database holds information that was not entered through the QZ entry modules. This may have happened by handling the database directly or by entering data with a process outside QZ.</translation>
    </message>
    <message>
        <source>Migrar solo catálogos</source>
        <translation>Migrate catalogues only</translation>
    </message>
    <message>
        <source>Omitir base de datos</source>
        <translation>Skip database</translation>
    </message>
    <message>
        <source>departamento de soporte técnico</source>
        <translation>technical support department</translation>
    </message>
    <message>
        <source>Si lo desea puede migrar solo los catálogos a QZ10 y recuperar su garantía. Para solucionar este inconveniente, favor de ponerse en contacto con nuestro %1 quien le podrá dar mayor información al respecto y ofrecerle alternativas de solución.</source>
        <translation>If you wish, you can migrate only the catalogues to QZ10 and recover your warranty. To solve this problem, please contact our %1, who can give you more information and offer you other solutions.</translation>
    </message>
</context>
<context>
    <name>TfrmModLogInMetro</name>
    <message>
        <source>Fecha de trabajo:</source>
        <translation>Work date:</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Gestión de mantenimiento)</source>
        <translation>QZ ver. 10 (Maintenance management)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Inventario de repuestos)</source>
        <translation>QZ ver. 10 (Spare parts inventory)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Control de solicitudes)</source>
        <translation>QZ ver. 10 (Request control)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Control de herramientas)</source>
        <translation>QZ ver. 10 (Tool control)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Reporte de solicitudes)</source>
        <translation>QZ ver. 10 (Request reporting)</translation>
    </message>
    <message>
        <source>Acceso a bases de datos.</source>
        <translation>Database access.</translation>
    </message>
    <message>
        <source>Agregar</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Iniciar utilizando una base de datos de ejemplos</source>
        <translation>Start with a sample database</translation>
    </message>
    <message>
        <source>Iniciar utilizando mis bases de datos</source>
        <translation>Start with my databases</translation>
    </message>
    <message>
        <source>Iniciar siempre usando esta opción.</source>
        <translation>Always start with this option.</translation>
    </message>
    <message>
        <source>Crear una base de datos o conexión nueva</source>
        <translation>Create a new database or connection</translation>
    </message>
    <message>
        <source>Migrar bases de datos del QZ ver. 9</source>
        <translation>Migrate QZ ver. 9 databases</translation>
    </message>
    <message>
        <source>Mantenimiento</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Inventario</source>
        <translation>Inventory</translation>
    </message>
    <message>
        <source>Herramientas</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Solicitudes</source>
        <translation>Requests</translation>
    </message>
    <message>
        <source>Crear nueva base de datos en este equipo. (Firebird)</source>
        <translation>Create a new database on this computer. (Firebird)</translation>
    </message>
    <message>
        <source>Crear nueva base de datos proporcionando los datos de conexión del servidor destino. (QZcloud, Firebird, SQL Server, Oracle, MySQL o MariaDB)</source>
        <translation>Create a new database by giving the connection details of the target server. (QZcloud, Firebird, SQL Server, Oracle, MySQL or MariaDB)</translation>
    </message>
    <message>
        <source>Crear conexión a una base de datos existente del QZ ver. 10.</source>
        <translation>Create a connection to an existing QZ ver. 10 database.</translation>
    </message>
    <message>
        <source>Más opciones</source>
        <translation>More options</translation>
    </message>
    <message>
        <source>Regresar</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>No existe ningún acceso a una base de datos. Oprima el botón Agregar para crear una base de datos o conexión nueva.<byte value="xd"/>
<byte value="xd"/>
Si lo que desea es migrar una base de datos existente, regrese y seleccione la opción &quot;Migrar bases de datos del QZ ver. 9&quot;.</source>
        <translation>There is no database access. Press the Add button to create a new database or connection.<byte value="xd"/>
<byte value="xd"/>
If you want to migrate an existing database, go back and choose the option &quot;Migrate QZ ver. 9 databases&quot;.</translation>
    </message>
    <message>
        <source>No existe ningún acceso a una base de datos de ejemplos. Oprima el botón Agregar para crear una base de datos o conexión nueva.</source>
        <translation>There is no sample database access. Press the Add button to create a new database or connection.</translation>
    </message>
    <message>
        <source>La fecha de trabajo no puede ser menor a %1.</source>
        <translation>The work date cannot be earlier than %1.</translation>
    </message>
    <message>
        <source>(ninguno registrado)</source>
        <translation>(none registered)</translation>
    </message>
    <message>
        <source>No existe ningún usuario para acceder a la base de datos.</source>
        <translation>There is no user to enter the database.</translation>
    </message>
    <message>
        <source>No se ha podido realizar la conexión a la base de datos.</source>
        <translation>Could not connect to the database.</translation>
    </message>
    <message>
        <source>&amp;Eliminar</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Modificar</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>Co&amp;nsultar</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Probar conexión</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <source>¿Eliminar el acceso seleccionado?</source>
        <translation>Delete the selected access?</translation>
    </message>
    <message>
        <source>¿Confirma que desea eliminar el acceso a la base de datos &quot;%1&quot;?</source>
        <translation>Do you confirm that you want to delete the access to the database &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>No fue posible eliminar el acceso a la base de datos &quot;%1&quot;.</source>
        <translation>It was not possible to delete the access to the database &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>La prueba de conexión a la base de datos fue exitosa.</source>
        <translation>The database connection test was successful.</translation>
    </message>
    <message>
        <source>-- No existen bases de datos de ejemplo --</source>
        <translation>-- There are no sample databases --</translation>
    </message>
    <message>
        <source>Nombre de la base de datos para inventario de repuestos:</source>
        <translation>Name of the spare parts inventory database:</translation>
    </message>
    <message>
        <source>Nombre de la base de datos para control de herramientas:</source>
        <translation>Name of the tool control database:</translation>
    </message>
    <message>
        <source>Nombre de la base de datos para gestión de mantenimiento:</source>
        <translation>Name of the maintenance management database:</translation>
    </message>
    <message>
        <source>Descargar base de datos de ejemplo</source>
        <translation>Download a sample database</translation>
    </message>
    <message>
        <source>Usuar base de datos de ejemplo existente en su equipo</source>
        <translation>Use a sample database that is on your computer</translation>
    </message>
    <message>
        <source>Seleccione una bade de datos en su equipo</source>
        <translation>Select a database on your computer</translation>
    </message>
    <message>
        <source>Elimirar</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Nombre de la conexión: *</source>
        <translation>Connection name: *</translation>
    </message>
    <message>
        <source>Descripción:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Nombre de la base de datos:</source>
        <translation>Database name:</translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta %1 en su equipo. Cree la carpeta de forma manual.</source>
        <translation>The folder %1 could not be created on your computer. Create the folder by hand.</translation>
    </message>
    <message>
        <source>Existe en su equipo una base de datos de ejemplos con el nombre de %1.</source>
        <translation>There is a sample database named %1 on your computer.</translation>
    </message>
    <message>
        <source>Descargando %1...</source>
        <translation>Downloading %1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>El archivo seleccionado no tiene base de datos para el módulo de gestión de mantenimiento</source>
        <translation>The selected file has no database for the maintenance management module</translation>
    </message>
    <message>
        <source>El archivo seleccionado no tiene base de datos para el módulo de inventario de repuestos</source>
        <translation>The selected file has no database for the spare parts inventory module</translation>
    </message>
    <message>
        <source>El archivo seleccionado no tiene base de datos para el módulo de conteol de herramientas</source>
        <translation>The selected file has no database for the tool control module</translation>
    </message>
    <message>
        <source>Presióne el botón finalizar para iniciar la creación<byte value="xd"/>
y carga de la(s) base(s) de datos de ejemplo</source>
        <translation>Press the Finish button to start creating<byte value="xd"/>
and loading the sample database(s)</translation>
    </message>
    <message>
        <source>El archivo seleccionado no es un paquete válido de bases de datos de ejemplo.</source>
        <translation>The selected file is not a valid package of sample databases.</translation>
    </message>
    <message>
        <source>La base de datos %1 no se púdo descargar, revise la configuración de su red e intente nuevamente.</source>
        <translation>The database %1 could not be downloaded; check your network settings and try again.</translation>
    </message>
    <message>
        <source>No se encontró la biblioteca %1.</source>
        <translation>The library %1 was not found.</translation>
    </message>
    <message>
        <source>No fue posible cargar la biblioteca %1: %2</source>
        <translation>It was not possible to load the library %1: %2</translation>
    </message>
    <message>
        <source>Herramienta para migrar recursos asociados de QZ ver. 9 a QZ ver. 10</source>
        <translation>Tool to migrate associated resources from QZ ver. 9 to QZ ver. 10</translation>
    </message>
    <message>
        <source>Solo puede utilizar letras, números o &quot;_&quot;, &quot;\&quot; y &quot;-&quot; para este campo.</source>
        <translation>Only letters, numbers or &quot;_&quot;, &quot;\&quot; and &quot;-&quot; can be used in this field.</translation>
    </message>
    <message>
        <source>Debe ingresar los datos requeridos para poder continuar</source>
        <translation>You must enter the required data to continue</translation>
    </message>
    <message>
        <source>Ya existe una base de datos con el nombre &quot;%1&quot;. Ingrese otro nombre</source>
        <translation>A database named &quot;%1&quot; already exists. Enter another name</translation>
    </message>
    <message>
        <source>Ya existe una base de datos con el nombre &quot;%1&quot;. Utilice la opción avanzada para cambiar el nombre de la base de datos destino.</source>
        <translation>A database named &quot;%1&quot; already exists. Use the advanced option to change the name of the target database.</translation>
    </message>
    <message>
        <source>Se omitió la migración de la base de datos ya que no cuenta con garantía debido a que contiene información que no fue registrada utilizando los módulos de captura del QZ.</source>
        <translation>The migration of the database was skipped: it has no warranty because it holds information that was not entered through the QZ entry modules.</translation>
    </message>
    <message>
        <source>Paso 3 de 5: Inicio de la migración de los datos.</source>
        <translation>Step 3 of 5: Start of the data migration.</translation>
    </message>
    <message>
        <source>Migrando solo catálogos</source>
        <translation>Migrating catalogues only</translation>
    </message>
    <message>
        <source>Paso 4 de 5: Terminó con éxito la migración de los datos.</source>
        <translation>Step 4 of 5: The data migration ended successfully.</translation>
    </message>
    <message>
        <source>Paso 5 de 5: Liga de conexión creada.</source>
        <translation>Step 5 of 5: Connection link created.</translation>
    </message>
    <message>
        <source>Por favor, indique la ruta de instalación del QZ ver. 9 </source>
        <translation>Please give the QZ ver. 9 installation path </translation>
    </message>
    <message>
        <source>No recuerdo la ruta de instalación del QZ ver. 9. Ubicar por mí.</source>
        <translation>I do not remember the QZ ver. 9 installation path. Find it for me.</translation>
    </message>
    <message>
        <source>Ubica el QZ9 en el disco duro</source>
        <translation>Find QZ9 on the hard disk</translation>
    </message>
    <message>
        <source>Seleccione la ruta donde se encuentra su base de solicitudes</source>
        <translation>Select the path where your requests database is</translation>
    </message>
    <message>
        <source>Carpeta donde se encuentra  la base de datos de solicitudes (Requests.mdb)</source>
        <translation>Folder where the requests database is (Requests.mdb)</translation>
    </message>
    <message>
        <source>Migración de base de datos</source>
        <translation>Database migration</translation>
    </message>
    <message>
        <source>Migrar base de datos de QZ ver. 9 (Access) a QZ ver. 10 (Firebird) en este equipo.</source>
        <translation>Migrate a QZ ver. 9 database (Access) to QZ ver. 10 (Firebird) on this computer.</translation>
    </message>
    <message>
        <source>Migrar base de datos de QZ ver. 9 (Access, SQL Server u Oracle) al mismo u otro motor de base de datos proporcionando los datos de conexión del servidor destino.</source>
        <translation>Migrate a QZ ver. 9 database (Access, SQL Server or Oracle) to the same or another database engine by giving the connection details of the target server.</translation>
    </message>
    <message>
        <source>Seleccione las bases de datos que desea migrar</source>
        <translation>Select the databases you want to migrate</translation>
    </message>
    <message>
        <source>Información de las bases de datos destino (versión 10)</source>
        <translation>Information of the target databases (version 10)</translation>
    </message>
    <message>
        <source>Ingrese el nombre para la conexión a la base de datos</source>
        <translation>Enter the name of the database connection</translation>
    </message>
    <message>
        <source>Nombre de la conexión</source>
        <translation>Connection name</translation>
    </message>
    <message>
        <source>Breve descripción</source>
        <translation>Short description</translation>
    </message>
    <message>
        <source>Seleccione un motor de base de datos</source>
        <translation>Select a database engine</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Progreso de la migración</source>
        <translation>Migration progress</translation>
    </message>
    <message>
        <source>Ingrese el nombre del servidor de base de datos</source>
        <translation>Enter the name of the database server</translation>
    </message>
    <message>
        <source>Servidor</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Ingrese un nombre válido para la base de datos</source>
        <translation>Enter a valid name for the database</translation>
    </message>
    <message>
        <source>Base de datos</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Ingrese el usuario de la base de datos</source>
        <translation>Enter the database user</translation>
    </message>
    <message>
        <source>Usuario</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Contraseña</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Contraseña del esquema</source>
        <translation>Schema password</translation>
    </message>
    <message>
        <source>Mi base de datos se encuentra en un alojamiento web y ya fue creada desde el administrador de dicho servicio.</source>
        <translation>My database is at a web hosting service and was already created from that service&apos;s control panel.</translation>
    </message>
    <message>
        <source>Ingrese un valor</source>
        <translation>Enter a value</translation>
    </message>
    <message>
        <source>Base de QZ9 sin garantia</source>
        <translation>QZ9 database without warranty</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>No se encontraron accesos de QZ ver. 9 en la carpeta %1.</source>
        <translation>No QZ ver. 9 accesses were found in the folder %1.</translation>
    </message>
    <message>
        <source>Ruta de instalación del QZ ver. 9</source>
        <translation>QZ ver. 9 installation path</translation>
    </message>
    <message>
        <source>No es una ruta válida de QZ9</source>
        <translation>It is not a valid QZ9 path</translation>
    </message>
    <message>
        <source>Carpeta de la base de solicitudes</source>
        <translation>Folder of the requests database</translation>
    </message>
    <message>
        <source>No es una ruta válida de solicitudes</source>
        <translation>It is not a valid requests path</translation>
    </message>
    <message>
        <source>No fue posible ubicar la instalación del QZ9. <byte value="xd"/>
Intente buscarla por su cuenta.</source>
        <translation>The QZ9 installation could not be found. <byte value="xd"/>
Try to find it yourself.</translation>
    </message>
    <message>
        <source>Debe indicar la ruta de instalación de QZ ver. 9 para continuar</source>
        <translation>You must give the QZ ver. 9 installation path to continue</translation>
    </message>
    <message>
        <source>Debe especificar una ruta válida a la base de solicitudes que desea migrar.</source>
        <translation>You must give a valid path to the requests database you want to migrate.</translation>
    </message>
    <message>
        <source>No es posible continuar con la opción simplificada.</source>
        <translation>It is not possible to continue with the simplified option.</translation>
    </message>
    <message>
        <source>Debe seleccionar al menos una base de QZ9 para migrar</source>
        <translation>You must select at least one QZ9 database to migrate</translation>
    </message>
    <message>
        <source>Seleccione el tipo de base de datos que desea crear</source>
        <translation>Select the type of database you want to create</translation>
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
        <translation>Server name:</translation>
    </message>
    <message>
        <source>Usuario: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Contraseña: </source>
        <translation>Password: </translation>
    </message>
    <message>
        <source>Contraseña del esquema:</source>
        <translation>Schema password:</translation>
    </message>
    <message>
        <source>Confirme la contraseña:</source>
        <translation>Confirm the password:</translation>
    </message>
    <message>
        <source>Seleccionar la casilla si (y solo si) la base de datos ya fue creada previamente por un administrador y se encuentra alojada en algún sitio web, por lo que se desea crear únicamente la estructura necesaria de tablas en dicha base de datos.</source>
        <translation>Check this box if (and only if) the database was already created by an administrator and is hosted on a web site, so that only the required table structure is to be created in it.</translation>
    </message>
    <message>
        <source>Usuario: *</source>
        <translation>User: *</translation>
    </message>
    <message>
        <source>Contraseña: *</source>
        <translation>Password: *</translation>
    </message>
    <message>
        <source>Confirme la contraseña: *</source>
        <translation>Confirm the password: *</translation>
    </message>
    <message>
        <source>Recordar contraseña</source>
        <translation>Remember password</translation>
    </message>
    <message>
        <source>Datos de la conexión a la base de datos</source>
        <translation>Database connection details</translation>
    </message>
    <message>
        <source>Crear base de datos en el equipo local: %1</source>
        <translation>Create the database on the local computer: %1</translation>
    </message>
    <message>
        <source>Seleccione el tipo de base de datos a la que desea tener acceso</source>
        <translation>Select the type of database you want to reach</translation>
    </message>
    <message>
        <source>Datos para conectarse al servidor de %1</source>
        <translation>Details to connect to the %1 server</translation>
    </message>
    <message>
        <source>Los textos de la contreseña no coinciden.</source>
        <translation>The password texts do not match.</translation>
    </message>
    <message>
        <source>Falta algún dato requerido. Verifique los campos marcados con el signo *.</source>
        <translation>Some required data is missing. Check the fields marked with *.</translation>
    </message>
    <message>
        <source>Escriba la información para iniciar sesión con el servidor:</source>
        <translation>Type the information to log in to the server:</translation>
    </message>
    <message>
        <source>SID del servicio:</source>
        <translation>Service SID:</translation>
    </message>
    <message>
        <source>Debe introducir un nombre de servidor para avanzar.</source>
        <translation>You must enter a server name to go on.</translation>
    </message>
    <message>
        <source>Debe introducir un usuario para avanzar.</source>
        <translation>You must enter a user to go on.</translation>
    </message>
    <message>
        <source>Debe introducir una contraseña para avanzar.</source>
        <translation>You must enter a password to go on.</translation>
    </message>
    <message>
        <source>Debe introducir el nombre de la base de datos para avanzar.</source>
        <translation>You must enter the database name to go on.</translation>
    </message>
    <message>
        <source>Paso 1 de 5: Creando estructura de la base de datos destino.</source>
        <translation>Step 1 of 5: Creating the structure of the target database.</translation>
    </message>
    <message>
        <source>Paso 2 de 5: Terminó con éxito la creación de la estructura de la base de datos destino.</source>
        <translation>Step 2 of 5: The structure of the target database was created successfully.</translation>
    </message>
    <message>
        <source>QZ versión 10</source>
        <translation>QZ version 10</translation>
    </message>
    <message>
        <source>Para utilizar la opción simplificada se requiere tener Firebird instalado y ejecutándose en este equipo.</source>
        <translation>The simplified option needs Firebird installed and running on this computer.</translation>
    </message>
    <message>
        <source>QZ no pudo encontrar Firebird en este equipo. ¿Desea instalar la versión de Firebird incluida con el QZ?</source>
        <translation>QZ could not find Firebird on this computer. Do you want to install the Firebird version included with QZ?</translation>
    </message>
    <message>
        <source>Debe tener en cuenta que si ya tiene un servidor de Firebird instalado en su red local NO ES RECOMENDABLE instalar Firebird en este equipo, en cuyo caso recomendamos utilizar la Opción Avanzada para crear una nueva base de datos en su servidor de Firebird existente. Contacte a su departamento de sistemas para obtener más información al respecto.</source>
        <translation>Bear in mind that if you already have a Firebird server installed on your local network, installing Firebird on this computer IS NOT ADVISABLE; in that case we recommend the Advanced Option to create a new database on your existing Firebird server. Contact your IT department for more information.</translation>
    </message>
    <message>
        <source>QZ no pudo determinar si Firebird está instalado en este equipo. ¿Desea instalar la versión de Firebird incluida con el QZ?</source>
        <translation>QZ could not tell whether Firebird is installed on this computer. Do you want to install the Firebird version included with QZ?</translation>
    </message>
    <message>
        <source>Debe tener en cuenta que si ya tiene un servidor de Firebird instalado en su red local o en este equipo, NO ES RECOMENDABLE  intentar instalar Firebird nuevamente. En estos casos recomendamos utilizar la Opción Avanzada para crear una nueva base de datos en su servidor de Firebird existente. Contacte a su departamento de sistemas para obtener más información al respecto.</source>
        <translation>Bear in mind that if you already have a Firebird server installed on your local network or on this computer, trying to install Firebird again IS NOT ADVISABLE. In those cases we recommend the Advanced Option to create a new database on your existing Firebird server. Contact your IT department for more information.</translation>
    </message>
    <message>
        <source>QZ detectó que Firebird no se está ejecutando en este equipo.</source>
        <translation>QZ found that Firebird is not running on this computer.</translation>
    </message>
    <message>
        <source>Para utilizar la opción simplificada se requiere tener Firebird instalado y ejecutándose en este equipo. Contacte a su departamento de sistemas para obtener más información al respecto.</source>
        <translation>The simplified option needs Firebird installed and running on this computer. Contact your IT department for more information.</translation>
    </message>
    <message>
        <source>QZ no pudo conectarse al servidor de Firebird en este equipo.</source>
        <translation>QZ could not connect to the Firebird server on this computer.</translation>
    </message>
    <message>
        <source>Le recomendamos utilizar la Opción Avanzada.</source>
        <translation>We recommend the Advanced Option.</translation>
    </message>
    <message>
        <source>El servidor de Firebird instalado en este equipo no fue instalado por el QZ  o el usuario administrador y/o contraseña fueron modificados. En este caso recomendamos utilizar la Opción Avanzada. Contacte a su departamento de sistemas para obtener más información al respecto.</source>
        <translation>The Firebird server on this computer was not installed by QZ, or its administrator user and/or password were changed. In this case we recommend the Advanced Option. Contact your IT department for more information.</translation>
    </message>
    <message>
        <source>No se encontró el instalador de firebird incluido con el QZ.</source>
        <translation>The Firebird installer included with QZ was not found.</translation>
    </message>
    <message>
        <source>Anote y guarde esta información para futuras referencias.<byte value="xd"/>
     Usuario de Firebird: SYSDBA<byte value="xd"/>
     Contraseña de Firebird: %1<byte value="xd"/>
Esta información será necesaria si desea conectarse desde otro equipo a las bases de Firebird alojadas localmente.<byte value="xd"/>
Presione “Aceptar” para continuar.</source>
        <translation>Write down and keep this information for future reference.<byte value="xd"/>
     Firebird user: SYSDBA<byte value="xd"/>
     Firebird password: %1<byte value="xd"/>
You will need it to connect from another computer to the Firebird databases kept on this one.<byte value="xd"/>
Press “OK” to continue.</translation>
    </message>
    <message>
        <source>El filtro &quot;%1&quot; no es válido.</source>
        <translation>The filter &quot;%1&quot; is not valid.</translation>
    </message>
    <message>
        <source>Base de datos (versión 9)</source>
        <translation>Database (version 9)</translation>
    </message>
    <message>
        <source>Descripción</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Fecha migración</source>
        <translation>Migration date</translation>
    </message>
    <message>
        <source>%L1 de %L2</source>
        <translation>%L1 of %L2</translation>
    </message>
    <message>
        <source>No fue posible agregar el acceso &quot;%1&quot; a la lista de accesos.</source>
        <translation>The access &quot;%1&quot; could not be added to the list of accesses.</translation>
    </message>
    <message>
        <source>Se eliminaron las tablas creadas en la base de datos &quot;%1&quot;.</source>
        <translation>The tables created in the database &quot;%1&quot; were removed.</translation>
    </message>
    <message>
        <source>Se eliminó la base de datos creada &quot;%1&quot;.</source>
        <translation>The database created, &quot;%1&quot;, was removed.</translation>
    </message>
    <message>
        <source>La base de datos &quot;%1&quot; quedó creada en el servidor &quot;%2&quot; y no pudo eliminarse: %3</source>
        <translation>The database &quot;%1&quot; remains on the server &quot;%2&quot; and could not be removed: %3</translation>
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
        <translation>Access denied<byte value="xd"/>
<byte value="xd"/>
The user %1 has an active session in the database %2 from the computer %3 with IP address: %4.<byte value="xd"/>
<byte value="xd"/>
To unlock this user you have 2 options:<byte value="xd"/>
 1. Only if you are the system administrator, open the program &quot;Database and user manager&quot;, select this database and click the option to unlock the database.<byte value="xd"/>
 2. Go to the computer with the IP address: %5 and close QZ there, so that the user is unlocked and can be used from this computer.<byte value="xd"/>
<byte value="xd"/>
If you work with QZ on a network with a single user, we recommend registering the users of the system so that access to the database is not refused when the same user is already connected.</translation>
    </message>
    <message>
        <source>Base seleccionada: </source>
        <translation>Selected database: </translation>
    </message>
    <message>
        <source>Fecha de trabajo:</source>
        <translation>Work date:</translation>
    </message>
    <message>
        <source>Usuario:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Contraseña:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Olvidé mi contraseña.</source>
        <translation>I forgot my password.</translation>
    </message>
    <message>
        <source>¿Nuevo en el administrador de solicitudes de QZ versión 10?</source>
        <translation>New to the QZ version 10 request manager?</translation>
    </message>
    <message>
        <source>*Agregue nuevos usuarios utilizando el administrador de bases y usuarios de QZ10.</source>
        <translation>*Add new users with the QZ10 database and user manager.</translation>
    </message>
    <message>
        <source>* Esta nueva versión del administrador de solicitudes ahora le permite manejar empresas y departamentos. Agregue empresas y departamentos utilizando el administrador de bases y usuarios.</source>
        <translation>* This new version of the request manager lets you handle companies and departments. Add companies and departments with the database and user manager.</translation>
    </message>
    <message>
        <source>No volver a mostrar</source>
        <translation>Do not show again</translation>
    </message>
    <message>
        <source>Debe introducir un usuario y contraseña para continuar.</source>
        <translation>You must enter a user and password to continue.</translation>
    </message>
    <message>
        <source>Usuario o contraseña incorrectos.</source>
        <translation>Wrong user or password.</translation>
    </message>
    <message>
        <source>El usuario %1 se encuentra asignado a un almacén dado de baja (eliminado).<byte value="xd"/>
Desde el administrador de bases y usuarios asigne un almacén activo al usuario para poder ingresar al sistema</source>
        <translation>The user %1 is assigned to a warehouse that was retired (deleted).<byte value="xd"/>
Assign an active warehouse to the user from the database and user manager to log in to the system</translation>
    </message>
    <message>
        <source>Usuario no válido</source>
        <translation>Invalid user</translation>
    </message>
    <message>
        <source>Recuperar contraseña</source>
        <translation>Recover password</translation>
    </message>
</context>
<context>
    <name>TfrmModMsgActObligatoria</name>
    <message>
        <source>Información...</source>
        <translation>Information...</translation>
    </message>
    <message>
        <source>La base de datos que seleccionó ha sido abierta previamente desde otra estación de trabajo con una versión más reciente.<byte value="xd"/>
Debe descargar y/o instalar la última versión del QZ para poder acceder a esta base de datos.</source>
        <translation>The database you selected was already opened from another workstation with a newer version.<byte value="xd"/>
You must download and/or install the latest version of QZ to open this database.</translation>
    </message>
    <message>
        <source>Para descargar la versión más reciente entre a la siguiente liga: </source>
        <translation>To download the latest version go to the following link: </translation>
    </message>
</context>
<context>
    <name>TfrmModMsgMigraRec</name>
    <message>
        <source>Información importante</source>
        <translation>Important information</translation>
    </message>
    <message>
        <source>Las bases de datos de mantenimiento e inventario de QZ ver. 9 que están ligadas no pueden migrarse ligadas, por lo que se pierde la asociación de los repuestos a las actividades de mantenimiento de los equipos.

Después de migrar ambas bases de datos y ligarlas nuevamente, la herramienta &quot;Migrar recursos asociados de QZ ver. 9 a QZ ver. 10&quot; (menú de inicio, carpeta &quot;QZSoftware&quot;, subcarpeta &quot;Utilerías&quot;) recupera esas asociaciones.

La herramienta trabaja con las rutas de los equipos y las claves de los repuestos, por lo que conviene utilizarla inmediatamente después de migrar y volver a ligar las bases de datos. Le pedirá la base de datos de QZ ver. 9 con los repuestos asignados y la base de datos de QZ ver. 10 con su base de datos de inventario ligada, todas disponibles.</source>
        <translation>Linked QZ ver. 9 maintenance and inventory databases cannot be migrated linked, so the assignment of spare parts to the maintenance activities of the equipment is lost.

After both databases are migrated and linked again, the tool &quot;Migrar recursos asociados de QZ ver. 9 a QZ ver. 10&quot; (start menu, folder &quot;QZSoftware&quot;, subfolder &quot;Utilerías&quot;) restores those assignments.

The tool works with the equipment paths and the spare part codes, so it is best used right after migrating and linking the databases again. It will ask for the QZ ver. 9 database with the assigned spare parts and the QZ ver. 10 database with its linked inventory database, all of them available.</translation>
    </message>
</context>
<context>
    <name>TfrmModRecordarPass</name>
    <message>
        <source>Validar respuesta</source>
        <translation>Check answer</translation>
    </message>
    <message>
        <source>Nueva contraseña:</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>Confirme la contraseña:</source>
        <translation>Confirm the password:</translation>
    </message>
    <message>
        <source>Cambiar contraseña</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>No se estableció una pregunta para recordar la contraseña.</source>
        <translation>No question was set to recall the password.</translation>
    </message>
    <message>
        <source>La respuesta es incorrecta</source>
        <translation>The answer is wrong</translation>
    </message>
    <message>
        <source>Las contraseñas no coinciden.</source>
        <translation>The passwords do not match.</translation>
    </message>
    <message>
        <source>La contraseña se cambió correctamente.</source>
        <translation>The password was changed successfully.</translation>
    </message>
</context>
<context>
    <name>TfrmModServicioPrincipal</name>
    <message>
        <source>Procesar conexiones externas de la base de QZ</source>
        <translation>Process external connections of the QZ database</translation>
    </message>
    <message>
        <source>Nombre del acceso</source>
        <translation>Access name</translation>
    </message>
    <message>
        <source>Base de datos</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Servidor</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Procesar base de QZ</source>
        <translation>Process QZ database</translation>
    </message>
    <message>
        <source>No procesar base de QZ</source>
        <translation>Do not process QZ database</translation>
    </message>
    <message>
        <source>Servicio de actualización automática de fuentes externas del QZ</source>
        <translation>QZ automatic update service of external sources</translation>
    </message>
    <message>
        <source>Iniciar el servicio</source>
        <translation>Start the service</translation>
    </message>
    <message>
        <source>Detener el servicio</source>
        <translation>Stop the service</translation>
    </message>
    <message>
        <source>Conexiones de QZ disponibles:</source>
        <translation>Available QZ connections:</translation>
    </message>
    <message>
        <source>Actualizar automáticamente</source>
        <translation>Update automatically</translation>
    </message>
    <message>
        <source>Eliminar conexión con QZ</source>
        <translation>Delete connection to QZ</translation>
    </message>
    <message>
        <source>Agregar conexión con QZ</source>
        <translation>Add connection to QZ</translation>
    </message>
    <message>
        <source>Log de eventos:</source>
        <translation>Event log:</translation>
    </message>
    <message>
        <source>* El log de eventos se limpia cada 24 hrs.</source>
        <translation>* The event log is cleared every 24 hrs.</translation>
    </message>
    <message>
        <source>Iniciar el servicio automáticamente al iniciar windows</source>
        <translation>Start the service automatically when Windows starts</translation>
    </message>
    <message>
        <source>Actualización automática de fuentes externas de QZ</source>
        <translation>QZ automatic update of external sources</translation>
    </message>
    <message>
        <source>- Error: %1</source>
        <translation>- Error: %1</translation>
    </message>
    <message>
        <source>La actualización no se completó correctamente. Por favor vuelva a intentar.</source>
        <translation>The update did not complete correctly. Please try again.</translation>
    </message>
    <message>
        <source>Nueva versión disponible</source>
        <translation>New version available</translation>
    </message>
    <message>
        <source>¿Desea actualizar ahora?</source>
        <translation>Do you want to update now?</translation>
    </message>
    <message>
        <source>Para asegurar el correcto funcionamiento de su suite de programas de QZ debe tener la última versión disponible del sistema.</source>
        <translation>To make sure your QZ program suite works correctly you must have the latest available version of the system.</translation>
    </message>
    <message>
        <source>* Abre conexiones de QZ disponibles. (%1)</source>
        <translation>* Opens available QZ connections. (%1)</translation>
    </message>
    <message>
        <source>*    OK</source>
        <translation>*    OK</translation>
    </message>
    <message>
        <source>* Procesando conexiones de QZ disponibles. (%1)</source>
        <translation>* Processing available QZ connections. (%1)</translation>
    </message>
    <message>
        <source>*    Error: %1</source>
        <translation>*    Error: %1</translation>
    </message>
    <message>
        <source>* El servicio se detuvo porque cambiaron las conexiones de QZ: presione &quot;Iniciar el servicio&quot; para reanudarlo.</source>
        <translation>* The service stopped because the QZ connections changed: press &quot;Start the service&quot; to resume it.</translation>
    </message>
    <message>
        <source>¿Eliminar el acceso seleccionado?</source>
        <translation>Delete the selected access?</translation>
    </message>
    <message>
        <source>¿Confirma que desea eliminar el acceso a la base de datos &quot;%1&quot;?</source>
        <translation>Do you confirm that you want to delete the access to the database &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>No fue posible eliminar el acceso a la base de datos &quot;%1&quot;.</source>
        <translation>It was not possible to delete the access to the database &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>- Error: No se pudo abrir el asistente de conexiones de QZ: %1</source>
        <translation>- Error: The QZ connection wizard could not be opened: %1</translation>
    </message>
</context>
<context>
    <name>grDialAdvMessage</name>
    <message>
        <source>&amp;Sí</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Reintentar</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>C&amp;errar</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Ocultar</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Ver más...</source>
        <translation>See more...</translation>
    </message>
    <message>
        <source>Advertencia</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Información</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Mensaje fuera del hilo principal, no se muestra: %1</source>
        <translation>Message outside the main thread, not shown: %1</translation>
    </message>
    <message>
        <source>Pregunta fuera del hilo principal, no se muestra: %1</source>
        <translation>Question outside the main thread, not shown: %1</translation>
    </message>
    <message>
        <source>Progreso fuera del hilo principal, no se muestra: %1</source>
        <translation>Progress outside the main thread, not shown: %1</translation>
    </message>
    <message>
        <source>Sin interfaz gráfica para el progreso: %1</source>
        <translation>No graphical interface for the progress: %1</translation>
    </message>
</context>
<context>
    <name>grFuncGral</name>
    <message>
        <source>No se asignó ayuda al módulo &quot;%1&quot;</source>
        <translation>No help was assigned to the module &quot;%1&quot;</translation>
    </message>
    <message>
        <source>El módulo &quot;%1&quot; no está dado de alta en la ayuda. Consulte con el administrador para ligar a la ayuda</source>
        <translation>The module &quot;%1&quot; is not registered in the help. Ask the administrator to link it to the help</translation>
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
        <translation>A thumbnail for faster viewing could not be created; the original picture will still be available.</translation>
    </message>
</context>
<context>
    <name>grFuncLogin</name>
    <message>
        <source>%1 no tiene la función AgregarAcceso.</source>
        <translation>%1 does not have the function AgregarAcceso.</translation>
    </message>
    <message>
        <source>Error desconocido al agregar el acceso.</source>
        <translation>Unknown error while adding the access.</translation>
    </message>
</context>
<context>
    <name>grFuncSQL</name>
    <message>
        <source>No se puede crear una instrucción para agregar registros sin especificar los campos de la tabla.</source>
        <translation>A statement to add records cannot be built without the fields of the table.</translation>
    </message>
    <message>
        <source>Falta el valor de la columna %1.</source>
        <translation>The value of column %1 is missing.</translation>
    </message>
    <message>
        <source>El valor de la columna %1 no es un número: %2</source>
        <translation>The value of column %1 is not a number: %2</translation>
    </message>
    <message>
        <source>El tipo de dato de la columna %1 no se puede escribir en la instrucción.</source>
        <translation>The data type of column %1 cannot be written into the statement.</translation>
    </message>
</context>
<context>
    <name>grIdioma</name>
    <message>
        <source>No se pudo leer o escribir el idioma en %1.</source>
        <translation>The language could not be read or written in %1.</translation>
    </message>
</context>
<context>
    <name>grStyle</name>
    <message>
        <source>Sin imagen</source>
        <translation>No picture</translation>
    </message>
    <message>
        <source>Presione Shift+Enter para agregar nuevo</source>
        <translation>Press Shift+Enter to add a new one</translation>
    </message>
    <message>
        <source>Presione Ctrl+TAB para cambiar de tabulador</source>
        <translation>Press Ctrl+TAB to change tab</translation>
    </message>
</context>
<context>
    <name>modActualizacionSuite</name>
    <message>
        <source>QZ ver. 10 (Gestión de mantenimiento)</source>
        <translation>QZ ver. 10 (Maintenance management)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Inventario de repuestos)</source>
        <translation>QZ ver. 10 (Spare parts inventory)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Control de solicitudes)</source>
        <translation>QZ ver. 10 (Request control)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Control de herramientas)</source>
        <translation>QZ ver. 10 (Tool control)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Administrador de bases y usuarios)</source>
        <translation>QZ ver. 10 (Database and user manager)</translation>
    </message>
    <message>
        <source>QZ ver. 10 (Reporte de solicitudes)</source>
        <translation>QZ ver. 10 (Request reporting)</translation>
    </message>
    <message>
        <source>Nueva versión disponible</source>
        <translation>New version available</translation>
    </message>
    <message>
        <source>Para poder actualizar los programas de la suite de mantenimiento QZ ningún programa debe estar en ejecución.<byte value="xd"/>
Actualmente tiene abierto el programa &quot;%1&quot;</source>
        <translation>To update the programs of the QZ maintenance suite no program may be running.<byte value="xd"/>
The program &quot;%1&quot; is open now</translation>
    </message>
    <message>
        <source>¿Desea actualizar ahora?</source>
        <translation>Do you want to update now?</translation>
    </message>
    <message>
        <source>Para asegurar el correcto funcionamiento de su suite de programas de QZ debe tener la última versión disponible del sistema.</source>
        <translation>To make sure your QZ program suite works correctly you must have the latest available version of the system.</translation>
    </message>
    <message>
        <source>¿Desea volver a intentar?</source>
        <translation>Do you want to try again?</translation>
    </message>
    <message>
        <source>No es posible continuar con la actualización</source>
        <translation>It is not possible to continue with the update</translation>
    </message>
    <message>
        <source>Actualizaciones automáticas</source>
        <translation>Automatic updates</translation>
    </message>
    <message>
        <source>La versión %1 publicada no se pudo verificar: no se ofreció.</source>
        <translation>The published version %1 could not be verified: it was not offered.</translation>
    </message>
    <message>
        <source>La actualización publicada no se pudo verificar: %1</source>
        <translation>The published update could not be verified: %1</translation>
    </message>
</context>
<context>
    <name>modDatosCliQZComun</name>
    <message>
        <source>La configuración de la instalación no tiene la frase clave de las firmas.</source>
        <translation>The installation settings hold no pass phrase for the seals.</translation>
    </message>
</context>
<context>
    <name>modDialectoSQL</name>
    <message>
        <source>&apos;%1&apos; no es una fecha válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
</context>
<context>
    <name>modImagenPublico</name>
    <message>
        <source>El formato del campo no es del tipo imagen.</source>
        <translation>The format of the field is not a picture type.</translation>
    </message>
</context>
<context>
    <name>modImplementaGarvinol</name>
    <message>
        <source>No fue posible cargar la información de los accesos.</source>
        <translation>The access information could not be loaded.</translation>
    </message>
    <message>
        <source>El conjunto trae sus tablas como paquetes en el campo %1, forma que no se importa.</source>
        <translation>The dataset carries its tables as packets in field %1, a form that is not imported.</translation>
    </message>
</context>
<context>
    <name>modNombresKeb</name>
    <message>
        <source>Los catálogos de la base de datos no existen.</source>
        <translation>The catalogues of the database do not exist.</translation>
    </message>
</context>
<context>
    <name>modNombresQZ</name>
    <message>
        <source>Los catálogos de la base de datos no existen.</source>
        <translation>The catalogues of the database do not exist.</translation>
    </message>
</context>
<context>
    <name>modScriptsKEB</name>
    <message>
        <source>Repuestos</source>
        <translation>Spare parts</translation>
    </message>
    <message>
        <source>Marcas</source>
        <translation>Brands</translation>
    </message>
    <message>
        <source>Herramientas</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>La configuración de la instalación no tiene la contraseña inicial del administrador.</source>
        <translation>The installation settings hold no initial administrator password.</translation>
    </message>
    <message>
        <source>La contraseña inicial del administrador tiene más de 64 caracteres.</source>
        <translation>The initial administrator password has more than 64 characters.</translation>
    </message>
    <message>
        <source>La contraseña inicial del administrador no puede contener &quot;;&quot;, &quot;--&quot; ni saltos de línea.</source>
        <translation>The initial administrator password cannot contain &quot;;&quot;, &quot;--&quot; or line breaks.</translation>
    </message>
</context>
<context>
    <name>modScriptsNuevaBD</name>
    <message>
        <source>El nombre de la base de datos &quot;%1&quot; no puede contener &quot;--&quot;, &quot;;&quot;, &quot;\&quot; ni saltos de línea.</source>
        <translation>The database name &quot;%1&quot; cannot contain &quot;--&quot;, &quot;;&quot;, &quot;\&quot; or line breaks.</translation>
    </message>
    <message>
        <source>No hay un script de base de datos nueva para el motor %1.</source>
        <translation>There is no new-database script for engine %1.</translation>
    </message>
</context>
<context>
    <name>modScriptsQZ</name>
    <message>
        <source>No se encontró la contraseña inicial del administrador en los ajustes de la instalación.</source>
        <translation>The initial administrator password was not found in the installation settings.</translation>
    </message>
    <message>
        <source>La contraseña inicial del administrador de los ajustes de la instalación tiene más de 10 caracteres.</source>
        <translation>The initial administrator password of the installation settings has more than 10 characters.</translation>
    </message>
    <message>
        <source>La contraseña inicial del administrador de los ajustes de la instalación contiene caracteres no permitidos (&quot;;&quot;, &quot;--&quot; o de control).</source>
        <translation>The initial administrator password of the installation settings contains characters that are not allowed (&quot;;&quot;, &quot;--&quot; or control characters).</translation>
    </message>
</context>
<context>
    <name>modScriptsVrb</name>
    <message>
        <source>No se encontró el ajuste %1 de la instalación (administrador de solicitudes).</source>
        <translation>The installation setting %1 was not found (request manager).</translation>
    </message>
    <message>
        <source>El ajuste %1 de la instalación tiene más de %2 caracteres.</source>
        <translation>The installation setting %1 has more than %2 characters.</translation>
    </message>
    <message>
        <source>El ajuste %1 de la instalación contiene caracteres no permitidos (&quot;;&quot;, &quot;--&quot; o de control).</source>
        <translation>The installation setting %1 contains characters that are not allowed (&quot;;&quot;, &quot;--&quot; or control characters).</translation>
    </message>
</context>
<context>
    <name>modValorColumna</name>
    <message>
        <source>No se conocen las columnas de la tabla %1 en esta base de datos.</source>
        <translation>The columns of table %1 are not known in this database.</translation>
    </message>
    <message>
        <source>La tabla %1 no existe en la base de datos de destino.</source>
        <translation>The table %1 does not exist in the target database.</translation>
    </message>
    <message>
        <source>la columna %1 no admite el valor &quot;%2&quot;: %3</source>
        <translation>column %1 does not take the value &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>no es un número entero</source>
        <translation>is not an integer</translation>
    </message>
    <message>
        <source>está fuera del intervalo de la columna</source>
        <translation>is outside the range of the column</translation>
    </message>
    <message>
        <source>no es un número</source>
        <translation>is not a number</translation>
    </message>
    <message>
        <source>tiene más dígitos de los que caben (%1,%2)</source>
        <translation>has more digits than fit (%1,%2)</translation>
    </message>
    <message>
        <source>no es un texto</source>
        <translation>is not a text</translation>
    </message>
    <message>
        <source>tiene más de %1 caracteres</source>
        <translation>has more than %1 characters</translation>
    </message>
    <message>
        <source>no es una fecha válida</source>
        <translation>is not a valid date</translation>
    </message>
    <message>
        <source>no es una hora válida</source>
        <translation>is not a valid time</translation>
    </message>
    <message>
        <source>no es un valor lógico</source>
        <translation>is not a logical value</translation>
    </message>
</context>
</TS>
