<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::server::Banco</name>
    <message>
        <source>%1 (esquema %2)</source>
        <translation>%1 (schema %2)</translation>
    </message>
    <message>
        <source>O arquivo %1 do banco de dados não foi encontrado na pasta %2. Restaure-o de uma cópia de segurança; sem ele o banco não é aberto.</source>
        <translation>The database file %1 was not found in folder %2. Restore it from a backup; without it the database is not opened.</translation>
    </message>
    <message>
        <source>Os arquivos %1 do banco de dados não foram encontrados na pasta %2. Restaure-os de uma cópia de segurança; sem eles o banco não é aberto.</source>
        <translation>The database files %1 were not found in folder %2. Restore them from a backup; without them the database is not opened.</translation>
    </message>
    <message>
        <source>Pasta do banco de dados não informada</source>
        <translation>No database folder given</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta do banco de dados %1</source>
        <translation>Could not create the database folder %1</translation>
    </message>
    <message>
        <source>Não foi possível abrir o banco de dados %1: %2</source>
        <translation>Could not open the database %1: %2</translation>
    </message>
    <message>
        <source>O banco de dados está na versão %1 do esquema, mais nova que a versão %2 que este programa conhece. Atualize o programa antes de usar este banco de dados.</source>
        <translation>The database is at schema version %1, newer than version %2 that this program knows. Update the program before using this database.</translation>
    </message>
    <message>
        <source>mais %1</source>
        <translation>%1 more</translation>
    </message>
    <message>
        <source>o arquivo %1 (esquema %2)</source>
        <translation>the file %1 (schema %2)</translation>
    </message>
    <message>
        <source>o esquema %1</source>
        <translation>the schema %1</translation>
    </message>
    <message>
        <source>%1 não tem as tabelas do sistema (faltam %2)</source>
        <translation>%1 lacks the system tables (missing: %2)</translation>
    </message>
    <message>
        <source>O banco de dados está incompleto: %1. Restaure o banco de uma cópia de segurança; ele não foi aberto para não gravar dados pela metade.</source>
        <translation>The database is incomplete: %1. Restore the database from a backup; it was not opened, so that no data is written by halves.</translation>
    </message>
    <message>
        <source>O banco de dados %1 está sendo restaurado de uma cópia de segurança; abra-o de novo quando a restauração terminar.</source>
        <translation>The database %1 is being restored from a backup; open it again when the restore has finished.</translation>
    </message>
    <message>
        <source>A atualização para a versão %1 do esquema falhou e foi desfeita; o banco continua na versão %2. Causa: %3</source>
        <translation>The upgrade to schema version %1 failed and was undone; the database stays at version %2. Cause: %3</translation>
    </message>
    <message>
        <source>as tabelas do sistema</source>
        <translation>the system&apos;s tables</translation>
    </message>
    <message>
        <source>a contagem de carcaças de cada endereço</source>
        <translation>each address&apos;s carcass count</translation>
    </message>
    <message>
        <source>os totais de cada lote</source>
        <translation>each lot&apos;s totals</translation>
    </message>
    <message>
        <source>a balança de cada estação e o registro dos pesos capturados</source>
        <translation>each workstation&apos;s scale and the record of captured weights</translation>
    </message>
    <message>
        <source>a impressão de etiquetas de cada estação</source>
        <translation>each workstation&apos;s label printing</translation>
    </message>
    <message>
        <source>a gravação de pesagens em bloco no servidor</source>
        <translation>writing weighings in blocks on the server</translation>
    </message>
    <message>
        <source>O banco de dados está na versão %1 do esquema, mais antiga que a versão %2 deste programa. Atualize o banco antes de usá-lo.</source>
        <translation>The database is at schema version %1, older than this program&apos;s version %2. Upgrade the database before using it.</translation>
    </message>
    <message>
        <source>O servidor recusou a criação do papel %1: %2. Crie o banco com um usuário que possa criar papéis (superusuário, ou com CREATEROLE).</source>
        <translation>The server refused to create the role %1: %2. Create the database as a user who may create roles (a superuser, or one with CREATEROLE).</translation>
    </message>
    <message>
        <source>O sistema principal abriu o arquivo %1 como banco principal, mas ele é o arquivo do esquema %2: assim nenhuma gravação pode ser feita. Abra como banco principal o arquivo %3 da pasta %4 e anexe a ele os arquivos dos esquemas.</source>
        <translation>The main system opened the file %1 as its main database, but it is the file of the %2 schema: nothing can be saved that way. Open the file %3 of the folder %4 as the main database and attach the schemas&apos; files to it.</translation>
    </message>
    <message>
        <source>a pesagem a frio das meias carcaças</source>
        <translation>the cold weighing of the half carcasses</translation>
    </message>
    <message>
        <source>Conexão %1 não existe</source>
        <translation>Connection %1 does not exist</translation>
    </message>
