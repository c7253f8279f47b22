<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::server::Banco</name>
    <message>
        <source>%1 (esquema %2)</source>
        <translation>%1 (esquema %2)</translation>
    </message>
    <message>
        <source>O arquivo %1 do banco de dados não foi encontrado na pasta %2. Restaure-o de uma cópia de segurança; sem ele o banco não é aberto.</source>
        <translation>El archivo %1 de la base de datos no se encontró en la carpeta %2. Restáurelo de una copia de seguridad; sin él la base no se abre.</translation>
    </message>
    <message>
        <source>Os arquivos %1 do banco de dados não foram encontrados na pasta %2. Restaure-os de uma cópia de segurança; sem eles o banco não é aberto.</source>
        <translation>Los archivos %1 de la base de datos no se encontraron en la carpeta %2. Restáurelos de una copia de seguridad; sin ellos la base no se abre.</translation>
    </message>
    <message>
        <source>Pasta do banco de dados não informada</source>
        <translation>Carpeta de la base de datos no indicada</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta do banco de dados %1</source>
        <translation>No fue posible crear la carpeta de la base de datos %1</translation>
    </message>
    <message>
        <source>Não foi possível abrir o banco de dados %1: %2</source>
        <translation>No fue posible abrir la base de datos %1: %2</translation>
    </message>
    <message>
        <source>O banco de dados está na versão %1 do esquema, mais nova que a versão %2 que este programa conhece. Atualize o programa antes de usar este banco de dados.</source>
        <translation>La base de datos está en la versión %1 del esquema, más nueva que la versión %2 que este programa conoce. Actualice el programa antes de usar esta base de datos.</translation>
    </message>
    <message>
        <source>mais %1</source>
        <translation>%1 más</translation>
    </message>
    <message>
        <source>o arquivo %1 (esquema %2)</source>
        <translation>el archivo %1 (esquema %2)</translation>
    </message>
    <message>
        <source>o esquema %1</source>
        <translation>el esquema %1</translation>
    </message>
    <message>
        <source>%1 não tem as tabelas do sistema (faltam %2)</source>
        <translation>%1 no tiene las tablas del sistema (faltan %2)</translation>
    </message>
    <message>
        <source>O banco de dados está incompleto: %1. Restaure o banco de uma cópia de segurança; ele não foi aberto para não gravar dados pela metade.</source>
        <translation>La base de datos está incompleta: %1. Restaure la base de datos desde una copia de seguridad; no se abrió para no grabar datos a medias.</translation>
    </message>
    <message>
        <source>O banco de dados %1 está sendo restaurado de uma cópia de segurança; abra-o de novo quando a restauração terminar.</source>
        <translation>La base de datos %1 se está restaurando de una copia de seguridad; ábrala de nuevo cuando la restauración termine.</translation>
    </message>
    <message>
        <source>A atualização para a versão %1 do esquema falhou e foi desfeita; o banco continua na versão %2. Causa: %3</source>
        <translation>La actualización a la versión %1 del esquema falló y se deshizo; la base de datos sigue en la versión %2. Causa: %3</translation>
    </message>
    <message>
        <source>as tabelas do sistema</source>
        <translation>las tablas del sistema</translation>
    </message>
    <message>
        <source>a contagem de carcaças de cada endereço</source>
        <translation>el conteo de canales de cada ubicación</translation>
    </message>
    <message>
        <source>os totais de cada lote</source>
        <translation>los totales de cada lote</translation>
    </message>
    <message>
        <source>a balança de cada estação e o registro dos pesos capturados</source>
        <translation>la balanza de cada estación y el registro de los pesos capturados</translation>
    </message>
    <message>
        <source>a impressão de etiquetas de cada estação</source>
        <translation>la impresión de etiquetas de cada estación</translation>
    </message>
    <message>
        <source>a gravação de pesagens em bloco no servidor</source>
        <translation>la grabación de pesajes en bloque en el servidor</translation>
    </message>
    <message>
        <source>O banco de dados está na versão %1 do esquema, mais antiga que a versão %2 deste programa. Atualize o banco antes de usá-lo.</source>
        <translation>La base de datos está en la versión %1 del esquema, más antigua que la versión %2 de este programa. Actualice la base de datos antes de usarla.</translation>
    </message>
    <message>
        <source>O servidor recusou a criação do papel %1: %2. Crie o banco com um usuário que possa criar papéis (superusuário, ou com CREATEROLE).</source>
        <translation>El servidor rechazó la creación del rol %1: %2. Cree la base de datos con un usuario que pueda crear roles (superusuario, o con CREATEROLE).</translation>
    </message>
    <message>
        <source>O sistema principal abriu o arquivo %1 como banco principal, mas ele é o arquivo do esquema %2: assim nenhuma gravação pode ser feita. Abra como banco principal o arquivo %3 da pasta %4 e anexe a ele os arquivos dos esquemas.</source>
        <translation>El sistema principal abrió el archivo %1 como base de datos principal, pero es el archivo del esquema %2: así no se puede grabar nada. Abra como base principal el archivo %3 de la carpeta %4 y anéxele los archivos de los esquemas.</translation>
    </message>
    <message>
        <source>a pesagem a frio das meias carcaças</source>
        <translation>el pesaje en frío de las medias canales</translation>
    </message>
    <message>
        <source>Conexão %1 não existe</source>
        <translation>La conexión %1 no existe</translation>
    </message>
