<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::rules::CapturaPeso</name>
    <message>
        <source>Sem leitura da balança: nada foi gravado.</source>
        <translation>No reading from the scale: nothing was saved.</translation>
    </message>
    <message>
        <source>Balança em sobrecarga: nada foi gravado.</source>
        <translation>Scale overloaded: nothing was saved.</translation>
    </message>
    <message>
        <source>O peso não estabilizou em 3 segundos: nada foi gravado. Aguarde a carcaça parar e capture de novo.</source>
        <translation>The weight did not settle within 3 seconds: nothing was saved. Wait for the carcass to stop swinging and capture again.</translation>
    </message>
    <message>
        <source>Peso negativo na balança: nada foi gravado.</source>
        <translation>Negative weight on the scale: nothing was saved.</translation>
    </message>
    <message>
        <source>Balança sem peso: nada foi gravado.</source>
        <translation>Nothing on the scale: nothing was saved.</translation>
    </message>
</context>
<context>
    <name>karvo::rules::Enderecos</name>
    <message>
        <source>O Endereçamento só pode ser Tipo de Câmara &quot;Carcaça&quot; ou &quot;Carcaça Sequestro&quot;! Por favor, verifique!</source>
        <translation>Carcasses can only be placed in chill rooms of type &quot;Carcass&quot; or &quot;Held Carcass&quot;! Please check.</translation>
    </message>
    <message>
        <source>Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: &quot;%1&quot; !</source>
        <translation>The address cannot be used because it is blocked for the reason: &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço não encontrado ou não disponível!</source>
        <translation>Operation not allowed! Address not found or not available!</translation>
    </message>
    <message>
        <source>Não é permitido endereçar Peças em Endereços configurados para Armazenar Pallets! Por favor, verifique!</source>
        <translation>Pieces cannot be placed at addresses set up to store pallets! Please check.</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço %1 é do tipo Único e já existe uma Carcaça endereçada!</source>
        <translation>Operation not allowed! Address %1 is a single address and already holds a carcass!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço informado já alocado!</source>
        <translation>Operation not allowed! The address given is already taken!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço %1 é do tipo Coletivo com Capacidade para %2 Peças, e já existem %3 Peças endereçadas!</source>
        <translation>Operation not allowed! Address %1 is a shared address with room for %2 pieces, and already holds %3 pieces!</translation>
    </message>
    <message>
        <source>Produto não parametrizado na Espécie de Gado %1 - %2! Por favor, verifique!</source>
        <translation>No product set up for the cattle species %1 - %2! Please check.</translation>
    </message>
    <message>
        <source>Já existem %1 Peças do Produto %2 - %3  endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation>This address already holds %1 pieces of product %2 - %3, and products may not be mixed here! Please check.</translation>
    </message>
</context>
<context>
    <name>karvo::rules::EtiquetaMeiaCarcaca</name>
    <message>
        <source>%1 %2 não cabe no código de barras da etiqueta</source>
        <translation>%1 %2 does not fit in the label&apos;s barcode</translation>
    </message>
    <message>
        <source>Dígito inválido no código: %1</source>
        <translation>Invalid digit in the code: %1</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Carcaça</source>
        <translation>Carcass</translation>
    </message>
    <message>
        <source>Etiqueta sem data de abate</source>
        <translation>Label without a slaughter date</translation>
    </message>
    <message>
        <source>Meia carcaça %1%2 sem peso: a etiqueta não é impressa</source>
        <translation>Half carcass %1%2 has no weight: its label is not printed</translation>
    </message>
    <message>
        <source>Peso %1 kg da meia carcaça %2%3 não cabe no código de barras</source>
        <translation>Weight %1 kg of half carcass %2%3 does not fit in the barcode</translation>
    </message>
    <message>
        <source>Abate: %1   Lote: %2</source>
        <translation>Slaughter: %1   Lot: %2</translation>
    </message>
    <message>
        <source>Carcaça: %1 %2</source>
        <translation>Carcass: %1 %2</translation>
    </message>
    <message>
        <source>Peso: %1 kg</source>
        <translation>Weight: %1 kg</translation>
    </message>
    <message>
        <source>Destino: %1</source>
        <translation>Destination: %1</translation>
    </message>
    <message>
        <source>Endereço: %1</source>
        <translation>Address: %1</translation>
    </message>
    <message>
        <source>(sem endereço)</source>
        <translation>(no address)</translation>
    </message>
