<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::cli::Admin</name>
    <message>
        <source>Uso: karvo_admin init [--db PASTA | --pg CONEXAO] [--demo]
     karvo_admin upgrade [--db PASTA | --pg CONEXAO]
     karvo_admin check [--db PASTA | --pg CONEXAO]
     karvo_admin backup [--db PASTA] --to ARQUIVO
     karvo_admin restore [--db PASTA] --from ARQUIVO</source>
        <translation>Usage: karvo_admin init [--db FOLDER | --pg CONNECTION] [--demo]
       karvo_admin upgrade [--db FOLDER | --pg CONNECTION]
       karvo_admin check [--db FOLDER | --pg CONNECTION]
       karvo_admin backup [--db FOLDER] --to FILE
       karvo_admin restore [--db FOLDER] --from FILE</translation>
    </message>
    <message>
        <source>Cria, atualiza, confere e copia o banco de dados do sistema, sem janela.
Comandos: init, upgrade, check, backup, restore.</source>
        <translation>Creates, upgrades, checks and copies the system&apos;s database, without a window.
Commands: init, upgrade, check, backup, restore.</translation>
    </message>
    <message>
        <source>init: grava também os dados de demonstração.</source>
        <translation>init: also writes the demo data.</translation>
    </message>
    <message>
        <source>backup: arquivo da cópia de segurança.</source>
        <translation>backup: the backup file.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>file</translation>
    </message>
    <message>
        <source>restore: arquivo da cópia de segurança.</source>
        <translation>restore: the backup file.</translation>
    </message>
    <message>
        <source>comando</source>
        <translation>command</translation>
    </message>
    <message>
        <source>init, upgrade, check, backup ou restore.</source>
        <translation>init, upgrade, check, backup or restore.</translation>
    </message>
    <message>
        <source>Informe um comando: init, upgrade, check, backup ou restore.</source>
        <translation>Give a command: init, upgrade, check, backup or restore.</translation>
    </message>
    <message>
        <source>Comando desconhecido: %1.</source>
        <translation>Unknown command: %1.</translation>
    </message>
    <message>
        <source>--demo só vale para init.</source>
        <translation>--demo is for init only.</translation>
    </message>
    <message>
        <source>--to só vale para backup e --from só para restore.</source>
        <translation>--to is for backup only and --from for restore only.</translation>
    </message>
    <message>
        <source>backup e restore são para o banco embutido (--db). Um servidor PostgreSQL é copiado com pg_dump e restaurado com pg_restore (veja o README).</source>
        <translation>backup and restore are for the embedded database (--db). A PostgreSQL server is copied with pg_dump and restored with pg_restore (see the README).</translation>
    </message>
    <message>
        <source>Informe o arquivo da cópia com --to ARQUIVO.</source>
        <translation>Give the backup file with --to FILE.</translation>
    </message>
    <message>
        <source>Informe o arquivo da cópia com --from ARQUIVO.</source>
        <translation>Give the backup file with --from FILE.</translation>
    </message>
    <message>
        <source>Versão %1 do esquema: %2. Feito.</source>
        <translation>Schema version %1: %2. Done.</translation>
    </message>
    <message>
        <source>Erro: o banco %1 já tem o esquema do sistema (versão %2); use karvo_admin upgrade para atualizá-lo.</source>
        <translation>Error: the database %1 already has the system&apos;s schema (version %2); use karvo_admin upgrade to upgrade it.</translation>
    </message>
    <message>
        <source>Banco criado: %1, versão %2 do esquema.</source>
        <translation>Database created: %1, schema version %2.</translation>
    </message>
    <message>
        <source>Papel das estações: %1. Dê-o ao usuário de cada estação: GRANT %1 TO usuario;</source>
        <translation>Workstations&apos; role: %1. Grant it to each workstation&apos;s user: GRANT %1 TO username;</translation>
    </message>
    <message>
        <source>Dados de demonstração gravados.</source>
        <translation>Demo data written.</translation>
    </message>
    <message>
        <source>Arquivo de pesagem de exemplo: %1</source>
        <translation>Sample weighing file: %1</translation>
    </message>
    <message>
        <source>Configurações de instalação gravadas em %1.</source>
        <translation>Installation settings written to %1.</translation>
    </message>
    <message>
        <source>O banco %1 já está na versão %2 do esquema; nada a fazer.</source>
        <translation>The database %1 is already at schema version %2; nothing to do.</translation>
    </message>
    <message>
        <source>Atualizando %1 da versão %2 para a versão %3 do esquema.</source>
        <translation>Upgrading %1 from schema version %2 to version %3.</translation>
    </message>
    <message>
        <source>Banco atualizado: versão %1 do esquema.</source>
        <translation>Database upgraded: schema version %1.</translation>
    </message>
    <message>
        <source>O banco %1 está completo e na versão %2 do esquema.</source>
        <translation>The database %1 is complete and at schema version %2.</translation>
    </message>
    <message>
        <source>Cópia de segurança de %1 gravada em %2: versão %3 do esquema, %4 bytes.</source>
        <translation>Backup of %1 written to %2: schema version %3, %4 bytes.</translation>
    </message>
    <message>
        <source>Banco restaurado em %1 da cópia %2: versão %3 do esquema.</source>
        <translation>Database restored into %1 from the backup %2: schema version %3.</translation>
    </message>
    <message>
        <source>Os arquivos que estavam na pasta foram guardados em %1.</source>
        <translation>The files that were in the folder were kept in %1.</translation>
    </message>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
