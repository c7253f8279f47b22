<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_CarcacaPesagemGerar</name>
    <message>
        <source>Carcaça Pesagem - Gerar</source>
        <translation>Carcass Weighing - Generate</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Gerar as carcaças</source>
        <translation>Generates the carcasses</translation>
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
        <source>Pesquisar (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Quantidade de Cabeças</source>
        <translation>Number of Heads</translation>
    </message>
    <message>
        <source>Destino B</source>
        <translation>Destination B</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Grading</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Ocorrência</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>Endereço Banda B</source>
        <translation>Half B Address</translation>
    </message>
    <message>
        <source>Destino A</source>
        <translation>Destination A</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Endereço Banda A</source>
        <translation>Half A Address</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Atenção!<byte value="xd"/>Estação de Trabalho não cadastrada. 
<byte value="xd"/>Realize o cadastro da Estação antes de prosseguir!</source>
        <translation>Attention!<byte value="xd"/>This workstation is not registered. 
<byte value="xd"/>Register the workstation before going on!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Atenção! Este gênero %1 está inativado no sistema!</source>
        <translation>Attention! The category %1 is inactive in the system!</translation>
    </message>
    <message>
        <source>Tipificação Inválida!</source>
        <translation>Invalid Grading!</translation>
    </message>
    <message>
        <source>Ocorrência Inválida!</source>
        <translation>Invalid Occurrence!</translation>
    </message>
    <message>
        <source>Endereço Inválido!</source>
        <translation>Invalid Address!</translation>
    </message>
    <message>
        <source>É necessário informar o Endereçamento.</source>
        <translation>The Address must be entered.</translation>
    </message>
    <message>
        <source>É necessário informar o Endereçamento da Banda B</source>
        <translation>The Half B Address must be entered</translation>
    </message>
</context>
<context>
    <name>karvo::ui::ColumnTitles</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
</context>
</TS>
