<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::rules::CapturaPeso</name>
    <message>
        <source>Sem leitura da balança: nada foi gravado.</source>
        <translation>Sin lectura de la balanza: no se grabó nada.</translation>
    </message>
    <message>
        <source>Balança em sobrecarga: nada foi gravado.</source>
        <translation>Balanza en sobrecarga: no se grabó nada.</translation>
    </message>
    <message>
        <source>O peso não estabilizou em 3 segundos: nada foi gravado. Aguarde a carcaça parar e capture de novo.</source>
        <translation>El peso no se estabilizó en 3 segundos: no se grabó nada. Espere que la canal se detenga y capture de nuevo.</translation>
    </message>
    <message>
        <source>Peso negativo na balança: nada foi gravado.</source>
        <translation>Peso negativo en la balanza: no se grabó nada.</translation>
    </message>
    <message>
        <source>Balança sem peso: nada foi gravado.</source>
        <translation>Balanza sin peso: no se grabó nada.</translation>
    </message>
</context>
<context>
    <name>karvo::rules::Enderecos</name>
    <message>
        <source>O Endereçamento só pode ser Tipo de Câmara &quot;Carcaça&quot; ou &quot;Carcaça Sequestro&quot;! Por favor, verifique!</source>
        <translation>¡La ubicación solo puede ser en cámaras de tipo &quot;Canal&quot; o &quot;Canal Secuestro&quot;! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: &quot;%1&quot; !</source>
        <translation>¡La dirección no puede utilizarse porque está bloqueada por el motivo: &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço não encontrado ou não disponível!</source>
        <translation>¡Operación no permitida! ¡Dirección no encontrada o no disponible!</translation>
    </message>
    <message>
        <source>Não é permitido endereçar Peças em Endereços configurados para Armazenar Pallets! Por favor, verifique!</source>
        <translation>¡No se permite ubicar piezas en direcciones configuradas para almacenar pallets! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço %1 é do tipo Único e já existe uma Carcaça endereçada!</source>
        <translation>¡Operación no permitida! La dirección %1 es de tipo Única y ya tiene una canal ubicada.</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço informado já alocado!</source>
        <translation>¡Operación no permitida! ¡La dirección indicada ya está ocupada!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço %1 é do tipo Coletivo com Capacidade para %2 Peças, e já existem %3 Peças endereçadas!</source>
        <translation>¡Operación no permitida! La dirección %1 es de tipo Colectiva con capacidad para %2 piezas, y ya tiene %3 piezas ubicadas.</translation>
    </message>
    <message>
        <source>Produto não parametrizado na Espécie de Gado %1 - %2! Por favor, verifique!</source>
        <translation>¡Producto no configurado en la especie de ganado %1 - %2! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Já existem %1 Peças do Produto %2 - %3  endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation>Ya hay %1 piezas del producto %2 - %3 ubicadas en esta dirección, ¡y no se permite mezclar productos! Por favor, verifique.</translation>
    </message>
</context>
<context>
    <name>karvo::rules::EtiquetaMeiaCarcaca</name>
    <message>
        <source>%1 %2 não cabe no código de barras da etiqueta</source>
        <translation>%1 %2 no cabe en el código de barras de la etiqueta</translation>
    </message>
    <message>
        <source>Dígito inválido no código: %1</source>
        <translation>Dígito inválido en el código: %1</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Carcaça</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Etiqueta sem data de abate</source>
        <translation>Etiqueta sin fecha de faena</translation>
    </message>
    <message>
        <source>Meia carcaça %1%2 sem peso: a etiqueta não é impressa</source>
        <translation>Media canal %1%2 sin peso: la etiqueta no se imprime</translation>
    </message>
    <message>
        <source>Peso %1 kg da meia carcaça %2%3 não cabe no código de barras</source>
        <translation>El peso %1 kg de la media canal %2%3 no cabe en el código de barras</translation>
    </message>
    <message>
        <source>Abate: %1   Lote: %2</source>
        <translation>Faena: %1   Lote: %2</translation>
    </message>
    <message>
        <source>Carcaça: %1 %2</source>
        <translation>Canal: %1 %2</translation>
    </message>
    <message>
        <source>Peso: %1 kg</source>
        <translation>Peso: %1 kg</translation>
    </message>
    <message>
        <source>Destino: %1</source>
        <translation>Destino: %1</translation>
    </message>
    <message>
        <source>Endereço: %1</source>
        <translation>Dirección: %1</translation>
    </message>
    <message>
        <source>(sem endereço)</source>
        <translation>(sin dirección)</translation>
    </message>
</context>
<context>
    <name>karvo::rules::ImpressaoEtiqueta</name>
    <message>
        <source>Tamanho de etiqueta impossível: %1 × %2 mm (de %3 a %4 mm)</source>
        <translation>Tamaño de etiqueta imposible: %1 × %2 mm (de %3 a %4 mm)</translation>
    </message>
    <message>
        <source>Impressora de etiquetas não informada para esta estação</source>
        <translation>Impresora de etiquetas no indicada para esta estación</translation>
    </message>
    <message>
        <source>Impressora de etiquetas %1: %2</source>
        <translation>Impresora de etiquetas %1: %2</translation>
    </message>
    <message>
        <source>Impressora de etiquetas &quot;%1&quot;: informe servidor:porta (ex.: 192.168.0.50:9100) ou o caminho do dispositivo</source>
        <translation>Impresora de etiquetas &quot;%1&quot;: indique servidor:puerto (p. ej.: 192.168.0.50:9100) o la ruta del dispositivo</translation>
    </message>
    <message>
        <source>Impressora de etiquetas %1 não respondeu: %2</source>
        <translation>La impresora de etiquetas %1 no respondió: %2</translation>
    </message>
    <message>
        <source>Impressora de etiquetas %1 não recebeu a etiqueta: %2</source>
        <translation>La impresora de etiquetas %1 no recibió la etiqueta: %2</translation>
    </message>
</context>
<context>
    <name>karvo::rules::LoteAbate</name>
    <message>
        <source>Atenção!<byte value="xd"/>Este Lote já está encerrado. Portanto não pode ser alterado.<byte value="xd"/>Para alterá-lo, clique no botão &quot;Liberar&quot;.</source>
        <translation>¡Atención!<byte value="xd"/>Este lote ya está cerrado. Por lo tanto no puede modificarse.<byte value="xd"/>Para modificarlo, haga clic en el botón &quot;Liberar&quot;.</translation>
    </message>
</context>
<context>
    <name>karvo::rules::RomaneioAbate</name>
    <message>
        <source>Lote não encontrado</source>
        <translation>Lote no encontrado</translation>
    </message>
    <message>
        <source>Sem classificação</source>
        <translation>Sin clasificación</translation>
    </message>
</context>
</TS>
