<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_CarcacaPesagem</name>
    <message>
        <source>&amp;Encerrar</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Li&amp;berar</source>
        <translation>Re&amp;open</translation>
    </message>
    <message>
        <source>&amp;Desfazer Importação</source>
        <translation>&amp;Undo Import</translation>
    </message>
    <message>
        <source>&amp;Importar Carcaças</source>
        <translation>&amp;Import Carcasses</translation>
    </message>
    <message>
        <source>Carcaça Pesagem</source>
        <translation>Carcass Weighing</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Gerar Carcaças</source>
        <translation>&amp;Generate Carcasses</translation>
    </message>
    <message>
        <source>&amp;Configurar Importação</source>
        <translation>&amp;Configure Import</translation>
    </message>
    <message>
        <source>&amp;Empresa</source>
        <translation>&amp;Company</translation>
    </message>
    <message>
        <source>&amp;Data do Abate</source>
        <translation>Slaughter &amp;Date</translation>
    </message>
    <message>
        <source>&amp;Lote</source>
        <translation>&amp;Lot</translation>
    </message>
    <message>
        <source>Horário de &amp;Início</source>
        <translation>&amp;Start Time</translation>
    </message>
    <message>
        <source>Horário de &amp;Término</source>
        <translation>&amp;End Time</translation>
    </message>
    <message>
        <source>Total de Cabeças</source>
        <translation>Total Heads</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Total Weight</translation>
    </message>
    <message>
        <source>Média (Peso)</source>
        <translation>Average (Weight)</translation>
    </message>
    <message>
        <source>Capturar Peso</source>
        <translation>Capture Weight</translation>
    </message>
</context>
<context>
    <name>karvo::TF_CarcacaPesagemDetalhe</name>
    <message>
        <source>Detalhes Carcaça Pesagem</source>
        <translation>Carcass Weighing Details</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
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
        <source>Carcaca1</source>
        <translation>Carcass 1</translation>
    </message>
    <message>
        <source>Peso1</source>
        <translation>Weight 1</translation>
    </message>
    <message>
        <source>Carcaça2</source>
        <translation>Carcass 2</translation>
    </message>
    <message>
        <source>Peso2</source>
        <translation>Weight 2</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>Detalhes Carcaça Pesagem sem a lista de pesagens</source>
        <translation>Carcass Weighing Details without the list of weighings</translation>
    </message>
    <message>
        <source>Atenção! Esta espécie %1 está inativado no sistema!</source>
        <translation>Attention! The species %1 is inactive in the system!</translation>
    </message>
</context>
<context>
    <name>karvo::TF_LoteAbateQuantidadeMortos</name>
    <message>
        <source>Quantidade Animais Mortos Lote</source>
        <translation>Dead Animals of the Lot</translation>
    </message>
    <message>
        <source>Mortos Viagem</source>
        <translation>Dead in Transit</translation>
    </message>
    <message>
        <source>Mortos Sequestro</source>
        <translation>Dead in Isolation Pen</translation>
    </message>
    <message>
        <source>Total Mortos</source>
        <translation>Total Dead</translation>
    </message>
    <message>
        <source>Quantidade Animais</source>
        <translation>Number of Animals</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de Compra Gado! Verifique!</source>
        <translation>Attention! No Destination is set for Animals Dead in Transit in the Cattle Purchase Parameters! Please check!</translation>
    </message>
    <message>
        <source>Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de Compra Gado! Verifique!</source>
        <translation>Attention! No Destination is set for Animals Dead in the Isolation Pen in the Cattle Purchase Parameters! Please check!</translation>
    </message>
    <message>
        <source>Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas para este Lote! Verifique!</source>
        <translation>Attention! The number of animals dead in the isolation pen does not match the weighings recorded for this Lot! Please check!</translation>
    </message>
    <message>
        <source>Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas para este Lote! Verifique!</source>
        <translation>Attention! The number of animals dead in Transit does not match the weighings recorded for this Lot! Please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de animais Pesadas(%1) ultrapassou a quantidade Recebida(%2)!</source>
        <translation>Operation not allowed! The number of animals Weighed (%1) exceeds the number Received (%2)!</translation>
    </message>
</context>
<context>
    <name>karvo::ui::ColumnTitles</name>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Farmer</translation>
    </message>
</context>
</TS>
