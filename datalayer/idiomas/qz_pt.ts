<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="es">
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
</context>
<context>
    <name>grIdioma</name>
    <message>
        <source>No se pudo leer o escribir el idioma en %1.</source>
        <translation>Não foi possível ler ou gravar o idioma em %1.</translation>
    </message>
</context>
</TS>
