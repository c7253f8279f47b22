<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_CarcacaPesagemConfigurar</name>
    <message>
        <source>Carcaça Pesagem - Configurar</source>
        <translation>Pesaje de Canales - Configurar</translation>
    </message>
    <message>
        <source>Formato do Arquivo</source>
        <translation>Formato del Archivo</translation>
    </message>
    <message>
        <source>Campos de Tamanho Fixo</source>
        <translation>Campos de Tamaño Fijo</translation>
    </message>
    <message>
        <source>Campos Separados por Vírgula (CSV)</source>
        <translation>Campos Separados por Coma (CSV)</translation>
    </message>
    <message>
        <source>Validar Quantidade Importada x Recebida</source>
        <translation>Validar Cantidad Importada x Recibida</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
    <message>
        <source>Atenção! Este gênero %1 está inativado no sistema!</source>
        <translation>¡Atención! ¡El categoría %1 está inactivo en el sistema!</translation>
    </message>
    <message>
        <source>Valores Padrão</source>
        <translation>Valores Predeterminados</translation>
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
        <source>Tipificação</source>
        <translation>Tipificación</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Idade</source>
        <translation>Edad</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Campos</source>
        <translation>Campos</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Importar</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Inicial</source>
        <translation>Inicial</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>Este layout não tem campos cadastrados: não há posições a configurar.</source>
        <translation>Este layout no tiene campos registrados: no hay posiciones que configurar.</translation>
    </message>
    <message>
        <source>Reclassificação</source>
        <translation>Reclasificación</translation>
    </message>
    <message>
        <source>Reclassificar Idade dos animais selecionados com cronologia abaixo de </source>
        <translation>Reclasificar la Edad de los animales seleccionados con cronología menor a </translation>
    </message>
    <message>
        <source>meses para:</source>
        <translation>meses a:</translation>
    </message>
    <message>
        <source>Animais com cronologia acima de </source>
        <translation>Animales con cronología mayor a </translation>
    </message>
    <message>
        <source>meses</source>
        <translation>meses</translation>
    </message>
    <message>
        <source>Espécie Origem</source>
        <translation>Especie Origen</translation>
    </message>
    <message>
        <source>Espécie Destino</source>
        <translation>Especie Destino</translation>
    </message>
    <message>
        <source>Reclassificar Espécie Fêmea</source>
        <translation>Reclasificar Especie Hembra</translation>
    </message>
    <message>
        <source>Reclassificar Espécie Macho</source>
        <translation>Reclasificar Especie Macho</translation>
    </message>
    <message>
        <source>Atenção! Não existe layout de importação cadastrado para a empresa selecionada. Não há o que configurar.</source>
        <translation>¡Atención! No existe un layout de importación registrado para la empresa seleccionada. No hay nada que configurar.</translation>
    </message>
    <message>
        <source>Tipificação Inválida!</source>
        <translation>¡Tipificación Inválida!</translation>
    </message>
    <message>
        <source>Atenção! Idade não localizada no sistema!</source>
        <translation>¡Atención! ¡Edad no encontrada en el sistema!</translation>
    </message>
    <message>
        <source>Endereço Inválido!</source>
        <translation>¡Ubicación Inválida!</translation>
    </message>
    <message>
        <source>Atenção! Gênero não Localizado!</source>
        <translation>¡Atención! ¡Categoría no Encontrado!</translation>
    </message>
</context>
<context>
    <name>karvo::TF_CarcacaPesagemImportarArquivo</name>
    <message>
        <source>Importar Pesagens de Abate</source>
        <translation>Importar Pesajes de Faena</translation>
    </message>
    <message>
        <source>&amp;Importar</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>Importar Arquivo</source>
        <translation>Importar Archivo</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha Faena</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Procurar o arquivo (F3)</source>
        <translation>Buscar el archivo (F3)</translation>
    </message>
    <message>
        <source>Aguarde, importando arquivo...</source>
        <translation>Espere, importando archivo...</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Peso 1</source>
        <translation>Peso 1</translation>
    </message>
    <message>
        <source>Peso 2</source>
        <translation>Peso 2</translation>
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
        <source>Idade</source>
        <translation>Edad</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Arquivo não encontrado!</source>
        <translation>¡Archivo no encontrado!</translation>
    </message>
    <message>
        <source>%1 animal(is) no arquivo, %2 kg; restam %3 de %4 cabeças no lote.</source>
        <translation>%1 animal(es) en el archivo, %2 kg; quedan %3 de %4 cabezas en el lote.</translation>
    </message>
    <message>
        <source>A importação deste arquivo não será feita. Linha %1: %2</source>
        <translation>Este archivo no se importará. Línea %1: %2</translation>
    </message>
    <message>
        <source>A importação deste arquivo não será feita. %1</source>
        <translation>Este archivo no se importará. %1</translation>
    </message>
    <message>
        <source>Arquivo não selecionado!</source>
        <translation>¡Archivo no seleccionado!</translation>
    </message>
    <message>
        <source>Confirma a importação do arquivo selecionado?</source>
        <translation>¿Confirma la importación del archivo seleccionado?</translation>
    </message>
    <message>
        <source>Importação do arquivo concluída.</source>
        <translation>Importación del archivo concluida.</translation>
    </message>
</context>
<context>
    <name>karvo::ui::ColumnTitles</name>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
</context>
</TS>
