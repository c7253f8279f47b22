<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>karvo::scale::ScaleConnection</name>
    <message>
        <source>sem balança</source>
        <translation>sin balanza</translation>
    </message>
    <message>
        <source>balança desconectada</source>
        <translation>balanza desconectada</translation>
    </message>
    <message>
        <source>leitura inválida da balança</source>
        <translation>lectura inválida de la balanza</translation>
    </message>
    <message>
        <source>velocidade %1 recusada pela porta %2</source>
        <translation>velocidad %1 rechazada por el puerto %2</translation>
    </message>
    <message>
        <source>formato de balança desconhecido: %1</source>
        <translation>formato de balanza desconocido: %1</translation>
    </message>
    <message>
        <source>porta da balança não informada</source>
        <translation>puerto de la balanza no indicado</translation>
    </message>
    <message>
        <source>porta da balança inválida: %1 (use tcp:HOST:PORTA)</source>
        <translation>puerto de la balanza inválido: %1 (use tcp:HOST:PUERTO)</translation>
    </message>
    <message>
        <source>porta %1 não encontrada</source>
        <translation>puerto %1 no encontrado</translation>
    </message>
    <message>
        <source>porta %1 ocupada ou sem permissão</source>
        <translation>puerto %1 ocupado o sin permiso</translation>
    </message>
    <message>
        <source>porta %1 não abre</source>
        <translation>el puerto %1 no abre</translation>
    </message>
</context>
<context>
    <name>karvo::scale::TPesoBalanca</name>
    <message>
        <source>sobrecarga</source>
        <translation>sobrecarga</translation>
    </message>
</context>
</TS>
