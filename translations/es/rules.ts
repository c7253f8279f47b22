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
        <translation>¡La ubicación no puede utilizarse porque está bloqueada por el motivo: &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço não encontrado ou não disponível!</source>
        <translation>¡Operación no permitida! ¡Ubicación no encontrada o no disponible!</translation>
    </message>
    <message>
        <source>Não é permitido endereçar Peças em Endereços configurados para Armazenar Pallets! Por favor, verifique!</source>
        <translation>¡No se permite ubicar piezas en ubicaciones configuradas para almacenar pallets! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço %1 é do tipo Único e já existe uma Carcaça endereçada!</source>
        <translation>¡Operación no permitida! La ubicación %1 es de tipo Única y ya tiene una canal ubicada.</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço informado já alocado!</source>
        <translation>¡Operación no permitida! ¡La ubicación indicada ya está ocupada!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço %1 é do tipo Coletivo com Capacidade para %2 Peças, e já existem %3 Peças endereçadas!</source>
        <translation>¡Operación no permitida! La ubicación %1 es de tipo Colectiva con capacidad para %2 piezas, y ya tiene %3 piezas ubicadas.</translation>
    </message>
    <message>
        <source>Produto não parametrizado na Espécie de Gado %1 - %2! Por favor, verifique!</source>
        <translation>¡Producto no configurado en la especie de ganado %1 - %2! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Já existem %1 Peças do Produto %2 - %3  endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation>Ya hay %1 piezas del producto %2 - %3 ubicadas en esta ubicación, ¡y no se permite mezclar productos! Por favor, verifique.</translation>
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
        <translation>Ubicación: %1</translation>
    </message>
    <message>
        <source>(sem endereço)</source>
        <translation>(sin ubicación)</translation>
    </message>