</context>
<context>
    <name>karvo::server::Classificacao</name>
    <message>
        <source>Operação não permitida! O peso da banda %1 não pode ser negativo.</source>
        <translation>Operation not allowed! The weight of half %1 cannot be negative.</translation>
    </message>
    <message>
        <source>Classificação Pesagem não cadastrada para a empresa selecionada.</source>
        <translation>No weighing class is registered for the selected company.</translation>
    </message>
</context>
<context>
    <name>karvo::server::Copia</name>
    <message>
        <source>Não foi possível criar a cópia do arquivo %1: %2</source>
        <translation>Could not create the copy of the file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível copiar o esquema %1: %2</source>
        <translation>Could not copy the schema %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar a cópia de segurança em %1: %2</source>
        <translation>Could not write the backup to %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível ler a cópia do arquivo %1: %2</source>
        <translation>Could not read the copy of the file %1: %2</translation>
    </message>
    <message>
        <source>O arquivo %1 não é uma cópia de segurança de um banco do sistema: %2. Nada foi restaurado.</source>
        <translation>The file %1 is not a backup of a database of the system: %2. Nothing was restored.</translation>
    </message>
    <message>
        <source>Não foi possível ler a cópia de segurança %1: %2</source>
        <translation>Could not read the backup %1: %2</translation>
    </message>
    <message>
        <source>o arquivo termina antes do fim da cópia</source>
        <translation>the file ends before the end of the backup</translation>
    </message>
    <message>
        <source>formato desconhecido</source>
        <translation>unknown format</translation>
    </message>
    <message>
        <source>contém %1, que não é um arquivo do banco</source>
        <translation>it holds %1, which is not a file of the database</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>falta o arquivo %1</source>
        <translation>the file %1 is missing</translation>
    </message>
    <message>
        <source>o arquivo %1 está danificado</source>
        <translation>the file %1 is damaged</translation>
    </message>
    <message>
        <source>não tem o esquema do sistema</source>
        <translation>it has no schema of the system</translation>
    </message>
    <message>
        <source>Não foi possível mover %1 para %2</source>
        <translation>Could not move %1 to %2</translation>
    </message>
    <message>
        <source>A pasta %1 não tem um banco de dados do sistema.</source>
        <translation>The folder %1 holds no database of the system.</translation>
    </message>
    <message>
        <source>A cópia de segurança %1 não existe.</source>
        <translation>The backup %1 does not exist.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>Could not create the folder %1.</translation>
    </message>
    <message>
        <source>O banco de dados da pasta %1 está em uso: feche o sistema em todas as estações que o usam e restaure de novo. Nada foi restaurado.</source>
        <translation>The database in the folder %1 is in use: close the system on every workstation that uses it and restore again. Nothing was restored.</translation>
    </message>
    <message>
        <source>Não foi possível gravar na pasta %1: %2</source>
        <translation>Could not write into the folder %1: %2</translation>
    </message>
</context>
<context>
    <name>karvo::server::Lote</name>
    <message>
        <source>Lote de abate %1 não encontrado</source>
        <translation>Slaughter lot %1 not found</translation>
    </message>
    <message>
        <source>Lote de abate %1 não pertence à empresa %2</source>
        <translation>Slaughter lot %1 does not belong to company %2</translation>
    </message>
    <message>
        <source>Lote de abate %1 já está encerrado</source>
        <translation>Slaughter lot %1 is already closed</translation>
    </message>
    <message>
        <source>Lote de abate %1 já foi liberado para o faturamento e não pode ser reaberto</source>
        <translation>Slaughter lot %1 has already been released for invoicing and cannot be reopened</translation>
    </message>
    <message>
        <source>Lote de abate %1 não está encerrado</source>
        <translation>Slaughter lot %1 is not closed</translation>
    </message>
    <message>
        <source>Pesagem de carcaça %1 não encontrada</source>
        <translation>Carcass weighing %1 not found</translation>
    </message>
