<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_CarcacaPesagemConfigurar</name>
    <message>
        <source>Carcaça Pesagem - Configurar</source>
        <translation>Canal Pesaje - Configurar</translation>
    </message>
    <message>
        <source>Formato do Arquivo</source>
        <translation>Formato del Archivo</translation>
    </message>
    <message>
        <source>Campos de Tamanho Fixo</source>
        <translation>Campos de Tamaño Fijo</translation>
    </message>
    <message>
        <source>Campos Separados por Vírgula (CSV)</source>
        <translation>Campos Separados por Coma (CSV)</translation>
    </message>
    <message>
        <source>Validar Quantidade Importada x Recebida</source>
        <translation>Validar Cantidad Importada x Recibida</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
</context>
<context>
    <name>karvo::TF_CarcacaPesagemImportarArquivo</name>
    <message>
        <source>Importar Pesagens de Abate</source>
        <translation>Importar Pesajes de Faena</translation>
    </message>
    <message>
        <source>&amp;Importar</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>Importar Arquivo</source>
        <translation>Importar Archivo</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha Faena</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Procurar o arquivo (F3)</source>
        <translation>Buscar el archivo (F3)</translation>
    </message>
    <message>
        <source>Aguarde, importando arquivo...</source>
        <translation>Espere, importando archivo...</translation>
    </message>
</context>
</TS>