</context>
<context>
    <name>karvo::rules::Importacao</name>
    <message>
        <source>(vazia)</source>
        <translation>(vacía)</translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para o Gênero/Espécie %1 em Fornecedor Integração </source>
        <translation>¡Atención! Es necesario configurar la equivalencia para el Categoría/Especie %1 en Proveedor Integración </translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para o Destino %1 em Fornecedor Integração </source>
        <translation>¡Atención! Es necesario configurar la equivalencia para el Destino %1 en Proveedor Integración </translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para a Tipificação Carcaça %1 em Fornecedor Integração </source>
        <translation>¡Atención! Es necesario configurar la equivalencia para la Tipificación Canal %1 en Proveedor Integración </translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para a Qualidade %1 em Fornecedor Integração </source>
        <translation>¡Atención! Es necesario configurar la equivalencia para la Calidad %1 en Proveedor Integración </translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para a Idade %1 em Fornecedor Integração </source>
        <translation>¡Atención! Es necesario configurar la equivalencia para la Edad %1 en Proveedor Integración </translation>
    </message>
    <message>
        <source>Atenção! As pesagens deste lote já foram importadas. Para importar de novo, utilize antes a opção Desfazer Importação.</source>
        <translation>¡Atención! Los pesajes de este lote ya fueron importados. Para importar de nuevo, utilice antes la opción Deshacer Importación.</translation>
    </message>
    <message>
        <source>Atenção! A empresa selecionada não tem layout de importação configurado. Configure-o em Configurar Importação.</source>
        <translation>¡Atención! La empresa seleccionada no tiene layout de importación configurado. Configúrelo en Configurar Importación.</translation>
    </message>
    <message>
        <source>Atenção! O layout de importação da empresa selecionada não tem campos configurados.</source>
        <translation>¡Atención! El layout de importación de la empresa seleccionada no tiene campos configurados.</translation>
    </message>
    <message>
        <source>Atenção! Campo %1 com posição inválida no layout de importação: %2.</source>
        <translation>¡Atención! Campo %1 con posición inválida en el layout de importación: %2.</translation>
    </message>
    <message>
        <source>Atenção! Campo %1 com posições inválidas no layout de importação: inicial %2, final %3.</source>
        <translation>¡Atención! Campo %1 con posiciones inválidas en el layout de importación: inicial %2, final %3.</translation>
    </message>
    <message>
        <source>Atenção! O layout de importação não importa o campo Sequência Abate, que identifica as linhas de cada animal.</source>
        <translation>¡Atención! El layout de importación no importa el campo Sequência Abate, que identifica las líneas de cada animal.</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de animais Importada(%1) é diferente da quantidade do Lote (%2)</source>
        <translation>¡Operación no permitida! La cantidad de animales importada (%1) es diferente de la cantidad del Lote (%2)</translation>
    </message>
    <message>
        <source>Atenção! Data de Abate não localizada no arquivo, verifique as configurações de importação</source>
        <translation>¡Atención! Fecha de Faena no encontrada en el archivo, verifique la configuración de importación</translation>
    </message>
    <message>
        <source>Atenção! Data Abate Importada %1 é diferente da Data de Abate do Lote selecioando %2</source>
        <translation>¡Atención! La Fecha de Faena importada %1 es diferente de la Fecha de Faena del Lote seleccionado %2</translation>
    </message>
    <message>
        <source>Atenção! Lote de Abate não localizada no arquivo, verifique as configurações de importação</source>
        <translation>¡Atención! Lote de Faena no encontrado en el archivo, verifique la configuración de importación</translation>
    </message>
    <message>
        <source>Atenção! O número do lote importado %1 é diferente do Lote selecioando %2</source>
        <translation>¡Atención! El número de lote importado %1 es diferente del Lote seleccionado %2</translation>
    </message>
    <message>
        <source>Atenção! Campo %1 inválido</source>
        <translation>¡Atención! Campo %1 inválido</translation>
    </message>
    <message>
        <source>Atenção! O arquivo %1 não é um arquivo de texto: não pode ser um arquivo de pesagem.</source>
        <translation>¡Atención! El archivo %1 no es un archivo de texto: no puede ser un archivo de pesaje.</translation>
    </message>
    <message>
        <source>Arquivo não selecionado!</source>
        <translation>¡Archivo no seleccionado!</translation>
    </message>
    <message>
        <source>Arquivo não encontrado!</source>
        <translation>¡Archivo no encontrado!</translation>
    </message>
    <message>
        <source>Atenção! %1 é uma pasta, não um arquivo de pesagem.</source>
        <translation>¡Atención! %1 es una carpeta, no un archivo de pesaje.</translation>
    </message>
    <message>
        <source>Atenção! O arquivo %1 tem %2 MB; um arquivo de pesagem pode ter até %3 MB.</source>
        <translation>¡Atención! El archivo %1 tiene %2 MB; un archivo de pesaje puede tener hasta %3 MB.</translation>
    </message>
    <message>
        <source>Atenção! Não foi possível ler o arquivo %1: verifique se há permissão de leitura.</source>
        <translation>¡Atención! No fue posible leer el archivo %1: verifique si hay permiso de lectura.</translation>
    </message>
    <message>
        <source>Atenção! Não foi possível ler o arquivo %1: %2</source>
        <translation>¡Atención! No fue posible leer el archivo %1: %2</translation>
    </message>
    <message>
        <source>Atenção! O arquivo %1 passa de %2 MB; um arquivo de pesagem pode ter até %2 MB.</source>
        <translation>¡Atención! El archivo %1 pasa de %2 MB; un archivo de pesaje puede tener hasta %2 MB.</translation>
    </message>
    <message>
        <source>Atenção! A linha %1 do arquivo %2 tem mais de %3 caracteres: não é um arquivo de pesagem.</source>
        <translation>¡Atención! La línea %1 del archivo %2 tiene más de %3 caracteres: no es un archivo de pesaje.</translation>
    </message>
    <message>
        <source>Atenção! Arquivo CSV inválido! Esperado %1, localizado %2 campos.</source>
        <translation>¡Atención! ¡Archivo CSV inválido! Se esperaban %1 campos, se encontraron %2.</translation>
    </message>
    <message>
        <source>Atenção! Arquivo inválido! Esperado %1, localizado %2 colunas na linha.</source>
        <translation>¡Atención! ¡Archivo inválido! Se esperaban %1 columnas, se encontraron %2 en la línea.</translation>
    </message>
    <message>
        <source>Atenção! %1 não é um arquivo comum (é um pipe, um soquete ou um dispositivo): não pode ser um arquivo de pesagem.</source>
        <translation>¡Atención! %1 no es un archivo común (es un pipe, un socket o un dispositivo): no puede ser un archivo de pesaje.</translation>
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
    <message>
        <source>A página da impressora não é a da etiqueta: a etiqueta tem %1 × %2 mm, a página %3 × %4 mm. Nenhuma etiqueta foi impressa: escolha uma impressora e uma página do tamanho da etiqueta.</source>
        <translation>La página de la impresora no es la de la etiqueta: la etiqueta mide %1 × %2 mm, la página %3 × %4 mm. No se imprimió ninguna etiqueta: elija una impresora y una página del tamaño de la etiqueta.</translation>
    </message>
