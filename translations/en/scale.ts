<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::scale::ScaleConnection</name>
    <message>
        <source>sem balança</source>
        <translation>no scale</translation>
    </message>
    <message>
        <source>balança desconectada</source>
        <translation>scale disconnected</translation>
    </message>
    <message>
        <source>leitura inválida da balança</source>
        <translation>invalid scale reading</translation>
    </message>
    <message>
        <source>velocidade %1 recusada pela porta %2</source>
        <translation>speed %1 refused by port %2</translation>
    </message>
    <message>
        <source>formato de balança desconhecido: %1</source>
        <translation>unknown scale format: %1</translation>
    </message>
    <message>
        <source>porta da balança não informada</source>
        <translation>scale port not set</translation>
    </message>
    <message>
        <source>porta da balança inválida: %1 (use tcp:HOST:PORTA)</source>
        <translation>invalid scale port: %1 (use tcp:HOST:PORT)</translation>
    </message>
    <message>
        <source>porta %1 não encontrada</source>
        <translation>port %1 not found</translation>
    </message>
    <message>
        <source>porta %1 ocupada ou sem permissão</source>
        <translation>port %1 busy or not permitted</translation>
    </message>
    <message>
        <source>porta %1 não abre</source>
        <translation>port %1 does not open</translation>
    </message>
</context>
<context>
    <name>karvo::scale::TPesoBalanca</name>
    <message>
        <source>sobrecarga</source>
        <translation>overload</translation>
    </message>
</context>
</TS>