</context>
<context>
    <name>karvo::server::Mensagens</name>
    <message>
        <source>Registro duplicado: já existe em %1 um registro com o mesmo valor de %2.</source>
        <translation>Duplicate record: %1 already has a record with the same value of %2.</translation>
    </message>
    <message>
        <source>Registro duplicado: o índice único %1 não permite repetir este valor.</source>
        <translation>Duplicate record: the unique index %1 does not allow this value twice.</translation>
    </message>
    <message>
        <source>Registro duplicado: já existe um registro com %1 = %2 (restrição %3).</source>
        <translation>Duplicate record: a record with %1 = %2 already exists (constraint %3).</translation>
    </message>
    <message>
        <source>Registro duplicado: a restrição de unicidade %1 não permite repetir este valor.</source>
        <translation>Duplicate record: the unique constraint %1 does not allow this value twice.</translation>
    </message>
    <message>
        <source>Operação não permitida: o registro faz referência a um cadastro que não existe, ou é referenciado por outros registros.</source>
        <translation>Operation not allowed: the record refers to a master record that does not exist, or other records refer to it.</translation>
    </message>
    <message>
        <source>Operação não permitida: %1 = %2 não está cadastrado em %3 (restrição %4).</source>
        <translation>Operation not allowed: %1 = %2 is not registered in %3 (constraint %4).</translation>
    </message>
    <message>
        <source>Operação não permitida: o registro de %1 faz referência a um cadastro que não existe (restrição %2).</source>
        <translation>Operation not allowed: the record of %1 refers to a master record that does not exist (constraint %2).</translation>
    </message>
    <message>
        <source>Operação não permitida: o registro de %1 é referenciado por registros de %2 (restrição %3).</source>
        <translation>Operation not allowed: records of %2 refer to the record of %1 (constraint %3).</translation>
    </message>
    <message>
        <source>Campo obrigatório não informado: %2 (%1).</source>
        <translation>Required field not filled in: %2 (%1).</translation>
    </message>
    <message>
        <source>Campo obrigatório não informado: %1.</source>
        <translation>Required field not filled in: %1.</translation>
    </message>
    <message>
        <source>Campo obrigatório não informado: %1 (%2).</source>
        <translation>Required field not filled in: %1 (%2).</translation>
    </message>
    <message>
        <source>Valor não permitido: a regra %1 não foi atendida.</source>
        <translation>Value not allowed: rule %1 was not met.</translation>
    </message>
    <message>
        <source>Valor não permitido em %1: a regra %2 não foi atendida.</source>
        <translation>Value not allowed in %1: rule %2 was not met.</translation>
    </message>
    <message>
        <source>O banco de dados está ocupado com a gravação de outra estação ou programa. Aguarde alguns instantes e tente de novo.</source>
        <translation>The database is busy saving for another workstation or program. Wait a moment and try again.</translation>
    </message>
    <message>
        <source>A gravação foi interrompida porque outra estação alterava os mesmos registros ao mesmo tempo. Tente de novo.</source>
        <translation>Saving was interrupted because another workstation was changing the same records at the same time. Try again.</translation>
    </message>
    <message>
        <source>O disco do banco de dados está cheio e nada foi gravado. Libere espaço no disco (ou chame o responsável pelo servidor) e tente de novo.</source>
        <translation>The database disk is full and nothing was saved. Free some disk space (or call whoever looks after the server) and try again.</translation>
    </message>
    <message>
        <source>O banco de dados está aberto só para leitura e não aceita gravações. Verifique a permissão de gravação nos arquivos do banco (ou do usuário no servidor) e abra o sistema de novo.</source>
        <translation>The database is open read-only and takes no changes. Check the write permission on the database files (or of the user on the server) and open the system again.</translation>
    </message>
    <message>
        <source>Não foi possível ler ou gravar os arquivos do banco de dados. Verifique se a pasta do banco está acessível e abra o sistema de novo.</source>
        <translation>The database files could not be read or written. Check that the database folder can be reached and open the system again.</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida e a operação não foi concluída. Feche o sistema e abra-o de novo; se a mensagem voltar, verifique a rede e o servidor.</source>
        <translation>The connection to the database server was lost and the operation was not completed. Close the system and open it again; if the message comes back, check the network and the server.</translation>
    </message>
    <message>
        <source>O texto pesquisado não pode terminar com uma barra invertida (\). Retire a barra ou complete o texto e pesquise de novo.</source>
        <translation>The search text cannot end with a backslash (\). Remove the backslash or complete the text and search again.</translation>
    </message>
</context>
</TS>