</context>
<context>
    <name>karvo::server::Classificacao</name>
    <message>
        <source>Operação não permitida! O peso da banda %1 não pode ser negativo.</source>
        <translation>¡Operación no permitida! El peso de la media canal %1 no puede ser negativo.</translation>
    </message>
    <message>
        <source>Classificação Pesagem não cadastrada para a empresa selecionada.</source>
        <translation>Clasificación de Pesaje no registrada para la empresa seleccionada.</translation>
    </message>
</context>
<context>
    <name>karvo::server::Copia</name>
    <message>
        <source>Não foi possível criar a cópia do arquivo %1: %2</source>
        <translation>No fue posible crear la copia del archivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível copiar o esquema %1: %2</source>
        <translation>No fue posible copiar el esquema %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar a cópia de segurança em %1: %2</source>
        <translation>No fue posible grabar la copia de seguridad en %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível ler a cópia do arquivo %1: %2</source>
        <translation>No fue posible leer la copia del archivo %1: %2</translation>
    </message>
    <message>
        <source>O arquivo %1 não é uma cópia de segurança de um banco do sistema: %2. Nada foi restaurado.</source>
        <translation>El archivo %1 no es una copia de seguridad de una base de datos del sistema: %2. No se restauró nada.</translation>
    </message>
    <message>
        <source>Não foi possível ler a cópia de segurança %1: %2</source>
        <translation>No fue posible leer la copia de seguridad %1: %2</translation>
    </message>
    <message>
        <source>o arquivo termina antes do fim da cópia</source>
        <translation>el archivo termina antes del fin de la copia</translation>
    </message>
    <message>
        <source>formato desconhecido</source>
        <translation>formato desconocido</translation>
    </message>
    <message>
        <source>contém %1, que não é um arquivo do banco</source>
        <translation>contiene %1, que no es un archivo de la base de datos</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>No fue posible grabar %1: %2</translation>
    </message>
    <message>
        <source>falta o arquivo %1</source>
        <translation>falta el archivo %1</translation>
    </message>
    <message>
        <source>o arquivo %1 está danificado</source>
        <translation>el archivo %1 está dañado</translation>
    </message>
    <message>
        <source>não tem o esquema do sistema</source>
        <translation>no tiene el esquema del sistema</translation>
    </message>
    <message>
        <source>Não foi possível mover %1 para %2</source>
        <translation>No fue posible mover %1 a %2</translation>
    </message>
    <message>
        <source>A pasta %1 não tem um banco de dados do sistema.</source>
        <translation>La carpeta %1 no tiene una base de datos del sistema.</translation>
    </message>
    <message>
        <source>A cópia de segurança %1 não existe.</source>
        <translation>La copia de seguridad %1 no existe.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>No fue posible crear la carpeta %1.</translation>
    </message>
    <message>
        <source>O banco de dados da pasta %1 está em uso: feche o sistema em todas as estações que o usam e restaure de novo. Nada foi restaurado.</source>
        <translation>La base de datos de la carpeta %1 está en uso: cierre el sistema en todas las estaciones que la usan y restaure de nuevo. No se restauró nada.</translation>
    </message>
    <message>
        <source>Não foi possível gravar na pasta %1: %2</source>
        <translation>No fue posible grabar en la carpeta %1: %2</translation>
    </message>
</context>
<context>
    <name>karvo::server::Lote</name>
    <message>
        <source>Lote de abate %1 não encontrado</source>
        <translation>Lote de faena %1 no encontrado</translation>
    </message>
    <message>
        <source>Lote de abate %1 não pertence à empresa %2</source>
        <translation>El lote de faena %1 no pertenece a la empresa %2</translation>
    </message>
    <message>
        <source>Lote de abate %1 já está encerrado</source>
        <translation>El lote de faena %1 ya está cerrado</translation>
    </message>
    <message>
        <source>Lote de abate %1 já foi liberado para o faturamento e não pode ser reaberto</source>
        <translation>El lote de faena %1 ya fue liberado para facturación y no puede reabrirse</translation>
    </message>
    <message>
        <source>Lote de abate %1 não está encerrado</source>
        <translation>El lote de faena %1 no está cerrado</translation>
    </message>
    <message>
        <source>Pesagem de carcaça %1 não encontrada</source>
        <translation>Pesaje de canal %1 no encontrado</translation>
    </message>