</context>
<context>
    <name>karvo::rules::Importacao</name>
    <message>
        <source>(vazia)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para o Gênero/Espécie %1 em Fornecedor Integração </source>
        <translation>Warning! The code mapping for the Category/Species %1 must be set up in Supplier Integration </translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para o Destino %1 em Fornecedor Integração </source>
        <translation>Warning! The code mapping for the Destination %1 must be set up in Supplier Integration </translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para a Tipificação Carcaça %1 em Fornecedor Integração </source>
        <translation>Warning! The code mapping for the Carcass Grading %1 must be set up in Supplier Integration </translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para a Qualidade %1 em Fornecedor Integração </source>
        <translation>Warning! The code mapping for the Quality %1 must be set up in Supplier Integration </translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para a Idade %1 em Fornecedor Integração </source>
        <translation>Warning! The code mapping for the Age %1 must be set up in Supplier Integration </translation>
    </message>
    <message>
        <source>Atenção! As pesagens deste lote já foram importadas. Para importar de novo, utilize antes a opção Desfazer Importação.</source>
        <translation>Warning! The weighings of this lot have already been imported. To import again, first use the Undo Import option.</translation>
    </message>
    <message>
        <source>Atenção! A empresa selecionada não tem layout de importação configurado. Configure-o em Configurar Importação.</source>
        <translation>Warning! The selected company has no import layout set up. Set it up in Configure Import.</translation>
    </message>
    <message>
        <source>Atenção! O layout de importação da empresa selecionada não tem campos configurados.</source>
        <translation>Warning! The import layout of the selected company has no fields set up.</translation>
    </message>
    <message>
        <source>Atenção! Campo %1 com posição inválida no layout de importação: %2.</source>
        <translation>Warning! Field %1 has an invalid position in the import layout: %2.</translation>
    </message>
    <message>
        <source>Atenção! Campo %1 com posições inválidas no layout de importação: inicial %2, final %3.</source>
        <translation>Warning! Field %1 has invalid positions in the import layout: start %2, end %3.</translation>
    </message>
    <message>
        <source>Atenção! O layout de importação não importa o campo Sequência Abate, que identifica as linhas de cada animal.</source>
        <translation>Warning! The import layout does not import the field Sequência Abate, which identifies the lines of each animal.</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de animais Importada(%1) é diferente da quantidade do Lote (%2)</source>
        <translation>Operation not allowed! The number of animals imported (%1) differs from the number in the Lot (%2)</translation>
    </message>
    <message>
        <source>Atenção! Data de Abate não localizada no arquivo, verifique as configurações de importação</source>
        <translation>Warning! Slaughter Date not found in the file, check the import settings</translation>
    </message>
    <message>
        <source>Atenção! Data Abate Importada %1 é diferente da Data de Abate do Lote selecioando %2</source>
        <translation>Warning! The imported Slaughter Date %1 differs from the Slaughter Date of the selected Lot %2</translation>
    </message>
    <message>
        <source>Atenção! Lote de Abate não localizada no arquivo, verifique as configurações de importação</source>
        <translation>Warning! Slaughter Lot not found in the file, check the import settings</translation>
    </message>
    <message>
        <source>Atenção! O número do lote importado %1 é diferente do Lote selecioando %2</source>
        <translation>Warning! The imported lot number %1 differs from the selected Lot %2</translation>
    </message>
    <message>
        <source>Atenção! Campo %1 inválido</source>
        <translation>Warning! Invalid field %1</translation>
    </message>
    <message>
        <source>Atenção! O arquivo %1 não é um arquivo de texto: não pode ser um arquivo de pesagem.</source>
        <translation>Warning! The file %1 is not a text file: it cannot be a weighing file.</translation>
    </message>
    <message>
        <source>Arquivo não selecionado!</source>
        <translation>No file selected!</translation>
    </message>
    <message>
        <source>Arquivo não encontrado!</source>
        <translation>File not found!</translation>
    </message>
    <message>
        <source>Atenção! %1 é uma pasta, não um arquivo de pesagem.</source>
        <translation>Warning! %1 is a folder, not a weighing file.</translation>
    </message>
    <message>
        <source>Atenção! O arquivo %1 tem %2 MB; um arquivo de pesagem pode ter até %3 MB.</source>
        <translation>Warning! The file %1 is %2 MB; a weighing file can be at most %3 MB.</translation>
    </message>
    <message>
        <source>Atenção! Não foi possível ler o arquivo %1: verifique se há permissão de leitura.</source>
        <translation>Warning! The file %1 could not be read: check the read permission.</translation>
    </message>
    <message>
        <source>Atenção! Não foi possível ler o arquivo %1: %2</source>
        <translation>Warning! The file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>Atenção! O arquivo %1 passa de %2 MB; um arquivo de pesagem pode ter até %2 MB.</source>
        <translation>Warning! The file %1 is over %2 MB; a weighing file can be at most %2 MB.</translation>
    </message>
    <message>
        <source>Atenção! A linha %1 do arquivo %2 tem mais de %3 caracteres: não é um arquivo de pesagem.</source>
        <translation>Warning! Line %1 of the file %2 has more than %3 characters: it is not a weighing file.</translation>
    </message>
    <message>
        <source>Atenção! Arquivo CSV inválido! Esperado %1, localizado %2 campos.</source>
        <translation>Warning! Invalid CSV file! Expected %1 fields, found %2.</translation>
    </message>
    <message>
        <source>Atenção! Arquivo inválido! Esperado %1, localizado %2 colunas na linha.</source>
        <translation>Warning! Invalid file! Expected %1 columns, found %2 in the line.</translation>
    </message>
    <message>
        <source>Atenção! %1 não é um arquivo comum (é um pipe, um soquete ou um dispositivo): não pode ser um arquivo de pesagem.</source>
        <translation>Warning! %1 is not a regular file (it is a pipe, a socket or a device): it cannot be a weighing file.</translation>
    </message>
