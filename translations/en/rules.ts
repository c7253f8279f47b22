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
</context>
<context>
    <name>karvo::rules::LoteAbate</name>
    <message>
        <source>Atenção!<byte value="xd"/>Este Lote já está encerrado. Portanto não pode ser alterado.<byte value="xd"/>Para alterá-lo, clique no botão &quot;Liberar&quot;.</source>
        <translation>Attention!<byte value="xd"/>This lot is already closed, so it cannot be changed.<byte value="xd"/>To change it, click the &quot;Release&quot; button.</translation>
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
