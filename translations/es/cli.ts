<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::cli::Admin</name>
    <message>
        <source>Uso: karvo_admin init [--db PASTA | --pg CONEXAO] [--demo]
     karvo_admin upgrade [--db PASTA | --pg CONEXAO]
     karvo_admin check [--db PASTA | --pg CONEXAO]
     karvo_admin backup [--db PASTA] --to ARQUIVO
     karvo_admin restore [--db PASTA] --from ARQUIVO</source>
        <translation>Uso: karvo_admin init [--db CARPETA | --pg CONEXION] [--demo]
     karvo_admin upgrade [--db CARPETA | --pg CONEXION]
     karvo_admin check [--db CARPETA | --pg CONEXION]
     karvo_admin backup [--db CARPETA] --to ARCHIVO
     karvo_admin restore [--db CARPETA] --from ARCHIVO</translation>
    </message>
    <message>
        <source>Cria, atualiza, confere e copia o banco de dados do sistema, sem janela.
Comandos: init, upgrade, check, backup, restore.</source>
        <translation>Crea, actualiza, verifica y copia la base de datos del sistema, sin ventana.
Comandos: init, upgrade, check, backup, restore.</translation>
    </message>
    <message>
        <source>init: grava também os dados de demonstração.</source>
        <translation>init: graba también los datos de demostración.</translation>
    </message>
    <message>
        <source>backup: arquivo da cópia de segurança.</source>
        <translation>backup: archivo de la copia de seguridad.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>restore: arquivo da cópia de segurança.</source>
        <translation>restore: archivo de la copia de seguridad.</translation>
    </message>
    <message>
        <source>comando</source>
        <translation>comando</translation>
    </message>
    <message>
        <source>init, upgrade, check, backup ou restore.</source>
        <translation>init, upgrade, check, backup o restore.</translation>
    </message>
    <message>
        <source>Informe um comando: init, upgrade, check, backup ou restore.</source>
        <translation>Indique un comando: init, upgrade, check, backup o restore.</translation>
    </message>
    <message>
        <source>Comando desconhecido: %1.</source>
        <translation>Comando desconocido: %1.</translation>
    </message>
    <message>
        <source>--demo só vale para init.</source>
        <translation>--demo solo vale para init.</translation>
    </message>
    <message>
        <source>--to só vale para backup e --from só para restore.</source>
        <translation>--to solo vale para backup y --from solo para restore.</translation>
    </message>
    <message>
        <source>backup e restore são para o banco embutido (--db). Um servidor PostgreSQL é copiado com pg_dump e restaurado com pg_restore (veja o README).</source>
        <translation>backup y restore son para la base de datos embebida (--db). Un servidor PostgreSQL se copia con pg_dump y se restaura con pg_restore (vea el README).</translation>
    </message>
    <message>
        <source>Informe o arquivo da cópia com --to ARQUIVO.</source>
        <translation>Indique el archivo de la copia con --to ARCHIVO.</translation>
    </message>
    <message>
        <source>Informe o arquivo da cópia com --from ARQUIVO.</source>
        <translation>Indique el archivo de la copia con --from ARCHIVO.</translation>
    </message>
    <message>
        <source>Versão %1 do esquema: %2. Feito.</source>
        <translation>Versión %1 del esquema: %2. Hecho.</translation>
    </message>
    <message>
        <source>Erro: o banco %1 já tem o esquema do sistema (versão %2); use karvo_admin upgrade para atualizá-lo.</source>
        <translation>Error: la base de datos %1 ya tiene el esquema del sistema (versión %2); use karvo_admin upgrade para actualizarla.</translation>
    </message>
    <message>
        <source>Banco criado: %1, versão %2 do esquema.</source>
        <translation>Base de datos creada: %1, versión %2 del esquema.</translation>
    </message>
    <message>
        <source>Papel das estações: %1. Dê-o ao usuário de cada estação: GRANT %1 TO usuario;</source>
        <translation>Rol de las estaciones: %1. Otórguelo al usuario de cada estación: GRANT %1 TO usuario;</translation>
    </message>
    <message>
        <source>Dados de demonstração gravados.</source>
        <translation>Datos de demostración grabados.</translation>
    </message>
    <message>
        <source>Arquivo de pesagem de exemplo: %1</source>
        <translation>Archivo de pesaje de ejemplo: %1</translation>
    </message>
    <message>
        <source>Configurações de instalação gravadas em %1.</source>
        <translation>Configuración de instalación grabada en %1.</translation>
    </message>
    <message>
        <source>O banco %1 já está na versão %2 do esquema; nada a fazer.</source>
        <translation>La base de datos %1 ya está en la versión %2 del esquema; nada que hacer.</translation>
    </message>
    <message>
        <source>Atualizando %1 da versão %2 para a versão %3 do esquema.</source>
        <translation>Actualizando %1 de la versión %2 a la versión %3 del esquema.</translation>
    </message>
    <message>
        <source>Banco atualizado: versão %1 do esquema.</source>
        <translation>Base de datos actualizada: versión %1 del esquema.</translation>
    </message>
    <message>
        <source>O banco %1 está completo e na versão %2 do esquema.</source>
        <translation>La base de datos %1 está completa y en la versión %2 del esquema.</translation>
    </message>
    <message>
        <source>Cópia de segurança de %1 gravada em %2: versão %3 do esquema, %4 bytes.</source>
        <translation>Copia de seguridad de %1 grabada en %2: versión %3 del esquema, %4 bytes.</translation>
    </message>
    <message>
        <source>Banco restaurado em %1 da cópia %2: versão %3 do esquema.</source>
        <translation>Base de datos restaurada en %1 desde la copia %2: versión %3 del esquema.</translation>
    </message>
    <message>
        <source>Os arquivos que estavam na pasta foram guardados em %1.</source>
        <translation>Los archivos que estaban en la carpeta se guardaron en %1.</translation>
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
        <translation>Carpeta de la base de datos embebida (SQLite).</translation>
    </message>
    <message>
        <source>pasta</source>
        <translation>carpeta</translation>
    </message>
    <message>
        <source>Servidor PostgreSQL: string de conexão libpq ou service=nome.</source>
        <translation>Servidor PostgreSQL: cadena de conexión libpq o service=nombre.</translation>
    </message>
    <message>
        <source>conexao</source>
        <translation>conexion</translation>
    </message>
    <message>
        <source>Idioma das mensagens: 1 português, 2 espanhol, 3 inglês.</source>
        <translation>Idioma de los mensajes: 1 portugués, 2 español, 3 inglés.</translation>
    </message>
    <message>
        <source>Informe --db ou --pg, não os dois.</source>
        <translation>Indique --db o --pg, no ambos.</translation>
    </message>
    <message>
        <source>o banco %1 não tem o esquema do sistema.</source>
        <translation>la base de datos %1 no tiene el esquema del sistema.</translation>
    </message>
    <message>
        <source>Empresa do lote.</source>
        <translation>Empresa del lote.</translation>
    </message>
    <message>
        <source>codigo</source>
        <translation>codigo</translation>
    </message>
    <message>
        <source>Data de abate do lote (DD/MM/AAAA).</source>
        <translation>Fecha de faena del lote (DD/MM/AAAA).</translation>
    </message>
    <message>
        <source>data</source>
        <translation>fecha</translation>
    </message>
    <message>
        <source>Lote (número do lote de abate).</source>
        <translation>Lote (número del lote de faena).</translation>
    </message>
    <message>
        <source>numero</source>
        <translation>numero</translation>
    </message>
    <message>
        <source>Usuário da sessão.</source>
        <translation>Usuario de la sesión.</translation>
    </message>
    <message>
        <source>nome</source>
        <translation>nombre</translation>
    </message>
    <message>
        <source>Informe a empresa com --company N.</source>
        <translation>Indique la empresa con --company N.</translation>
    </message>
    <message>
        <source>Informe a data de abate com --date DD/MM/AAAA.</source>
        <translation>Indique la fecha de faena con --date DD/MM/AAAA.</translation>
    </message>
    <message>
        <source>Informe o lote com --lot N.</source>
        <translation>Indique el lote con --lot N.</translation>
    </message>
    <message>
        <source>Mensagem do banco de dados: %1</source>
        <translation>Mensaje de la base de datos: %1</translation>
    </message>
