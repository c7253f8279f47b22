<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from this computer&apos;s.</translation>
    </message>
    <message>
        <source>O módulo precisa da aplicação do sistema principal</source>
        <translation>The module needs the main system&apos;s application</translation>
    </message>
</context>
</TS>
