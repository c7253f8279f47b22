<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>karvo::cli::Romaneio</name>
    <message>
        <source>Gera o romaneio de abate de um lote em PDF, sem janela.</source>
        <translation>Writes a lot&apos;s slaughter report as a PDF file, without a window.</translation>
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
        <source>Arquivo PDF a gravar.</source>
        <translation>PDF file to write.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>file</translation>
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
</context>
</TS>
