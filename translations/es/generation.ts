<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_CarcacaPesagemGerar</name>
    <message>
        <source>Carcaça Pesagem - Gerar</source>
        <translation>Pesaje de Canales - Generar</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Gerar as carcaças</source>
        <translation>Generar las canales</translation>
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
        <source>Pesquisar (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Quantidade de Cabeças</source>
        <translation>Cantidad de Cabezas</translation>
    </message>
    <message>
        <source>Destino B</source>
        <translation>Destino B</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Ocorrência</source>
        <translation>Ocurrencia</translation>
    </message>
    <message>
        <source>Endereço Banda B</source>
        <translation>Ubicación Media Canal B</translation>
    </message>
    <message>
        <source>Destino A</source>
        <translation>Destino A</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Endereço Banda A</source>
        <translation>Ubicación Media Canal A</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Atenção!<byte value="xd"/>Estação de Trabalho não cadastrada. 
<byte value="xd"/>Realize o cadastro da Estação antes de prosseguir!</source>
        <translation>¡Atención!<byte value="xd"/>Estación de Trabajo no registrada. 
<byte value="xd"/>¡Registre la Estación antes de continuar!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Atenção! Este gênero %1 está inativado no sistema!</source>
        <translation>¡Atención! ¡El categoría %1 está inactivo en el sistema!</translation>
    </message>
    <message>
        <source>Tipificação Inválida!</source>
        <translation>¡Tipificación Inválida!</translation>
    </message>
    <message>
        <source>Ocorrência Inválida!</source>
        <translation>¡Ocurrencia Inválida!</translation>
    </message>
    <message>
        <source>Endereço Inválido!</source>
        <translation>¡Ubicación Inválida!</translation>
    </message>
    <message>
        <source>É necessário informar o Endereçamento.</source>
        <translation>Es necesario informar la Ubicación.</translation>
    </message>
    <message>
        <source>É necessário informar o Endereçamento da Banda B</source>
        <translation>Es necesario informar la Ubicación de la Media Canal B</translation>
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
