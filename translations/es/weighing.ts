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
        <translation>Detalle del Pesaje de Canal</translation>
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
        <translation>Canal 1</translation>
    </message>
    <message>
        <source>Peso1</source>
        <translation>Peso 1</translation>
    </message>
    <message>
        <source>Carcaça2</source>
        <translation>Canal 2</translation>
    </message>
    <message>
        <source>Peso2</source>
        <translation>Peso 2</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
    <message>
        <source>Detalhes Carcaça Pesagem sem a lista de pesagens</source>
        <translation>Detalle del Pesaje de Canal sin la lista de pesajes</translation>
    </message>
    <message>
        <source>Atenção! Esta espécie %1 está inativado no sistema!</source>
        <translation>¡Atención! ¡La especie %1 está inactiva en el sistema!</translation>
    </message>
</context>
<context>
    <name>karvo::TF_LoteAbateQuantidadeMortos</name>
    <message>
        <source>Quantidade Animais Mortos Lote</source>
        <translation>Animales Muertos del Lote</translation>
    </message>
    <message>
        <source>Mortos Viagem</source>
        <translation>Muertos en Viaje</translation>
    </message>
    <message>
        <source>Mortos Sequestro</source>
        <translation>Muertos en Aislamiento</translation>
    </message>
    <message>
        <source>Total Mortos</source>
        <translation>Total Muertos</translation>
    </message>
    <message>
        <source>Quantidade Animais</source>
        <translation>Cantidad de Animales</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de Compra Gado! Verifique!</source>
        <translation>¡Atención! ¡No hay Destino configurado para Animales Muertos en Viaje en los Parámetros de Compra de Hacienda! ¡Verifique!</translation>
    </message>
    <message>
        <source>Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de Compra Gado! Verifique!</source>
        <translation>¡Atención! ¡No hay Destino configurado para Animales Muertos en Aislamiento en los Parámetros de Compra de Hacienda! ¡Verifique!</translation>
    </message>
    <message>
        <source>Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas para este Lote! Verifique!</source>
        <translation>¡Atención! ¡La cantidad de animales muertos en aislamiento no coincide con los pesajes registrados para este Lote! ¡Verifique!</translation>
    </message>
    <message>
        <source>Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas para este Lote! Verifique!</source>
        <translation>¡Atención! ¡La cantidad de animales muertos en Viaje no coincide con los pesajes registrados para este Lote! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de animais Pesadas(%1) ultrapassou a quantidade Recebida(%2)!</source>
        <translation>¡Operación no permitida! ¡La cantidad de animales Pesados (%1) superó la cantidad Recibida (%2)!</translation>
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
