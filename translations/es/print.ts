<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::ui::Etiquetas</name>
    <message>
        <source>Sem memória para o código de barras</source>
        <translation>Sin memoria para el código de barras</translation>
    </message>
    <message>
        <source>Código de barras %1: %2</source>
        <translation>Código de barras %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão das etiquetas</source>
        <translation>No fue posible iniciar la impresión de las etiquetas</translation>
    </message>
    <message>
        <source>Nenhuma impressora disponível para as etiquetas</source>
        <translation>Ninguna impresora disponible para las etiquetas</translation>
    </message>
    <message>
        <source>Etiquetas da estação %1</source>
        <translation>Etiquetas de la estación %1</translation>
    </message>
    <message>
        <source>PDF (diálogo de impressão)</source>
        <translation>PDF (diálogo de impresión)</translation>
    </message>
    <message>
        <source>ZPL (impressora de etiquetas)</source>
        <translation>ZPL (impresora de etiquetas)</translation>
    </message>
    <message>
        <source>192.168.0.50:9100 ou /dev/usb/lp0</source>
        <translation>192.168.0.50:9100 o /dev/usb/lp0</translation>
    </message>
    <message>
        <source>Imprimir as etiquetas ao gravar a pesagem</source>
        <translation>Imprimir las etiquetas al grabar el pesaje</translation>
    </message>
    <message>
        <source>Saída:</source>
        <translation>Salida:</translation>
    </message>
    <message>
        <source>Impressora:</source>
        <translation>Impresora:</translation>
    </message>
    <message>
        <source>Largura:</source>
        <translation>Ancho:</translation>
    </message>
    <message>
        <source>Altura:</source>
        <translation>Alto:</translation>
    </message>
</context>
<context>
    <name>karvo::ui::EtiquetasLote</name>
    <message>
        <source>A pesagem foi gravada, mas a etiqueta não foi impressa:
%1</source>
        <translation>El pesaje fue grabado, pero la etiqueta no se imprimió:
%1</translation>
    </message>
</context>
<context>
    <name>karvo::ui::TF_RomaneioAbate</name>
    <message>
        <source>Meia A</source>
        <translation>Media A</translation>
    </message>
    <message>
        <source>Peso A</source>
        <translation>Peso A</translation>
    </message>
    <message>
        <source>Meia B</source>
        <translation>Media B</translation>
    </message>
    <message>
        <source>Peso B</source>
        <translation>Peso B</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Classe</source>
        <translation>Clase</translation>
    </message>
    <message>
        <source>Arrobas</source>
        <translation>Arrobas</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Cabezas</translation>
    </message>
    <message>
        <source>% Cabeças</source>
        <translation>% Cabezas</translation>
    </message>
    <message>
        <source>Peso (kg)</source>
        <translation>Peso (kg)</translation>
    </message>
    <message>
        <source>Média (kg)</source>
        <translation>Promedio (kg)</translation>
    </message>
    <message>
        <source>Média (@)</source>
        <translation>Promedio (@)</translation>
    </message>
    <message>
        <source>Por classe de peso</source>
        <translation>Por clase de peso</translation>
    </message>
    <message>
        <source>Por gênero</source>
        <translation>Por categoría</translation>
    </message>
    <message>
        <source>Por destino</source>
        <translation>Por destino</translation>
    </message>
    <message>
        <source>Romaneio de Abate</source>
        <translation>Romaneo de Faena</translation>
    </message>
    <message>
        <source>Lote sem pesagens</source>
        <translation>Lote sin pesajes</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Data do abate:</source>
        <translation>Fecha de faena:</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lote:</translation>
    </message>
    <message>
        <source>Sequência:</source>
        <translation>Secuencia:</translation>
    </message>
    <message>
        <source>Pecuarista:</source>
        <translation>Ganadero:</translation>
    </message>
    <message>
        <source>Ordem de compra:</source>
        <translation>Orden de compra:</translation>
    </message>
    <message>
        <source>Cabeças recebidas:</source>
        <translation>Cabezas recibidas:</translation>
    </message>
    <message>
        <source>Mortos em viagem:</source>
        <translation>Muertos en el viaje:</translation>
    </message>
    <message>
        <source>Mortos em sequestro:</source>
        <translation>Muertos en observación:</translation>
    </message>
    <message>
        <source>Pesadas:</source>
        <translation>Pesadas:</translation>
    </message>
    <message>
        <source>Início:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>Fim:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>Lote encerrado</source>
        <translation>Lote cerrado</translation>
    </message>
    <message>
        <source>Lote em aberto</source>
        <translation>Lote abierto</translation>
    </message>
    <message>
        <source>Total: %1 cabeças   %2 kg   %3 @</source>
        <translation>Total: %1 cabezas   %2 kg   %3 @</translation>
    </message>
    <message>
        <source>Média por cabeça: %1 kg   %2 @      Média por meia carcaça: %3 kg</source>
        <translation>Promedio por cabeza: %1 kg   %2 @      Promedio por media canal: %3 kg</translation>
    </message>
    <message>
        <source>Cabeças por classe de peso</source>
        <translation>Cabezas por clase de peso</translation>
    </message>
    <message>
        <source>Quente A</source>
        <translation>Caliente A</translation>
    </message>
    <message>
        <source>Frio A</source>
        <translation>Frío A</translation>
    </message>
    <message>
        <source>Quente B</source>
        <translation>Caliente B</translation>
    </message>
    <message>
        <source>Frio B</source>
        <translation>Frío B</translation>
    </message>
    <message>
        <source>Quebra (kg)</source>
        <translation>Merma (kg)</translation>
    </message>
    <message>
        <source>Quebra %</source>
        <translation>Merma %</translation>
    </message>
    <message>
        <source>Pesagem a frio</source>
        <translation>Pesaje en frío</translation>
    </message>
    <message>
        <source>Quebra do lote: %1 kg (%2 %)   quente %3 kg   frio %4 kg</source>
        <translation>Merma del lote: %1 kg (%2 %)   caliente %3 kg   frío %4 kg</translation>
    </message>
    <message>
        <source>Meias carcaças pesadas a frio: %1 de %2 (%3 %)</source>
        <translation>Medias canales pesadas en frío: %1 de %2 (%3 %)</translation>
    </message>
</context>
</TS>
