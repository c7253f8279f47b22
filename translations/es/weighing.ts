<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::TF_CarcacaPesagem</name>
    <message>
        <source>&amp;Encerrar</source>
        <translation>Ce&amp;rrar</translation>
    </message>
    <message>
        <source>Li&amp;berar</source>
        <translation>&amp;Reabrir</translation>
    </message>
    <message>
        <source>&amp;Desfazer Importação</source>
        <translation>&amp;Deshacer Importación</translation>
    </message>
    <message>
        <source>&amp;Importar Carcaças</source>
        <translation>&amp;Importar Canales</translation>
    </message>
    <message>
        <source>Carcaça Pesagem</source>
        <translation>Pesaje de Canales</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>&amp;Gerar Carcaças</source>
        <translation>&amp;Generar Canales</translation>
    </message>
    <message>
        <source>&amp;Configurar Importação</source>
        <translation>Co&amp;nfigurar Importación</translation>
    </message>
    <message>
        <source>Total de Cabeças</source>
        <translation>Total de Cabezas</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Peso Total</translation>
    </message>
    <message>
        <source>Média (Peso)</source>
        <translation>Promedio (Peso)</translation>
    </message>
    <message>
        <source>Capturar Peso</source>
        <translation>Capturar Peso</translation>
    </message>
    <message>
        <source>&amp;Romaneio</source>
        <translation>R&amp;omaneo</translation>
    </message>
    <message>
        <source>E&amp;tiquetas</source>
        <translation>E&amp;tiquetas</translation>
    </message>
    <message>
        <source>Etiquetas da linha selecionada</source>
        <translation>Etiquetas de la fila seleccionada</translation>
    </message>
    <message>
        <source>Etiquetas do lote</source>
        <translation>Etiquetas del lote</translation>
    </message>
    <message>
        <source>Configurar etiquetas da estação...</source>
        <translation>Configurar etiquetas de la estación...</translation>
    </message>
    <message>
        <source>Pesquisa de lotes (F3)</source>
        <translation>Búsqueda de lotes (F3)</translation>
    </message>
    <message>
        <source>Gênero</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Peso1</source>
        <translation>Peso1</translation>
    </message>
    <message>
        <source>Peso2</source>
        <translation>Peso2</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Destino B</source>
        <translation>Destino B</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd"/>
É necessário fazer a escala de abate antes da pesagem.</source>
        <translation>¡Operación no permitida!<byte value="xd"/>