</context>
<context>
    <name>karvo::cli::Import</name>
    <message>
        <source>Importa um arquivo de pesagem de abate para um lote, sem janela.</source>
        <translation>Importa un archivo de pesaje de faena a un lote, sin ventana.</translation>
    </message>
    <message>
        <source>Mostra o que seria importado, sem gravar nada.</source>
        <translation>Muestra lo que se importaría, sin grabar nada.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>Arquivo de pesagem.</source>
        <translation>Archivo de pesaje.</translation>
    </message>
    <message>
        <source>Informe um arquivo de pesagem.</source>
        <translation>Indique un archivo de pesaje.</translation>
    </message>
    <message>
        <source>Prévia da importação: nada foi gravado.</source>
        <translation>Vista previa de la importación: no se grabó nada.</translation>
    </message>
    <message>
        <source>Seq</source>
        <translation>Sec</translation>
    </message>
    <message>
        <source>Carcaças</source>
        <translation>Canales</translation>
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
        <source>Animais: %1 (restam %2 no lote: recebidas %3, pesadas %4)</source>
        <translation>Animales: %1 (quedan %2 en el lote: recibidas %3, pesadas %4)</translation>
    </message>
    <message>
        <source>Peso total: %1 kg</source>
        <translation>Peso total: %1 kg</translation>
    </message>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Erro: empresa %1 não cadastrada.</source>
        <translation>Error: empresa %1 no registrada.</translation>
    </message>
    <message>
        <source>Erro: lote %1 não encontrado na empresa %2.</source>
        <translation>Error: lote %1 no encontrado en la empresa %2.</translation>
    </message>
    <message>
        <source>Erro: o lote %1 é de %2, não de %3.</source>
        <translation>Error: el lote %1 es del %2, no del %3.</translation>
    </message>
    <message>
        <source>Linha %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
    <message>
        <source>Importação do arquivo concluída.</source>
        <translation>Importación del archivo concluida.</translation>
    </message>
    <message>
        <source>Animais: %1</source>
        <translation>Animales: %1</translation>
    </message>
    <message>
        <source>Cabeças: %1</source>
        <translation>Cabezas: %1</translation>
    </message>
    <message>
        <source>Uso: karvo_import [--db PASTA | --pg CONEXAO] --company N --date DD/MM/AAAA --lot N [--user NOME] [--dry-run] ARQUIVO</source>
        <translation>Uso: karvo_import [--db CARPETA | --pg CONEXION] --company N --date DD/MM/AAAA --lot N [--user NOMBRE] [--dry-run] ARCHIVO</translation>
    </message>
    <message>
        <source>Erro inesperado na importação.</source>
        <translation>Error inesperado en la importación.</translation>
    </message>