</context>
<context>
    <name>karvo::server::Mensagens</name>
    <message>
        <source>Registro duplicado: já existe em %1 um registro com o mesmo valor de %2.</source>
        <translation>Registro duplicado: ya existe en %1 un registro con el mismo valor de %2.</translation>
    </message>
    <message>
        <source>Registro duplicado: o índice único %1 não permite repetir este valor.</source>
        <translation>Registro duplicado: el índice único %1 no permite repetir este valor.</translation>
    </message>
    <message>
        <source>Registro duplicado: já existe um registro com %1 = %2 (restrição %3).</source>
        <translation>Registro duplicado: ya existe un registro con %1 = %2 (restricción %3).</translation>
    </message>
    <message>
        <source>Registro duplicado: a restrição de unicidade %1 não permite repetir este valor.</source>
        <translation>Registro duplicado: la restricción de unicidad %1 no permite repetir este valor.</translation>
    </message>
    <message>
        <source>Operação não permitida: o registro faz referência a um cadastro que não existe, ou é referenciado por outros registros.</source>
        <translation>Operación no permitida: el registro hace referencia a un registro maestro que no existe, o es referenciado por otros registros.</translation>
    </message>
    <message>
        <source>Operação não permitida: %1 = %2 não está cadastrado em %3 (restrição %4).</source>
        <translation>Operación no permitida: %1 = %2 no está registrado en %3 (restricción %4).</translation>
    </message>
    <message>
        <source>Operação não permitida: o registro de %1 faz referência a um cadastro que não existe (restrição %2).</source>
        <translation>Operación no permitida: el registro de %1 hace referencia a un registro maestro que no existe (restricción %2).</translation>
    </message>
    <message>
        <source>Operação não permitida: o registro de %1 é referenciado por registros de %2 (restrição %3).</source>
        <translation>Operación no permitida: el registro de %1 es referenciado por registros de %2 (restricción %3).</translation>
    </message>
    <message>
        <source>Campo obrigatório não informado: %2 (%1).</source>
        <translation>Campo obligatorio no informado: %2 (%1).</translation>
    </message>
    <message>
        <source>Campo obrigatório não informado: %1.</source>
        <translation>Campo obligatorio no informado: %1.</translation>
    </message>
    <message>
        <source>Campo obrigatório não informado: %1 (%2).</source>
        <translation>Campo obligatorio no informado: %1 (%2).</translation>
    </message>
    <message>
        <source>Valor não permitido: a regra %1 não foi atendida.</source>
        <translation>Valor no permitido: la regla %1 no se cumplió.</translation>
    </message>
    <message>
        <source>Valor não permitido em %1: a regra %2 não foi atendida.</source>
        <translation>Valor no permitido en %1: la regla %2 no se cumplió.</translation>
    </message>
    <message>
        <source>O banco de dados está ocupado com a gravação de outra estação ou programa. Aguarde alguns instantes e tente de novo.</source>
        <translation>La base de datos está ocupada con la grabación de otra estación o programa. Espere unos instantes e intente de nuevo.</translation>
    </message>
    <message>
        <source>A gravação foi interrompida porque outra estação alterava os mesmos registros ao mesmo tempo. Tente de novo.</source>
        <translation>La grabación se interrumpió porque otra estación modificaba los mismos registros al mismo tiempo. Intente de nuevo.</translation>
    </message>
    <message>
        <source>O disco do banco de dados está cheio e nada foi gravado. Libere espaço no disco (ou chame o responsável pelo servidor) e tente de novo.</source>
        <translation>El disco de la base de datos está lleno y no se grabó nada. Libere espacio en el disco (o llame al responsable del servidor) e intente de nuevo.</translation>
    </message>
    <message>
        <source>O banco de dados está aberto só para leitura e não aceita gravações. Verifique a permissão de gravação nos arquivos do banco (ou do usuário no servidor) e abra o sistema de novo.</source>
        <translation>La base de datos está abierta solo para lectura y no acepta grabaciones. Verifique el permiso de escritura en los archivos de la base (o del usuario en el servidor) y abra el sistema de nuevo.</translation>
    </message>
    <message>
        <source>Não foi possível ler ou gravar os arquivos do banco de dados. Verifique se a pasta do banco está acessível e abra o sistema de novo.</source>
        <translation>No fue posible leer o grabar los archivos de la base de datos. Verifique que la carpeta de la base esté accesible y abra el sistema de nuevo.</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida e a operação não foi concluída. Feche o sistema e abra-o de novo; se a mensagem voltar, verifique a rede e o servidor.</source>
        <translation>Se perdió la conexión con el servidor de base de datos y la operación no se completó. Cierre el sistema y ábralo de nuevo; si el mensaje vuelve, verifique la red y el servidor.</translation>
    </message>
    <message>
        <source>O texto pesquisado não pode terminar com uma barra invertida (\). Retire a barra ou complete o texto e pesquise de novo.</source>
        <translation>El texto buscado no puede terminar con una barra invertida (\). Quite la barra o complete el texto y busque de nuevo.</translation>
    </message>
</context>
</TS>