Es necesario hacer la programación de faena antes del pesaje.</translation>
    </message>
    <message>
        <source>Lote não encontrado, para a data de abate informada!</source>
        <translation>¡Lote no encontrado para la fecha de faena indicada!</translation>
    </message>
    <message>
        <source>Erro ao Estornar o Quarteio das Carcaças%1</source>
        <translation>Error al revertir el cuarteo de las canales%1</translation>
    </message>
    <message>
        <source>É necessário informar o Lote!</source>
        <translation>¡Es necesario indicar el lote!</translation>
    </message>
    <message>
        <source>É necessário informar a Data de Abate!</source>
        <translation>¡Es necesario indicar la fecha de faena!</translation>
    </message>
    <message>
        <source>Deseja Encerrar o Lote?</source>
        <translation>¿Desea cerrar el lote?</translation>
    </message>
    <message>
        <source>É Necessário Informar o Lote!</source>
        <translation>¡Es necesario indicar el lote!</translation>
    </message>
    <message>
        <source>Este processo irá remover os Preços do Lote! Deseja continuar?</source>
        <translation>¡Este proceso eliminará los precios del lote! ¿Desea continuar?</translation>
    </message>
    <message>
        <source>É necessário informar o lote!</source>
        <translation>¡Es necesario indicar el lote!</translation>
    </message>
    <message>
        <source>Atenção! Utilize a opção Desfazer Importação para Lotes com Pesagens de Abate Importadas </source>
        <translation>¡Atención! Utilice la opción Deshacer Importación para lotes con pesajes de faena importados </translation>
    </message>
    <message>
        <source>Atenção! Lote não selecionado!</source>
        <translation>¡Atención! ¡Lote no seleccionado!</translation>
    </message>
    <message>
        <source>Confirma a exclusão das Carcaças Importadas? </source>
        <translation>¿Confirma el borrado de las canales importadas? </translation>
    </message>
    <message>
        <source>Capturar o peso da balança (F5)</source>
        <translation>Capturar el peso de la balanza (F5)</translation>
    </message>
    <message>
        <source>Posicione o cursor em Peso1 ou Peso2 para capturar o peso.</source>
        <translation>Ubique el cursor en Peso1 o Peso2 para capturar el peso.</translation>
    </message>
    <message>
        <source>Atenção! Lote sem pesagens!</source>
        <translation>¡Atención! ¡Lote sin pesajes!</translation>
    </message>
    <message>
        <source>Atenção! Este Lote está encerrado, mas o quarteio de %1 carcaça(s) não foi gerado: o encerramento foi interrompido antes de terminar.<byte value="xd"/>Deseja gerar agora o quarteio que falta?</source>
        <translation>¡Atención! Este lote está cerrado, pero el cuarteo de %1 canal(es) no fue generado: el cierre se interrumpió antes de terminar.<byte value="xd"/>¿Desea generar ahora el cuarteo que falta?</translation>
    </message>
    <message>
        <source>Atenção! Este Lote está aberto, mas %1 carcaça(s) ainda têm quarteio gerado: a liberação foi interrompida antes de terminar.<byte value="xd"/>Deseja estornar agora esse quarteio?</source>
        <translation>¡Atención! Este lote está abierto, pero %1 canal(es) todavía tienen cuarteo generado: la reapertura se interrumpió antes de terminar.<byte value="xd"/>¿Desea revertir ahora ese cuarteo?</translation>
    </message>
    <message>
        <source>Em&amp;presa</source>
        <translation>&amp;Empresa</translation>
    </message>
    <message>
        <source>Data do &amp;Abate</source>
        <translation>&amp;Fecha de Faena</translation>
    </message>
    <message>
        <source>L&amp;ote</source>
        <translation>&amp;Lote</translation>
    </message>
    <message>
        <source>&amp;Horário de Início</source>
        <translation>&amp;Hora de Inicio</translation>
    </message>
    <message>
        <source>Horário de Tér&amp;mino</source>
        <translation>Hora de Tér&amp;mino</translation>
    </message>
    <message>
        <source>Esta pesagem foi alterada em outra estação; a lista foi atualizada.</source>
        <translation>Este pesaje fue modificado en otra estación; la lista fue actualizada.</translation>
    </message>
    <message>
        <source>%1 kg (%2 %)</source>
        <translation>%1 kg (%2 %)</translation>
    </message>
    <message>
        <source>%1 de %2 meias carcaças pesadas a frio (%3 %)</source>
        <translation>%1 de %2 medias canales pesadas en frío (%3 %)</translation>
    </message>
    <message>
        <source>Pesagem &amp;Fria</source>
        <translation>Pesa&amp;je en Frío</translation>
    </message>
    <message>
        <source>Quebra a Frio</source>
        <translation>Merma en Frío</translation>
    </message>
    <message>
        <source>O peso foi gravado, mas os totais do lote não puderam ser lidos:
%1</source>
        <translation>El peso fue grabado, pero no se pudieron leer los totales del lote:
%1</translation>
    </message>
    <message>
        <source>banco de dados ocupado com a gravação de outra estação — gravando de novo</source>
        <translation>base de datos ocupada con la grabación de otra estación — grabando de nuevo</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados: esta operação não pode ser feita agora. Tente de novo quando a conexão voltar.</source>
        <translation>Sin conexión con la base de datos: esta operación no se puede hacer ahora. Intente de nuevo cuando vuelva la conexión.</translation>
    </message>
    <message>
        <source>sem conexão com o servidor — tentando de novo</source>
        <translation>sin conexión con el servidor — intentando de nuevo</translation>
    </message>
    <message>
        <source>sem acesso aos arquivos do banco de dados — tentando de novo</source>
        <translation>sin acceso a los archivos de la base de datos — intentando de nuevo</translation>
    </message>
    <message>
        <source>conexão com o servidor restabelecida</source>
        <translation>conexión con el servidor restablecida</translation>
    </message>
    <message>
        <source>acesso aos arquivos do banco de dados restabelecido</source>
        <translation>acceso a los archivos de la base de datos restablecido</translation>
    </message>
</context>
<context>
    <name>karvo::TF_CarcacaPesagemDetalhe</name>
    <message>
        <source>Detalhes Carcaça Pesagem</source>
        <translation>Detalle del Pesaje de Canal</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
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
        <source>Carcaca1</source>
        <translation>Canal 1</translation>
    </message>
    <message>
        <source>Peso1</source>
        <translation>Peso 1</translation>
    </message>
    <message>
        <source>Carcaça2</source>
        <translation>Canal 2</translation>
    </message>
    <message>
        <source>Peso2</source>
        <translation>Peso 2</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
    <message>
        <source>Detalhes Carcaça Pesagem sem a lista de pesagens</source>
        <translation>Detalle del Pesaje de Canal sin la lista de pesajes</translation>
    </message>
    <message>
        <source>Atenção! Esta espécie %1 está inativado no sistema!</source>
        <translation>¡Atención! ¡La especie %1 está inactiva en el sistema!</translation>
    </message>
