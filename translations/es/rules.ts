<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::rules::Importacao</name>
    <message>
        <source>(vazia)</source>
        <translation>(vacía)</translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para o Gênero/Espécie %1 em Fornecedor Integração </source>
        <translation>¡Atención! Es necesario configurar la equivalencia para el Género/Especie %1 en Proveedor Integración </translation>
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
        <source>Operação não permitida! Quantidade de animais informada(%1) ultrapassou a quantidade restante do Lote (%2), (Recebidas = %3) - (Pesadas = %4)!</source>
        <translation>¡Operación no permitida! La cantidad de animales informada (%1) supera la cantidad restante del Lote (%2), (Recibidas = %3) - (Pesadas = %4)!</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de animais Importada(%1) é diferente da quantidade do Lote (%2)</source>
        <translation>¡Operación no permitida! La cantidad de animales importada (%1) es diferente de la cantidad del Lote (%2)</translation>
    </message>
    <message>
        <source>Classificação Pesagem não cadastrada para a empresa selecionada.</source>
        <translation>Clasificación de Pesaje no registrada para la empresa seleccionada.</translation>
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
</context>
</TS>