</context>
<context>
    <name>karvo::rules::ImpressaoEtiqueta</name>
    <message>
        <source>Tamanho de etiqueta impossível: %1 × %2 mm (de %3 a %4 mm)</source>
        <translation>Impossible label size: %1 × %2 mm (from %3 to %4 mm)</translation>
    </message>
    <message>
        <source>Impressora de etiquetas não informada para esta estação</source>
        <translation>No label printer set for this workstation</translation>
    </message>
    <message>
        <source>Impressora de etiquetas %1: %2</source>
        <translation>Label printer %1: %2</translation>
    </message>
    <message>
        <source>Impressora de etiquetas &quot;%1&quot;: informe servidor:porta (ex.: 192.168.0.50:9100) ou o caminho do dispositivo</source>
        <translation>Label printer &quot;%1&quot;: give host:port (e.g. 192.168.0.50:9100) or the path of the device</translation>
    </message>
    <message>
        <source>Impressora de etiquetas %1 não respondeu: %2</source>
        <translation>Label printer %1 did not answer: %2</translation>
    </message>
    <message>
        <source>Impressora de etiquetas %1 não recebeu a etiqueta: %2</source>
        <translation>Label printer %1 did not take the label: %2</translation>
    </message>
    <message>
        <source>A página da impressora não é a da etiqueta: a etiqueta tem %1 × %2 mm, a página %3 × %4 mm. Nenhuma etiqueta foi impressa: escolha uma impressora e uma página do tamanho da etiqueta.</source>
        <translation>The printer&apos;s page is not the label&apos;s: the label is %1 × %2 mm, the page %3 × %4 mm. No label was printed: choose a printer and a page of the label&apos;s size.</translation>
    </message>
