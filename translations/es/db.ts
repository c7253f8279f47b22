<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::DbError</name>
    <message>
        <source>Operação: </source>
        <translation>Operación: </translation>
    </message>
    <message>
        <source>Instrução:</source>
        <translation>Instrucción:</translation>
    </message>
</context>
</TS>