</context>
<context>
    <name>karvo::cli::Quebra</name>
    <message>
        <source>Lista a quebra de resfriamento de cada lote de um período, das meias carcaças pesadas a frio.</source>
        <translation>Lista la merma de enfriamiento de cada lote de un período, de las medias canales pesadas en frío.</translation>
    </message>
    <message>
        <source>Empresa.</source>
        <translation>Empresa.</translation>
    </message>
    <message>
        <source>Primeiro dia de abate.</source>
        <translation>Primer día de faena.</translation>
    </message>
    <message>
        <source>DD/MM/AAAA</source>
        <translation>DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Último dia de abate.</source>
        <translation>Último día de faena.</translation>
    </message>
    <message>
        <source>Arquivo CSV a gravar.</source>
        <translation>Archivo CSV a grabar.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>Usuário da sessão.</source>
        <translation>Usuario de la sesión.</translation>
    </message>
    <message>
        <source>nome</source>
        <translation>nombre</translation>
    </message>
    <message>
        <source>Argumento inesperado: %1</source>
        <translation>Argumento inesperado: %1</translation>
    </message>
    <message>
        <source>Informe a empresa com --company N.</source>
        <translation>Indique la empresa con --company N.</translation>
    </message>
    <message>
        <source>Informe o período com --from DD/MM/AAAA --to DD/MM/AAAA.</source>
        <translation>Indique el período con --from DD/MM/AAAA --to DD/MM/AAAA.</translation>
    </message>
    <message>
        <source>O período termina antes de começar.</source>
        <translation>El período termina antes de empezar.</translation>
    </message>
    <message>
        <source>Informe o arquivo CSV com --csv ARQUIVO.</source>
        <translation>Indique el archivo CSV con --csv ARCHIVO.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Cabezas</translation>
    </message>
    <message>
        <source>Meias</source>
        <translation>Medias</translation>
    </message>
    <message>
        <source>A frio</source>
        <translation>En frío</translation>
    </message>
    <message>
        <source>Quente kg</source>
        <translation>Caliente kg</translation>
    </message>
    <message>
        <source>Frio kg</source>
        <translation>Frío kg</translation>
    </message>
    <message>
        <source>Quebra kg</source>
        <translation>Merma kg</translation>
    </message>
    <message>
        <source>Quebra %</source>
        <translation>Merma %</translation>
    </message>
    <message>
        <source>Lotes: %1</source>
        <translation>Lotes: %1</translation>
    </message>
    <message>
        <source>Quebra do período: %1 kg (%2 %) em %3 de %4 meias carcaças pesadas a frio</source>
        <translation>Merma del período: %1 kg (%2 %) en %3 de %4 medias canales pesadas en frío</translation>
    </message>
    <message>
        <source>Nenhuma meia carcaça pesada a frio no período</source>
        <translation>Ninguna media canal pesada en frío en el período</translation>
    </message>
    <message>
        <source>não foi possível gravar %1: %2</source>
        <translation>no fue posible grabar %1: %2</translation>
    </message>
    <message>
        <source>CSV gravado em %1</source>
        <translation>CSV grabado en %1</translation>
    </message>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Uso: karvo_quebra [--db PASTA | --pg CONEXAO] --company N --from DD/MM/AAAA --to DD/MM/AAAA [--csv ARQUIVO] [--language N]</source>
        <translation>Uso: karvo_quebra [--db CARPETA | --pg CONEXION] --company N --from DD/MM/AAAA --to DD/MM/AAAA [--csv ARCHIVO] [--language N]</translation>
    </message>
    <message>
        <source>Erro inesperado na quebra.</source>
        <translation>Error inesperado en la merma.</translation>
    </message>
