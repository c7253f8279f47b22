<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::rules::Importacao</name>
    <message>
        <source>(vazia)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>Atenção! É necessário Configurar o &quot;de para&quot; para o Gênero/Espécie %1 em Fornecedor Integração </source>
        <translation>Warning! The code mapping for the Gender/Species %1 must be set up in Supplier Integration </translation>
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
        <source>Operação não permitida! Quantidade de animais informada(%1) ultrapassou a quantidade restante do Lote (%2), (Recebidas = %3) - (Pesadas = %4)!</source>
        <translation>Operation not allowed! The number of animals given (%1) exceeds the number left in the Lot (%2), (Received = %3) - (Weighed = %4)!</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de animais Importada(%1) é diferente da quantidade do Lote (%2)</source>
        <translation>Operation not allowed! The number of animals imported (%1) differs from the number in the Lot (%2)</translation>
    </message>
    <message>
        <source>Classificação Pesagem não cadastrada para a empresa selecionada.</source>
        <translation>Weighing Classification not registered for the selected company.</translation>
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
</context>
</TS>