</context>
<context>
    <name>karvo::cli::Banco</name>
    <message>
        <source>Pasta do banco embutido (SQLite).</source>
        <translation>Folder of the embedded database (SQLite).</translation>
    </message>
    <message>
        <source>pasta</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>Servidor PostgreSQL: string de conexão libpq ou service=nome.</source>
        <translation>PostgreSQL server: libpq connection string or service=name.</translation>
    </message>
    <message>
        <source>conexao</source>
        <translation>conninfo</translation>
    </message>
    <message>
        <source>Idioma das mensagens: 1 português, 2 espanhol, 3 inglês.</source>
        <translation>Language of the messages: 1 Portuguese, 2 Spanish, 3 English.</translation>
    </message>
    <message>
        <source>Informe --db ou --pg, não os dois.</source>
        <translation>Give --db or --pg, not both.</translation>
    </message>
    <message>
        <source>o banco %1 não tem o esquema do sistema.</source>
        <translation>the database %1 does not have the system&apos;s schema.</translation>
    </message>
    <message>
        <source>Empresa do lote.</source>
        <translation>Company of the lot.</translation>
    </message>
    <message>
        <source>codigo</source>
        <translation>code</translation>
    </message>
    <message>
        <source>Data de abate do lote (DD/MM/AAAA).</source>
        <translation>Slaughter date of the lot (DD/MM/YYYY).</translation>
    </message>
    <message>
        <source>data</source>
        <translation>date</translation>
    </message>
    <message>
        <source>Lote (número do lote de abate).</source>
        <translation>Lot (number of the slaughter lot).</translation>
    </message>
    <message>
        <source>numero</source>
        <translation>number</translation>
    </message>
    <message>
        <source>Usuário da sessão.</source>
        <translation>User of the session.</translation>
    </message>
    <message>
        <source>nome</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Informe a empresa com --company N.</source>
        <translation>Give the company with --company N.</translation>
    </message>
    <message>
        <source>Informe a data de abate com --date DD/MM/AAAA.</source>
        <translation>Give the slaughter date with --date DD/MM/YYYY.</translation>
    </message>
    <message>
        <source>Informe o lote com --lot N.</source>
        <translation>Give the lot with --lot N.</translation>
    </message>
    <message>
        <source>Mensagem do banco de dados: %1</source>
        <translation>Database message: %1</translation>
    </message>
