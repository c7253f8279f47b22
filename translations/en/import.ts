<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_CarcacaPesagemConfigurar</name>
    <message>
        <source>Carcaça Pesagem - Configurar</source>
        <translation>Carcass Weighing - Settings</translation>
    </message>
    <message>
        <source>Formato do Arquivo</source>
        <translation>File Format</translation>
    </message>
    <message>
        <source>Campos de Tamanho Fixo</source>
        <translation>Fixed-Width Fields</translation>
    </message>
    <message>
        <source>Campos Separados por Vírgula (CSV)</source>
        <translation>Comma-Separated Fields (CSV)</translation>
    </message>
    <message>
        <source>Validar Quantidade Importada x Recebida</source>
        <translation>Check Imported x Received Quantity</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Search (F3)</translation>
    </message>
</context>
<context>
    <name>karvo::TF_CarcacaPesagemImportarArquivo</name>
    <message>
        <source>Importar Pesagens de Abate</source>
        <translation>Import Slaughter Weighings</translation>
    </message>
    <message>
        <source>&amp;Importar</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Importar Arquivo</source>
        <translation>Import File</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Farmer</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Procurar o arquivo (F3)</source>
        <translation>Browse for the file (F3)</translation>
    </message>
    <message>
        <source>Aguarde, importando arquivo...</source>
        <translation>Please wait, importing the file...</translation>
    </message>
</context>
</TS>
