<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::TDataModule_Library</name>
    <message>
        <source>Módulo não carregado</source>
        <translation>Módulo no cargado</translation>
    </message>
    <message>
        <source>Arquivo de tradução inválido: %1</source>
        <translation>Archivo de traducción inválido: %1</translation>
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
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Mensaje Mostrado ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Mensaje Técnico ******</translation>
    </message>
    <message>
        <source>****** Detalhes Técnicos ******</source>
        <translation>****** Detalles Técnicos ******</translation>
    </message>
</context>
<context>
    <name>karvo::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <comment>accounting period: from, to</comment>
        <translation>%1 al %2</translation>
    </message>
    <message>
        <source>Total:%1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Listado de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão: %1</source>
        <translation>Emisión: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Pág.: %1</translation>
    </message>
    <message>
        <source>Relatório gravado em %1</source>
        <translation>Informe guardado en %1</translation>
    </message>
</context>
<context>
    <name>karvo::session</name>
    <message>
        <source>Nome inválido para %1: %2</source>
        <translation>Nombre inválido para %1: %2</translation>
    </message>
</context>
<context>
    <name>karvo::session::Rotinas</name>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
</context>
</TS>
