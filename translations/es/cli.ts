<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::cli::Romaneio</name>
    <message>
        <source>Gera o romaneio de abate de um lote em PDF, sem janela.</source>
        <translation>Genera el romaneo de faena de un lote en PDF, sin ventana.</translation>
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
        <source>Arquivo PDF a gravar.</source>
        <translation>Archivo PDF a grabar.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>archivo</translation>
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
</context>
</TS>
