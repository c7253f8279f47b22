<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_CarcacaPesagem</name>
    <message>
        <source>&amp;Encerrar</source>
        <translation>Ce&amp;rrar</translation>
    </message>
    <message>
        <source>Li&amp;berar</source>
        <translation>Rea&amp;brir</translation>
    </message>
    <message>
        <source>&amp;Desfazer Importação</source>
        <translation>&amp;Deshacer Importación</translation>
    </message>
    <message>
        <source>&amp;Importar Carcaças</source>
        <translation>&amp;Importar Canales</translation>
    </message>
    <message>
        <source>Carcaça Pesagem</source>
        <translation>Pesaje de Canales</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>&amp;Gerar Carcaças</source>
        <translation>&amp;Generar Canales</translation>
    </message>
    <message>
        <source>&amp;Configurar Importação</source>
        <translation>&amp;Configurar Importación</translation>
    </message>
    <message>
        <source>&amp;Empresa</source>
        <translation>&amp;Empresa</translation>
    </message>
    <message>
        <source>&amp;Data do Abate</source>
        <translation>&amp;Fecha de Faena</translation>
    </message>
    <message>
        <source>&amp;Lote</source>
        <translation>&amp;Lote</translation>
    </message>
    <message>
        <source>Horário de &amp;Início</source>
        <translation>Hora de &amp;Inicio</translation>
    </message>
    <message>
        <source>Horário de &amp;Término</source>
        <translation>Hora de &amp;Término</translation>
    </message>
    <message>
        <source>Total de Cabeças</source>
        <translation>Total de Cabezas</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Peso Total</translation>
    </message>
    <message>
        <source>Média (Peso)</source>
        <translation>Promedio (Peso)</translation>
    </message>
    <message>
        <source>Capturar Peso</source>
        <translation>Capturar Peso</translation>
    </message>
</context>
<context>
    <name>karvo::TF_CarcacaPesagemDetalhe</name>
    <message>
        <source>Detalhes Carcaça Pesagem</source>
        <translation>Detalles Canal Pesaje</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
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
        <source>Carcaca1</source>
        <translation>Canal1</translation>
    </message>
    <message>
        <source>Peso1</source>
        <translation>Peso1</translation>
    </message>
    <message>
        <source>Carcaça2</source>
        <translation>Canal2</translation>
    </message>
    <message>
        <source>Peso2</source>
        <translation>Peso2</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
</context>
<context>
    <name>karvo::TF_LoteAbateQuantidadeMortos</name>
    <message>
        <source>Quantidade Animais Mortos Lote</source>
        <translation>Cantidad Animales Muertos Lote</translation>
    </message>
    <message>
        <source>Mortos Viagem</source>
        <translation>Muertos Viaje</translation>
    </message>
    <message>
        <source>Mortos Sequestro</source>
        <translation>Muertos Secuestro</translation>
    </message>
    <message>
        <source>Total Mortos</source>
        <translation>Total Muertos</translation>
    </message>
    <message>
        <source>Quantidade Animais</source>
        <translation>Cantidad Animales</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
</context>
<context>
    <name>karvo::ui::ColumnTitles</name>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Orden de Compra</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Cabezas</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
</context>
</TS>