</context>
<context>
    <name>karvo::cli::Import</name>
    <message>
        <source>Importa um arquivo de pesagem de abate para um lote, sem janela.</source>
        <translation>Imports a slaughter weighing file into a lot, without a window.</translation>
    </message>
    <message>
        <source>Mostra o que seria importado, sem gravar nada.</source>
        <translation>Shows what would be imported, writing nothing.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Arquivo de pesagem.</source>
        <translation>Weighing file.</translation>
    </message>
    <message>
        <source>Informe um arquivo de pesagem.</source>
        <translation>Give a weighing file.</translation>
    </message>
    <message>
        <source>Prévia da importação: nada foi gravado.</source>
        <translation>Import preview: nothing was written.</translation>
    </message>
    <message>
        <source>Seq</source>
        <translation>Seq</translation>
    </message>
    <message>
        <source>Carcaças</source>
        <translation>Carcasses</translation>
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
        <source>Animais: %1 (restam %2 no lote: recebidas %3, pesadas %4)</source>
        <translation>Animals: %1 (%2 left in the lot: %3 received, %4 weighed)</translation>
    </message>
    <message>
        <source>Peso total: %1 kg</source>
        <translation>Total weight: %1 kg</translation>
    </message>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Erro: empresa %1 não cadastrada.</source>
        <translation>Error: company %1 is not registered.</translation>
    </message>
    <message>
        <source>Erro: lote %1 não encontrado na empresa %2.</source>
        <translation>Error: lot %1 not found in company %2.</translation>
    </message>
    <message>
        <source>Erro: o lote %1 é de %2, não de %3.</source>
        <translation>Error: lot %1 is dated %2, not %3.</translation>
    </message>
    <message>
        <source>Linha %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Importação do arquivo concluída.</source>
        <translation>File import completed.</translation>
    </message>
    <message>
        <source>Animais: %1</source>
        <translation>Animals: %1</translation>
    </message>
    <message>
        <source>Cabeças: %1</source>
        <translation>Head: %1</translation>
    </message>
    <message>
        <source>Uso: karvo_import [--db PASTA | --pg CONEXAO] --company N --date DD/MM/AAAA --lot N [--user NOME] [--dry-run] ARQUIVO</source>
        <translation>Usage: karvo_import [--db FOLDER | --pg CONNINFO] --company N --date DD/MM/YYYY --lot N [--user NAME] [--dry-run] FILE</translation>
    </message>
    <message>
        <source>Erro inesperado na importação.</source>
        <translation>Unexpected error in the import.</translation>
    </message>