</context>
<context>
    <name>karvo::rules::LoteAbate</name>
    <message>
        <source>Atenção!<byte value="xd"/>Este Lote já está encerrado. Portanto não pode ser alterado.<byte value="xd"/>Para alterá-lo, clique no botão &quot;Liberar&quot;.</source>
        <translation>Attention!<byte value="xd"/>This lot is already closed, so it cannot be changed.<byte value="xd"/>To change it, click the &quot;Release&quot; button.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Atenção!<byte value="xd"/>Este Lote já foi liberado para o Faturamento, portanto não pode ser alterado.<byte value="xd"/>Para alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o Faturamento.</source>
        <translation>Warning!<byte value="xd"/>This lot has already been released for invoicing, so it cannot be changed.<byte value="xd"/>To change it, undo the release of the purchase order for invoicing.</translation>
    </message>
    <message>
        <source>Atenção! Lote Encerrado, não é possível desfazer a importação do arquivo</source>
        <translation>Warning! The lot is closed; the file&apos;s import cannot be undone</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de animais informada(%1) ultrapassou a quantidade restante do Lote (%2), (Recebidas = %3) - (Pesadas = %4)!</source>
        <translation>Operation not allowed! The number of animals given (%1) exceeds the number left in the Lot (%2), (Received = %3) - (Weighed = %4)!</translation>
    </message>
</context>
<context>
    <name>karvo::rules::PesagemFria</name>
    <message>
        <source>Leitura inválida: não é uma etiqueta de meia carcaça. Leia a etiqueta de novo.</source>
        <translation>Invalid scan: not a half-carcass label. Scan the label again.</translation>
    </message>
    <message>
        <source>Dígito verificador errado na etiqueta %1: leia de novo ou reimprima a etiqueta.</source>
        <translation>Wrong check digit on label %1: scan it again or reprint the label.</translation>
    </message>
    <message>
        <source>A meia carcaça %1 desta etiqueta não existe (foi excluída depois da impressão): nada foi gravado.</source>
        <translation>Half carcass %1 of this label does not exist (it was deleted after printing): nothing was written.</translation>
    </message>
    <message>
        <source>O lote %1 ainda não foi encerrado: os pesos quentes podem mudar. Pese a frio depois do encerramento.</source>
        <translation>Lot %1 is not closed yet: the hot weights may still change. Weigh cold after the closing.</translation>
    </message>
    <message>
        <source>A etiqueta da meia carcaça %1 mostra %2 kg, mas o peso quente gravado é %3 kg: reimprima a etiqueta.</source>
        <translation>The label of half carcass %1 shows %2 kg, but the stored hot weight is %3 kg: reprint the label.</translation>
    </message>
    <message>
        <source>Etiqueta de outra empresa (%1): esta estação pesa a empresa %2.</source>
        <translation>Label of another company (%1): this workstation weighs company %2.</translation>
    </message>
    <message>
        <source>Peso frio zerado ou negativo: nada foi gravado.</source>
        <translation>Cold weight zero or negative: nothing was written.</translation>
    </message>
    <message>
        <source>O peso frio (%1 kg) é maior que o peso quente (%2 kg): pode ser uma leitura errada. Gravar assim mesmo?</source>
        <translation>The cold weight (%1 kg) is above the hot weight (%2 kg): it may be a misread. Write it anyway?</translation>
    </message>
    <message>
        <source>O peso frio (%1 kg) está %2 % abaixo do peso quente (%3 kg), mais que %4 %: pode ser uma leitura errada. Gravar assim mesmo?</source>
        <translation>The cold weight (%1 kg) is %2 % below the hot weight (%3 kg), more than %4 %: it may be a misread. Write it anyway?</translation>
    </message>
</context>
<context>
    <name>karvo::rules::RomaneioAbate</name>
    <message>
        <source>Lote não encontrado</source>
        <translation>Lot not found</translation>
    </message>
    <message>
        <source>Sem classificação</source>
        <translation>Not classified</translation>
    </message>
</context>
</TS>