</context>
<context>
    <name>karvo::TF_LoteAbateQuantidadeMortos</name>
    <message>
        <source>Quantidade Animais Mortos Lote</source>
        <translation>Animales Muertos del Lote</translation>
    </message>
    <message>
        <source>Mortos Viagem</source>
        <translation>Muertos en Viaje</translation>
    </message>
    <message>
        <source>Mortos Sequestro</source>
        <translation>Muertos en Aislamiento</translation>
    </message>
    <message>
        <source>Total Mortos</source>
        <translation>Total Muertos</translation>
    </message>
    <message>
        <source>Quantidade Animais</source>
        <translation>Cantidad de Animales</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de Compra Gado! Verifique!</source>
        <translation>¡Atención! ¡No hay Destino configurado para Animales Muertos en Viaje en los Parámetros de Compra de Hacienda! ¡Verifique!</translation>
    </message>
    <message>
        <source>Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de Compra Gado! Verifique!</source>
        <translation>¡Atención! ¡No hay Destino configurado para Animales Muertos en Aislamiento en los Parámetros de Compra de Hacienda! ¡Verifique!</translation>
    </message>
    <message>
        <source>Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas para este Lote! Verifique!</source>
        <translation>¡Atención! ¡La cantidad de animales muertos en aislamiento no coincide con los pesajes registrados para este Lote! ¡Verifique!</translation>
    </message>
    <message>
        <source>Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas para este Lote! Verifique!</source>
        <translation>¡Atención! ¡La cantidad de animales muertos en Viaje no coincide con los pesajes registrados para este Lote! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de animais Pesadas(%1) ultrapassou a quantidade Recebida(%2)!</source>
        <translation>¡Operación no permitida! ¡La cantidad de animales Pesados (%1) superó la cantidad Recibida (%2)!</translation>
    </message>
    <message>
        <source>As quantidades de animais mortos deste lote foram alteradas em outra estação; feche esta janela e encerre o lote de novo.</source>
        <translation>Las cantidades de animales muertos de este lote fueron modificadas en otra estación; cierre esta ventana y cierre el lote de nuevo.</translation>
    </message>
</context>
<context>
    <name>karvo::TF_PesagemFria</name>
    <message>
        <source>Pesagem Fria</source>
        <translation>Pesaje en Frío</translation>
    </message>
    <message>
        <source>&amp;Leitura da etiqueta</source>
        <translation>&amp;Lectura de la etiqueta</translation>
    </message>
    <message>
        <source>Peso frio (&amp;kg)</source>
        <translation>Peso en frío (&amp;kg)</translation>
    </message>
    <message>
        <source>Meia carcaça</source>
        <translation>Media canal</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Peso quente (kg)</source>
        <translation>Peso en caliente (kg)</translation>
    </message>
    <message>
        <source>Peso frio (kg)</source>
        <translation>Peso en frío (kg)</translation>
    </message>
    <message>
        <source>Quebra %</source>
        <translation>Merma %</translation>
    </message>
    <message>
        <source>Sem balança: digite o peso frio e tecle Enter</source>
        <translation>Sin balanza: escriba el peso en frío y pulse Enter</translation>
    </message>
    <message>
        <source>Leia a etiqueta de uma meia carcaça.</source>
        <translation>Lea la etiqueta de una media canal.</translation>
    </message>
    <message>
        <source>Meia carcaça %1 do lote %2 (abate %3), peso quente %4 kg.</source>
        <translation>Media canal %1 del lote %2 (faena %3), peso en caliente %4 kg.</translation>
    </message>
    <message>
        <source>Aguardando o peso estável da balança (F5 lê de novo).</source>
        <translation>Esperando el peso estable de la balanza (F5 lee de nuevo).</translation>
    </message>
    <message>
        <source>Digite o peso frio e tecle Enter.</source>
        <translation>Escriba el peso en frío y pulse Enter.</translation>
    </message>
    <message>
        <source>A meia carcaça %1 já foi pesada a frio (%2 kg). Pesar de novo? A leitura anterior fica no histórico.</source>
        <translation>La media canal %1 ya fue pesada en frío (%2 kg). ¿Pesar de nuevo? La lectura anterior queda en el historial.</translation>
    </message>
    <message>
        <source>Leia a etiqueta da meia carcaça antes de pesar.</source>
        <translation>Lea la etiqueta de la media canal antes de pesar.</translation>
    </message>
    <message>
        <source>Nenhuma meia carcaça pesada a frio nesta sessão.</source>
        <translation>Ninguna media canal pesada en frío en esta sesión.</translation>
    </message>
    <message>
        <source>Meias carcaças pesadas a frio: %5; quente %1 kg, frio %2 kg, quebra %3 kg (%4).</source>
        <translation>Medias canales pesadas en frío: %5; caliente %1 kg, frío %2 kg, merma %3 kg (%4).</translation>
    </message>
</context>
<context>
    <name>karvo::ui::ColumnTitles</name>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Orden de Compra</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Cabezas</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
</context>
</TS>
