<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::DbError</name>
    <message>
        <source>Operação: </source>
        <translation>Operation: </translation>
    </message>
    <message>
        <source>Instrução:</source>
        <translation>Statement:</translation>
    </message>
</context>
<context>
    <name>karvo::Value</name>
    <message>
        <source>Valor nulo não pode ser convertido em número</source>
        <translation>A null value cannot be converted to a number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; is not a valid number</translation>
    </message>
    <message>
        <source>Data não pode ser convertida em número</source>
        <translation>A date cannot be converted to a number</translation>
    </message>
    <message>
        <source>Conteúdo binário não pode ser convertido em número</source>
        <translation>Binary content cannot be converted to a number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
</context>
</TS>
