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
<context>
    <name>karvo::Value</name>
    <message>
        <source>Valor nulo não pode ser convertido em número</source>
        <translation>Un valor nulo no se puede convertir en número</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; no es un valor numérico válido</translation>
    </message>
    <message>
        <source>Data não pode ser convertida em número</source>
        <translation>Una fecha no se puede convertir en número</translation>
    </message>
    <message>
        <source>Conteúdo binário não pode ser convertido em número</source>
        <translation>Un contenido binario no se puede convertir en número</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
</context>
</TS>