</context>
<context>
    <name>karvo::cli::Romaneio</name>
    <message>
        <source>Gera o romaneio de abate de um lote em PDF, sem janela.</source>
        <translation>Genera el romaneo de faena de un lote en PDF, sin ventana.</translation>
    </message>
    <message>
        <source>Arquivo PDF a gravar.</source>
        <translation>Archivo PDF a grabar.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>Informe o arquivo PDF com --out ARQUIVO.pdf.</source>
        <translation>Indique el archivo PDF con --out ARCHIVO.pdf.</translation>
    </message>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Erro: %1: lote %2 da empresa %3 em %4.</source>
        <translation>Error: %1: lote %2 de la empresa %3 el %4.</translation>
    </message>
    <message>
        <source>não foi possível gravar %1</source>
        <translation>no fue posible grabar %1</translation>
    </message>
    <message>
        <source>Romaneio gravado em %1</source>
        <translation>Romaneo grabado en %1</translation>
    </message>
    <message>
        <source>Páginas: %1</source>
        <translation>Páginas: %1</translation>
    </message>
    <message>
        <source>Animais: %1</source>
        <translation>Animales: %1</translation>
    </message>
    <message>
        <source>Peso total: %1 kg (%2 @)</source>
        <translation>Peso total: %1 kg (%2 @)</translation>
    </message>
    <message>
        <source>Lote em aberto</source>
        <translation>Lote abierto</translation>
    </message>
    <message>
        <source>Uso: karvo_romaneio [--db PASTA | --pg CONEXAO] --company N --date DD/MM/AAAA --lot N [--user NOME] --out ARQUIVO.pdf</source>
        <translation>Uso: karvo_romaneio [--db CARPETA | --pg CONEXION] --company N --date DD/MM/AAAA --lot N [--user NOMBRE] --out ARCHIVO.pdf</translation>
    </message>
    <message>
        <source>Erro inesperado no romaneio.</source>
        <translation>Error inesperado en el romaneo.</translation>
    </message>
    <message>
        <source>Quebra a frio: %1 kg (%2 %), %3 de %4 meias carcaças pesadas a frio</source>
        <translation>Merma en frío: %1 kg (%2 %), %3 de %4 medias canales pesadas en frío</translation>
    </message>
</context>
</TS>
