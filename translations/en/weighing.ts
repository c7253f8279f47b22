<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_CarcacaPesagem</name>
    <message>
        <source>&amp;Encerrar</source>
        <translation>Clo&amp;se</translation>
    </message>
    <message>
        <source>Li&amp;berar</source>
        <translation>Reo&amp;pen</translation>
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
        <translation>Co&amp;nfigure Import</translation>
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
    <message>
        <source>&amp;Romaneio</source>
        <translation>Slaughter &amp;Report</translation>
    </message>
    <message>
        <source>E&amp;tiquetas</source>
        <translation>La&amp;bels</translation>
    </message>
    <message>
        <source>Etiquetas da linha selecionada</source>
        <translation>Labels of the selected row</translation>
    </message>
    <message>
        <source>Etiquetas do lote</source>
        <translation>Labels of the lot</translation>
    </message>
    <message>
        <source>Configurar etiquetas da estação...</source>
        <translation>Workstation label settings...</translation>
    </message>
    <message>
        <source>Pesquisa de lotes (F3)</source>
        <translation>Lot search (F3)</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Peso1</source>
        <translation>Weight1</translation>
    </message>
    <message>
        <source>Peso2</source>
        <translation>Weight2</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Destino B</source>
        <translation>Destination B</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>
É necessário fazer a escala de abate antes da pesagem.</source>
        <translation>Operation not allowed!<byte value="xd"/>
The slaughter schedule must be made before weighing.</translation>
    </message>
    <message>
        <source>Lote não encontrado, para a data de abate informada!</source>
        <translation>Lot not found for the slaughter date given!</translation>
    </message>
    <message>
        <source>Erro ao Estornar o Quarteio das Carcaças%1</source>
        <translation>Error reversing the quartering of the carcasses%1</translation>
    </message>
    <message>
        <source>É necessário informar o Lote!</source>
        <translation>The lot must be given!</translation>
    </message>
    <message>
        <source>É necessário informar a Data de Abate!</source>
        <translation>The slaughter date must be given!</translation>
    </message>
    <message>
        <source>Deseja Encerrar o Lote?</source>
        <translation>Close the lot?</translation>
    </message>
    <message>
        <source>É Necessário Informar o Lote!</source>
        <translation>The lot must be given!</translation>
    </message>
    <message>
        <source>Este processo irá remover os Preços do Lote! Deseja continuar?</source>
        <translation>This will remove the lot&apos;s prices! Do you want to continue?</translation>
    </message>
    <message>
        <source>É necessário informar o lote!</source>
        <translation>The lot must be given!</translation>
    </message>
    <message>
        <source>Atenção! Utilize a opção Desfazer Importação para Lotes com Pesagens de Abate Importadas </source>
        <translation>Warning! Use Undo Import for lots with imported slaughter weighings </translation>
    </message>
    <message>
        <source>Atenção! Lote não selecionado!</source>
        <translation>Warning! No lot selected!</translation>
    </message>
    <message>
        <source>Confirma a exclusão das Carcaças Importadas? </source>
        <translation>Delete the imported carcasses? </translation>
    </message>
    <message>
        <source>Capturar o peso da balança (F5)</source>
        <translation>Capture the scale&apos;s weight (F5)</translation>
    </message>
    <message>
        <source>Posicione o cursor em Peso1 ou Peso2 para capturar o peso.</source>
        <translation>Place the cursor on Weight1 or Weight2 to capture the weight.</translation>
    </message>
    <message>
        <source>Atenção! Lote sem pesagens!</source>
        <translation>Warning! The lot has no weighings!</translation>
    </message>
    <message>
        <source>Atenção! Este Lote está encerrado, mas o quarteio de %1 carcaça(s) não foi gerado: o encerramento foi interrompido antes de terminar.<byte value="xd"/>Deseja gerar agora o quarteio que falta?</source>
        <translation>Warning! This lot is closed, but the quartering of %1 carcass(es) was not generated: the closing was interrupted before it finished.<byte value="xd"/>Generate the missing quartering now?</translation>
    </message>
    <message>
        <source>Atenção! Este Lote está aberto, mas %1 carcaça(s) ainda têm quarteio gerado: a liberação foi interrompida antes de terminar.<byte value="xd"/>Deseja estornar agora esse quarteio?</source>
        <translation>Warning! This lot is open, but %1 carcass(es) still have their quartering generated: the reopening was interrupted before it finished.<byte value="xd"/>Reverse that quartering now?</translation>
    </message>
    <message>
        <source>Em&amp;presa</source>
        <translation>&amp;Company</translation>
    </message>
    <message>
        <source>Data do &amp;Abate</source>
        <translation>Slaughter Da&amp;te</translation>
    </message>
    <message>
        <source>L&amp;ote</source>
        <translation>&amp;Lot</translation>
    </message>
    <message>
        <source>&amp;Horário de Início</source>
        <translation>St&amp;art Time</translation>
    </message>
    <message>
        <source>Horário de Tér&amp;mino</source>
        <translation>&amp;End Time</translation>
    </message>
    <message>
        <source>Esta pesagem foi alterada em outra estação; a lista foi atualizada.</source>
        <translation>This weighing was changed at another workstation; the list was read again.</translation>
    </message>
    <message>
        <source>%1 kg (%2 %)</source>
        <translation>%1 kg (%2 %)</translation>
    </message>
    <message>
        <source>%1 de %2 meias carcaças pesadas a frio (%3 %)</source>
        <translation>%1 of %2 half carcasses weighed cold (%3 %)</translation>
    </message>
    <message>
        <source>Pesagem &amp;Fria</source>
        <translation>Cold &amp;Weighing</translation>
    </message>
    <message>
        <source>Quebra a Frio</source>
        <translation>Chilling Shrink</translation>
    </message>
    <message>
        <source>O peso foi gravado, mas os totais do lote não puderam ser lidos:
%1</source>
        <translation>The weight was saved, but the lot&apos;s totals could not be read:
%1</translation>
    </message>
    <message>
        <source>banco de dados ocupado com a gravação de outra estação — gravando de novo</source>
        <translation>database busy with another workstation&apos;s write — saving again</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados: esta operação não pode ser feita agora. Tente de novo quando a conexão voltar.</source>
        <translation>No connection to the database: this operation cannot be done now. Try again when the connection is back.</translation>
    </message>
    <message>
        <source>sem conexão com o servidor — tentando de novo</source>
        <translation>no connection to the server — trying again</translation>
    </message>
    <message>
        <source>sem acesso aos arquivos do banco de dados — tentando de novo</source>
        <translation>no access to the database files — trying again</translation>
    </message>
    <message>
        <source>conexão com o servidor restabelecida</source>
        <translation>connection to the server restored</translation>
    </message>
    <message>
        <source>acesso aos arquivos do banco de dados restabelecido</source>
        <translation>access to the database files restored</translation>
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
    <message>
        <source>As quantidades de animais mortos deste lote foram alteradas em outra estação; feche esta janela e encerre o lote de novo.</source>
        <translation>The dead-animal counts of this lot were changed at another workstation; close this window and close the lot again.</translation>
    </message>
</context>
<context>
    <name>karvo::TF_PesagemFria</name>
    <message>
        <source>Pesagem Fria</source>
        <translation>Cold Weighing</translation>
    </message>
    <message>
        <source>&amp;Leitura da etiqueta</source>
        <translation>&amp;Label scan</translation>
    </message>
    <message>
        <source>Peso frio (&amp;kg)</source>
        <translation>Cold weight (&amp;kg)</translation>
    </message>
    <message>
        <source>Meia carcaça</source>
        <translation>Half carcass</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Peso quente (kg)</source>
        <translation>Hot weight (kg)</translation>
    </message>
    <message>
        <source>Peso frio (kg)</source>
        <translation>Cold weight (kg)</translation>
    </message>
    <message>
        <source>Quebra %</source>
        <translation>Shrink %</translation>
    </message>
    <message>
        <source>Sem balança: digite o peso frio e tecle Enter</source>
        <translation>No scale: type the cold weight and press Enter</translation>
    </message>
    <message>
        <source>Leia a etiqueta de uma meia carcaça.</source>
        <translation>Scan the label of a half carcass.</translation>
    </message>
    <message>
        <source>Meia carcaça %1 do lote %2 (abate %3), peso quente %4 kg.</source>
        <translation>Half carcass %1 of lot %2 (slaughtered %3), hot weight %4 kg.</translation>
    </message>
    <message>
        <source>Aguardando o peso estável da balança (F5 lê de novo).</source>
        <translation>Waiting for a stable weight on the scale (F5 reads it again).</translation>
    </message>
    <message>
        <source>Digite o peso frio e tecle Enter.</source>
        <translation>Type the cold weight and press Enter.</translation>
    </message>
    <message>
        <source>A meia carcaça %1 já foi pesada a frio (%2 kg). Pesar de novo? A leitura anterior fica no histórico.</source>
        <translation>Half carcass %1 was already weighed cold (%2 kg). Weigh it again? The earlier reading stays in the history.</translation>
    </message>
    <message>
        <source>Leia a etiqueta da meia carcaça antes de pesar.</source>
        <translation>Scan the half carcass&apos;s label before weighing.</translation>
    </message>
    <message>
        <source>Nenhuma meia carcaça pesada a frio nesta sessão.</source>
        <translation>No half carcass weighed cold in this session.</translation>
    </message>
    <message>
        <source>Meias carcaças pesadas a frio: %5; quente %1 kg, frio %2 kg, quebra %3 kg (%4).</source>
        <translation>Half carcasses weighed cold: %5; hot %1 kg, cold %2 kg, shrink %3 kg (%4).</translation>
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
