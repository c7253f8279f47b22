<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TDataModule_Library</name>
    <message>
        <source>Módulo não carregado</source>
        <translation>Module not loaded</translation>
    </message>
    <message>
        <source>Arquivo de tradução inválido: %1</source>
        <translation>Invalid translation file: %1</translation>
    </message>
</context>
<context>
    <name>karvo::TF_Erro</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Message Shown ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Technical Message ******</translation>
    </message>
    <message>
        <source>****** Detalhes Técnicos ******</source>
        <translation>****** Technical Details ******</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Prints the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <comment>accounting period: from, to</comment>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Total:%1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão: %1</source>
        <translation>Printed: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Page: %1</translation>
    </message>
    <message>
        <source>Relatório gravado em %1</source>
        <translation>Report saved to %1</translation>
    </message>
</context>
<context>
    <name>karvo::session</name>
    <message>
        <source>Nome inválido para %1: %2</source>
        <translation>Invalid name for %1: %2</translation>
    </message>
</context>
<context>
    <name>karvo::session::Rotinas</name>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
</context>
</TS>
