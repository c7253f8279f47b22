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
        <translation>Dirección Media Canal B</translation>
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
        <translation>Dirección Media Canal A</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
</context>
</TS>
