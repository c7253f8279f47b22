<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_CarcacaPesagemConfigurar</name>
    <message>
        <source>Carcaça Pesagem - Configurar</source>
        <translation>Carcass Weighing - Settings</translation>
    </message>
    <message>
        <source>Formato do Arquivo</source>
        <translation>File Format</translation>
    </message>
    <message>
        <source>Campos de Tamanho Fixo</source>
        <translation>Fixed-Width Fields</translation>
    </message>
    <message>
        <source>Campos Separados por Vírgula (CSV)</source>
        <translation>Comma-Separated Fields (CSV)</translation>
    </message>
    <message>
        <source>Validar Quantidade Importada x Recebida</source>
        <translation>Check Imported x Received Quantity</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>Atenção! Este gênero %1 está inativado no sistema!</source>
        <translation>Warning! The category %1 is inactive in the system!</translation>
    </message>
    <message>
        <source>Valores Padrão</source>
        <translation>Default Values</translation>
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
        <source>Tipificação</source>
        <translation>Grading</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Idade</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Campos</source>
        <translation>Fields</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Importar</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Inicial</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Este layout não tem campos cadastrados: não há posições a configurar.</source>
        <translation>This layout has no fields registered: there are no positions to set.</translation>
    </message>
    <message>
        <source>Reclassificação</source>
        <translation>Reclassification</translation>
    </message>
    <message>
        <source>Reclassificar Idade dos animais selecionados com cronologia abaixo de </source>
        <translation>Reclassify the Age of the selected animals aged under </translation>
    </message>
    <message>
        <source>meses para:</source>
        <translation>months to:</translation>
    </message>
    <message>
        <source>Animais com cronologia acima de </source>
        <translation>Animals aged over </translation>
    </message>
    <message>
        <source>meses</source>
        <translation>months</translation>
    </message>
    <message>
        <source>Espécie Origem</source>
        <translation>Source Species</translation>
    </message>
    <message>
        <source>Espécie Destino</source>
        <translation>Target Species</translation>
    </message>
    <message>
        <source>Reclassificar Espécie Fêmea</source>
        <translation>Reclassify Female Species</translation>
    </message>
    <message>
        <source>Reclassificar Espécie Macho</source>
        <translation>Reclassify Male Species</translation>
    </message>
    <message>
        <source>Atenção! Não existe layout de importação cadastrado para a empresa selecionada. Não há o que configurar.</source>
        <translation>Warning! There is no import layout registered for the selected company. There is nothing to set up.</translation>
    </message>
    <message>
        <source>Tipificação Inválida!</source>
        <translation>Invalid Grading!</translation>
    </message>
    <message>
        <source>Atenção! Idade não localizada no sistema!</source>
        <translation>Warning! Age not found in the system!</translation>
    </message>
    <message>
        <source>Endereço Inválido!</source>
        <translation>Invalid Address!</translation>
    </message>
    <message>
        <source>Atenção! Gênero não Localizado!</source>
        <translation>Warning! Category not Found!</translation>
    </message>
</context>
<context>
    <name>karvo::TF_CarcacaPesagemImportarArquivo</name>
    <message>
        <source>Importar Pesagens de Abate</source>
        <translation>Import Slaughter Weighings</translation>
    </message>
    <message>
        <source>&amp;Importar</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Importar Arquivo</source>
        <translation>Import File</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Farmer</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Procurar o arquivo (F3)</source>
        <translation>Browse for the file (F3)</translation>
    </message>
    <message>
        <source>Aguarde, importando arquivo...</source>
        <translation>Please wait, importing the file...</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Peso 1</source>
        <translation>Weight 1</translation>
    </message>
    <message>
        <source>Peso 2</source>
        <translation>Weight 2</translation>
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
        <source>Idade</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Arquivo não encontrado!</source>
        <translation>File not found!</translation>
    </message>
    <message>
        <source>%1 animal(is) no arquivo, %2 kg; restam %3 de %4 cabeças no lote.</source>
        <translation>%1 animal(s) in the file, %2 kg; %3 of %4 head left in the lot.</translation>
    </message>
    <message>
        <source>A importação deste arquivo não será feita. Linha %1: %2</source>
        <translation>This file will not be imported. Line %1: %2</translation>
    </message>
    <message>
        <source>A importação deste arquivo não será feita. %1</source>
        <translation>This file will not be imported. %1</translation>
    </message>
    <message>
        <source>Arquivo não selecionado!</source>
        <translation>No file selected!</translation>
    </message>
    <message>
        <source>Confirma a importação do arquivo selecionado?</source>
        <translation>Import the selected file?</translation>
    </message>
    <message>
        <source>Importação do arquivo concluída.</source>
        <translation>File import completed.</translation>
    </message>
</context>
<context>
    <name>karvo::ui::ColumnTitles</name>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
</context>
</TS>