</context>
<context>
    <name>karvo::rules::LoteAbate</name>
    <message>
        <source>Atenção!<byte value="xd"/>Este Lote já está encerrado. Portanto não pode ser alterado.<byte value="xd"/>Para alterá-lo, clique no botão &quot;Liberar&quot;.</source>
        <translation>¡Atención!<byte value="xd"/>Este lote ya está cerrado. Por lo tanto no puede modificarse.<byte value="xd"/>Para modificarlo, haga clic en el botón &quot;Liberar&quot;.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Atenção!<byte value="xd"/>Este Lote já foi liberado para o Faturamento, portanto não pode ser alterado.<byte value="xd"/>Para alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o Faturamento.</source>
        <translation>¡Atención!<byte value="xd"/>Este lote ya fue liberado para facturación, por lo tanto no puede modificarse.<byte value="xd"/>Para modificarlo, es necesario deshacer la liberación de la orden de compra para facturación.</translation>
    </message>
    <message>
        <source>Atenção! Lote Encerrado, não é possível desfazer a importação do arquivo</source>
        <translation>¡Atención! Lote cerrado, no es posible deshacer la importación del archivo</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de animais informada(%1) ultrapassou a quantidade restante do Lote (%2), (Recebidas = %3) - (Pesadas = %4)!</source>
        <translation>¡Operación no permitida! La cantidad de animales informada (%1) supera la cantidad restante del Lote (%2), (Recibidas = %3) - (Pesadas = %4)!</translation>
    </message>
</context>
<context>
    <name>karvo::rules::PesagemFria</name>
    <message>
        <source>Leitura inválida: não é uma etiqueta de meia carcaça. Leia a etiqueta de novo.</source>
        <translation>Lectura inválida: no es una etiqueta de media canal. Lea la etiqueta de nuevo.</translation>
    </message>
    <message>
        <source>Dígito verificador errado na etiqueta %1: leia de novo ou reimprima a etiqueta.</source>
        <translation>Dígito verificador erróneo en la etiqueta %1: léala de nuevo o reimprima la etiqueta.</translation>
    </message>
    <message>
        <source>A meia carcaça %1 desta etiqueta não existe (foi excluída depois da impressão): nada foi gravado.</source>
        <translation>La media canal %1 de esta etiqueta no existe (fue eliminada después de la impresión): no se grabó nada.</translation>
    </message>
    <message>
        <source>O lote %1 ainda não foi encerrado: os pesos quentes podem mudar. Pese a frio depois do encerramento.</source>
        <translation>El lote %1 aún no fue cerrado: los pesos en caliente pueden cambiar. Pese en frío después del cierre.</translation>
    </message>
    <message>
        <source>A etiqueta da meia carcaça %1 mostra %2 kg, mas o peso quente gravado é %3 kg: reimprima a etiqueta.</source>
        <translation>La etiqueta de la media canal %1 muestra %2 kg, pero el peso en caliente grabado es %3 kg: reimprima la etiqueta.</translation>
    </message>
    <message>
        <source>Etiqueta de outra empresa (%1): esta estação pesa a empresa %2.</source>
        <translation>Etiqueta de otra empresa (%1): esta estación pesa la empresa %2.</translation>
    </message>
    <message>
        <source>Peso frio zerado ou negativo: nada foi gravado.</source>
        <translation>Peso en frío cero o negativo: no se grabó nada.</translation>
    </message>
    <message>
        <source>O peso frio (%1 kg) é maior que o peso quente (%2 kg): pode ser uma leitura errada. Gravar assim mesmo?</source>
        <translation>El peso en frío (%1 kg) es mayor que el peso en caliente (%2 kg): puede ser una lectura errónea. ¿Grabar de todos modos?</translation>
    </message>
    <message>
        <source>O peso frio (%1 kg) está %2 % abaixo do peso quente (%3 kg), mais que %4 %: pode ser uma leitura errada. Gravar assim mesmo?</source>
        <translation>El peso en frío (%1 kg) está %2 % por debajo del peso en caliente (%3 kg), más del %4 %: puede ser una lectura errónea. ¿Grabar de todos modos?</translation>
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
