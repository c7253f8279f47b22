<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::ui::Etiquetas</name>
    <message>
        <source>Sem memória para o código de barras</source>
        <translation>Out of memory for the barcode</translation>
    </message>
    <message>
        <source>Código de barras %1: %2</source>
        <translation>Barcode %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão das etiquetas</source>
        <translation>Could not start printing the labels</translation>
    </message>
    <message>
        <source>Nenhuma impressora disponível para as etiquetas</source>
        <translation>No printer available for the labels</translation>
    </message>
    <message>
        <source>Etiquetas da estação %1</source>
        <translation>Labels of workstation %1</translation>
    </message>
    <message>
        <source>PDF (diálogo de impressão)</source>
        <translation>PDF (print dialog)</translation>
    </message>
    <message>
        <source>ZPL (impressora de etiquetas)</source>
        <translation>ZPL (label printer)</translation>
    </message>
    <message>
        <source>192.168.0.50:9100 ou /dev/usb/lp0</source>
        <translation>192.168.0.50:9100 or /dev/usb/lp0</translation>
    </message>
    <message>
        <source>Imprimir as etiquetas ao gravar a pesagem</source>
        <translation>Print the labels when the weighing is saved</translation>
    </message>
    <message>
        <source>Saída:</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>Impressora:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>Largura:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Altura:</source>
        <translation>Height:</translation>
    </message>
</context>
<context>
    <name>karvo::ui::EtiquetasLote</name>
    <message>
        <source>A pesagem foi gravada, mas a etiqueta não foi impressa:
%1</source>
        <translation>The weighing was saved, but the label was not printed:
%1</translation>
    </message>
</context>
<context>
    <name>karvo::ui::TF_RomaneioAbate</name>
    <message>
        <source>Meia A</source>
        <translation>Half A</translation>
    </message>
    <message>
        <source>Peso A</source>
        <translation>Weight A</translation>
    </message>
    <message>
        <source>Meia B</source>
        <translation>Half B</translation>
    </message>
    <message>
        <source>Peso B</source>
        <translation>Weight B</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Grading</translation>
    </message>
    <message>
        <source>Classe</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Arrobas</source>
        <translation>Arrobas</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>% Cabeças</source>
        <translation>% Head</translation>
    </message>
    <message>
        <source>Peso (kg)</source>
        <translation>Weight (kg)</translation>
    </message>
    <message>
        <source>Média (kg)</source>
        <translation>Average (kg)</translation>
    </message>
    <message>
        <source>Média (@)</source>
        <translation>Average (@)</translation>
    </message>
    <message>
        <source>Por classe de peso</source>
        <translation>By weight class</translation>
    </message>
    <message>
        <source>Por gênero</source>
        <translation>By category</translation>
    </message>
    <message>
        <source>Por destino</source>
        <translation>By destination</translation>
    </message>
    <message>
        <source>Romaneio de Abate</source>
        <translation>Slaughter Report</translation>
    </message>
    <message>
        <source>Lote sem pesagens</source>
        <translation>Lot without weighings</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Data do abate:</source>
        <translation>Slaughter date:</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lot:</translation>
    </message>
    <message>
        <source>Sequência:</source>
        <translation>Sequence:</translation>
    </message>
    <message>
        <source>Pecuarista:</source>
        <translation>Farmer:</translation>
    </message>
    <message>
        <source>Ordem de compra:</source>
        <translation>Purchase order:</translation>
    </message>
    <message>
        <source>Cabeças recebidas:</source>
        <translation>Head received:</translation>
    </message>
    <message>
        <source>Mortos em viagem:</source>
        <translation>Dead in transit:</translation>
    </message>
    <message>
        <source>Mortos em sequestro:</source>
        <translation>Dead in holding pen:</translation>
    </message>
    <message>
        <source>Pesadas:</source>
        <translation>Weighed:</translation>
    </message>
    <message>
        <source>Início:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>Fim:</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>Lote encerrado</source>
        <translation>Lot closed</translation>
    </message>
    <message>
        <source>Lote em aberto</source>
        <translation>Lot open</translation>
    </message>
    <message>
        <source>Total: %1 cabeças   %2 kg   %3 @</source>
        <translation>Total: %1 head   %2 kg   %3 @</translation>
    </message>
    <message>
        <source>Média por cabeça: %1 kg   %2 @      Média por meia carcaça: %3 kg</source>
        <translation>Average per head: %1 kg   %2 @      Average per half carcass: %3 kg</translation>
    </message>
    <message>
        <source>Cabeças por classe de peso</source>
        <translation>Head per weight class</translation>
    </message>
    <message>
        <source>Quente A</source>
        <translation>Hot A</translation>
    </message>
    <message>
        <source>Frio A</source>
        <translation>Cold A</translation>
    </message>
    <message>
        <source>Quente B</source>
        <translation>Hot B</translation>
    </message>
    <message>
        <source>Frio B</source>
        <translation>Cold B</translation>
    </message>
    <message>
        <source>Quebra (kg)</source>
        <translation>Shrink (kg)</translation>
    </message>
    <message>
        <source>Quebra %</source>
        <translation>Shrink %</translation>
    </message>
    <message>
        <source>Pesagem a frio</source>
        <translation>Cold weighing</translation>
    </message>
    <message>
        <source>Quebra do lote: %1 kg (%2 %)   quente %3 kg   frio %4 kg</source>
        <translation>Shrink of the lot: %1 kg (%2 %)   hot %3 kg   cold %4 kg</translation>
    </message>
    <message>
        <source>Meias carcaças pesadas a frio: %1 de %2 (%3 %)</source>
        <translation>Half carcasses weighed cold: %1 of %2 (%3 %)</translation>
    </message>
</context>
</TS>
