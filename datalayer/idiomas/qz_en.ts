<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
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
</context>
<context>
    <name>grIdioma</name>
    <message>
        <source>No se pudo leer o escribir el idioma en %1.</source>
        <translation>The language could not be read or written in %1.</translation>
    </message>
</context>
</TS>