</context>
<context>
    <name>karvo::cli::Quebra</name>
    <message>
        <source>Lista a quebra de resfriamento de cada lote de um período, das meias carcaças pesadas a frio.</source>
        <translation>Lists the chilling shrink of each lot of a period, from the half carcasses weighed cold.</translation>
    </message>
    <message>
        <source>Empresa.</source>
        <translation>Company.</translation>
    </message>
    <message>
        <source>Primeiro dia de abate.</source>
        <translation>First slaughter day.</translation>
    </message>
    <message>
        <source>DD/MM/AAAA</source>
        <translation>DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Último dia de abate.</source>
        <translation>Last slaughter day.</translation>
    </message>
    <message>
        <source>Arquivo CSV a gravar.</source>
        <translation>CSV file to write.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Usuário da sessão.</source>
        <translation>Session user.</translation>
    </message>
    <message>
        <source>nome</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Argumento inesperado: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>Informe a empresa com --company N.</source>
        <translation>Give the company with --company N.</translation>
    </message>
    <message>
        <source>Informe o período com --from DD/MM/AAAA --to DD/MM/AAAA.</source>
        <translation>Give the period with --from DD/MM/YYYY --to DD/MM/YYYY.</translation>
    </message>
    <message>
        <source>O período termina antes de começar.</source>
        <translation>The period ends before it starts.</translation>
    </message>
    <message>
        <source>Informe o arquivo CSV com --csv ARQUIVO.</source>
        <translation>Give the CSV file with --csv FILE.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Heads</translation>
    </message>
    <message>
        <source>Meias</source>
        <translation>Halves</translation>
    </message>
    <message>
        <source>A frio</source>
        <translation>Cold</translation>
    </message>
    <message>
        <source>Quente kg</source>
        <translation>Hot kg</translation>
    </message>
    <message>
        <source>Frio kg</source>
        <translation>Cold kg</translation>
    </message>
    <message>
        <source>Quebra kg</source>
        <translation>Shrink kg</translation>
    </message>
    <message>
        <source>Quebra %</source>
        <translation>Shrink %</translation>
    </message>
    <message>
        <source>Lotes: %1</source>
        <translation>Lots: %1</translation>
    </message>
    <message>
        <source>Quebra do período: %1 kg (%2 %) em %3 de %4 meias carcaças pesadas a frio</source>
        <translation>Shrink of the period: %1 kg (%2 %) over %3 of %4 half carcasses weighed cold</translation>
    </message>
    <message>
        <source>Nenhuma meia carcaça pesada a frio no período</source>
        <translation>No half carcass weighed cold in the period</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>could not write %1: %2</translation>
    </message>
    <message>
        <source>CSV gravado em %1</source>
        <translation>CSV written to %1</translation>
    </message>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Uso: karvo_quebra [--db PASTA | --pg CONEXAO] --company N --from DD/MM/AAAA --to DD/MM/AAAA [--csv ARQUIVO] [--language N]</source>
        <translation>Usage: karvo_quebra [--db FOLDER | --pg CONNINFO] --company N --from DD/MM/YYYY --to DD/MM/YYYY [--csv FILE] [--language N]</translation>
    </message>
    <message>
        <source>Erro inesperado na quebra.</source>
        <translation>Unexpected error in the shrink listing.</translation>
    </message>
</context>
<context>
    <name>karvo::cli::Romaneio</name>
    <message>
        <source>Gera o romaneio de abate de um lote em PDF, sem janela.</source>
        <translation>Writes a lot&apos;s slaughter report as a PDF file, without a window.</translation>
    </message>
    <message>
        <source>Arquivo PDF a gravar.</source>
        <translation>PDF file to write.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Informe o arquivo PDF com --out ARQUIVO.pdf.</source>
        <translation>Give the PDF file with --out FILE.pdf.</translation>
    </message>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Erro: %1: lote %2 da empresa %3 em %4.</source>
        <translation>Error: %1: lot %2 of company %3 on %4.</translation>
    </message>
    <message>
        <source>não foi possível gravar %1</source>
        <translation>could not write %1</translation>
    </message>
    <message>
        <source>Romaneio gravado em %1</source>
        <translation>Slaughter report written to %1</translation>
    </message>
    <message>
        <source>Páginas: %1</source>
        <translation>Pages: %1</translation>
    </message>
    <message>
        <source>Animais: %1</source>
        <translation>Animals: %1</translation>
    </message>
    <message>
        <source>Peso total: %1 kg (%2 @)</source>
        <translation>Total weight: %1 kg (%2 @)</translation>
    </message>
    <message>
        <source>Lote em aberto</source>
        <translation>Lot open</translation>
    </message>
    <message>
        <source>Uso: karvo_romaneio [--db PASTA | --pg CONEXAO] --company N --date DD/MM/AAAA --lot N [--user NOME] --out ARQUIVO.pdf</source>
        <translation>Usage: karvo_romaneio [--db FOLDER | --pg CONNECTION] --company N --date DD/MM/YYYY --lot N [--user NAME] --out FILE.pdf</translation>
    </message>
    <message>
        <source>Erro inesperado no romaneio.</source>
        <translation>Unexpected error in the slaughter report.</translation>
    </message>
    <message>
        <source>Quebra a frio: %1 kg (%2 %), %3 de %4 meias carcaças pesadas a frio</source>
        <translation>Chilling shrink: %1 kg (%2 %), %3 of %4 half carcasses weighed cold</translation>
    </message>
</context>
</TS>
