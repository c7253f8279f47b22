/*
 * Turns the path of a weighing file into checked lines, then lets a caller check each line and cut
 * fields out of it. LerArquivoPesagem drives the first half: it refuses bad paths, reads the
 * bytes, passes them through decodificarArquivo and dividirLinhas, and limits the length of each
 * line. The Validar and Extrair functions work on one line at a time and share no state. The
 * extractors return an empty string for a column that is not there, so a missing field goes
 * unreported unless the matching Validar call comes first.
 */
#include "rules/importacao_arquivo.h"

#include "db/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace karvo::rules {

namespace {

// For messages only: the file itself is opened by the path as it was given.
QString nomeArquivo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

[[noreturn]] void naoETexto(const QString& caminho)
{
    throw Error(Importacao::tr("Atenção! O arquivo %1 não é um arquivo de texto: não pode ser um arquivo de pesagem.")
                    .arg(nomeArquivo(caminho)));
}

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. Decoded with our own table, so a file
// reads the same on every build (the codec is not in every Qt); the five bytes the code page
// leaves undefined keep their C1 code points, as Windows itself maps them.
QString decodificarWindows1252(const QByteArray& bytes)
{
    // Indexed by byte minus 0x80: byte 0x93 takes entry 0x13, which is 0x201C. Bytes outside that
    // range are their own code point.
    static const char16_t alto[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* out = texto.data();
    for (const char c : bytes) {
        // Plain char may be signed, and a negative value would miss the range test and the table
        // index.
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(alto[b - 0x80]) : QChar(b);
    }
    return texto;
}

QString decodificarUnicode(const QByteArray& bytes, QStringConverter::Encoding encoding, qsizetype bom, bool* ok)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // decode() converts only when its result becomes a QString, so the error flag means something
    // only after this line. Holding the result in an auto variable would delay the conversion past
    // the check.
    QString texto = decoder.decode(QByteArrayView(bytes).sliced(bom));
    *ok = !decoder.hasError();
    return texto;
}

} // namespace

QString decodificarArquivo(const QByteArray& bytes)
{
    bool ok = true;
    QString texto;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        texto = decodificarUnicode(bytes, QStringConverter::Utf8, 3, &ok);
    } else if (bytes.startsWith("\xFF\xFE")) {
        texto = decodificarUnicode(bytes, QStringConverter::Utf16LE, 2, &ok);
        // The mark is two bytes itself, so an odd total means half a code unit is left at the end:
        // 7 bytes are the mark, two units and a stray byte.
        ok = ok && (bytes.size() % 2 == 0);
    } else if (bytes.startsWith("\xFE\xFF")) {
        texto = decodificarUnicode(bytes, QStringConverter::Utf16BE, 2, &ok);
        ok = ok && (bytes.size() % 2 == 0);
    } else {
        // A NUL byte never stands in a text written in an 8-bit code page.
        if (bytes.contains('\0'))
            throw Error(QString());
        texto = decodificarWindows1252(bytes);
    }
    if (!ok)
        throw Error(QString());
    // The decoders let a lone surrogate through: a text never carries one, nor a NUL.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isNull())
            throw Error(QString());
        // A high surrogate followed by a low one is a single character, so both are stepped over.
        // Either half met alone fails the next test.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            throw Error(QString());
    }
    return texto;
}

QStringList dividirLinhas(const QString& texto)
{
    QStringList linhas;
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != QChar(u'\r') && c != QChar(u'\n'))
            continue;
        linhas.append(texto.mid(inicio, i - inicio));
        // CR LF counts as one line end: in "a\r\nb" the CR at 1 closes "a", the LF is skipped and
        // the next line starts at 3. "\n\n" still gives two empty lines.
        if (c == QChar(u'\r') && i + 1 < n && texto.at(i + 1) == QChar(u'\n'))
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.append(texto.mid(inicio));
    return linhas;
}

bool linhaEmBranco(const QString& linha)
{
    // An empty line is blank too. A no-break space (160) is above 32 and counts as content.
    for (const QChar c : linha)
        if (c.unicode() > 32)
            return false;
    return true;
}

QStringList LerArquivoPesagem(const QString& caminho)
{
    // Trimming serves this test alone; spaces around a real path are kept.
    if (caminho.trimmed().isEmpty())
        throw Error(Importacao::tr("Arquivo não selecionado!"));
    const QFileInfo info(caminho);
    if (!info.exists())
        throw Error(Importacao::tr("Arquivo não encontrado!"));
    if (info.isDir())
        throw Error(Importacao::tr("Atenção! %1 é uma pasta, não um arquivo de pesagem.").arg(nomeArquivo(caminho)));
    // Opening a named pipe waits for a writer that may never come, and a socket or a device is no
    // file a scale wrote: only a regular file (or a link to one) is opened at all.
    if (!info.isFile())
        throw Error(Importacao::tr("Atenção! %1 não é um arquivo comum (é um pipe, um soquete ou um dispositivo): "
                                   "não pode ser um arquivo de pesagem.")
                        .arg(nomeArquivo(caminho)));
    // The size is rounded up, so a file one byte over the limit is reported as 65 MB and not as 64
    // MB against a limit of 64.
    if (info.size() > kTamanhoMaximoArquivo)
        throw Error(Importacao::tr("Atenção! O arquivo %1 tem %2 MB; um arquivo de pesagem pode ter até %3 MB.")
                        .arg(nomeArquivo(caminho), QString::number((info.size() + 1024 * 1024 - 1) / (1024 * 1024)),
                             QString::number(kTamanhoMaximoArquivo / (1024 * 1024))));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(Importacao::tr("Atenção! Não foi possível ler o arquivo %1: verifique se há permissão de leitura.")
                        .arg(nomeArquivo(caminho)));
    // A file that grows while it is read stops at the limit too.
    const QByteArray bytes = f.read(kTamanhoMaximoArquivo + 1);
    // read() returns just the bytes it got, so a failure midway looks like a short file; the error
    // state tells them apart.
    if (f.error() != QFileDevice::NoError)
        throw Error(Importacao::tr("Atenção! Não foi possível ler o arquivo %1: %2")
                        .arg(nomeArquivo(caminho), f.errorString()));
    // One byte more than the limit was asked for, so getting it proves the file is too large. Its
    // full size is unknown here, hence a message without it.
    if (bytes.size() > kTamanhoMaximoArquivo)
        throw Error(Importacao::tr("Atenção! O arquivo %1 passa de %2 MB; um arquivo de pesagem pode ter até %2 MB.")
                        .arg(nomeArquivo(caminho), QString::number(kTamanhoMaximoArquivo / (1024 * 1024))));
    QString texto;
    try {
        texto = decodificarArquivo(bytes);
    } catch (const Error&) {
        // The decoder does not know the path, so its Error is replaced here by one that names the
        // file.
        naoETexto(caminho);
    }
    QStringList linhas = dividirLinhas(texto);
    // Length is counted in UTF-16 units after decoding, not in bytes. An empty file has no lines,
    // passes this loop and returns an empty list.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).size() > kTamanhoMaximoLinha)
            throw Error(Importacao::tr("Atenção! A linha %1 do arquivo %2 tem mais de %3 caracteres: não é um arquivo "
                                       "de pesagem.")
                            .arg(QString::number(i + 1), nomeArquivo(caminho), QString::number(kTamanhoMaximoLinha)));
    return linhas;
}

void ValidarLinhaCSV(const QString& linha, int quantidadeMaximaCamposCsv)
{
    // Separators plus one: "a;b;" has three fields, the last one empty. Quotes have no special
    // meaning, so a semicolon inside them also separates. Only too few fields are refused; extra
    // ones pass.
    const qsizetype campos = linha.count(QChar(u';')) + 1;
    if (campos < quantidadeMaximaCamposCsv)
        throw Error(Importacao::tr("Atenção! Arquivo CSV inválido! Esperado %1, localizado %2 campos.")
                        .arg(QString::number(quantidadeMaximaCamposCsv), QString::number(campos)));
}

void ValidarLinhaFixa(const QString& linha, int tamanhoMaximoLinhaBloco)
{
    // A longer line passes; the length is in decoded characters, the same units ExtrairCampoFixo
    // counts in.
    if (linha.size() < tamanhoMaximoLinhaBloco)
        throw Error(Importacao::tr("Atenção! Arquivo inválido! Esperado %1, localizado %2 colunas na linha.")
                        .arg(QString::number(tamanhoMaximoLinhaBloco), QString::number(linha.size())));
}

QString ExtrairCampoCSV(const QString& linha, int coluna)
{
    if (coluna < 1)
        return {};
    qsizetype inicio = 0;
    // Each pass moves past one separator. For column 2 of "a;b;c", inicio becomes 2, fim is 3 and
    // the field is "b". Running out of separators means the line has no such column.
    for (int c = 1; c < coluna; ++c) {
        const qsizetype sep = linha.indexOf(QChar(u';'), inicio);
        if (sep < 0)
            return {};
        inicio = sep + 1;
    }
    const qsizetype fim = linha.indexOf(QChar(u';'), inicio);
    return fim < 0 ? linha.mid(inicio) : linha.mid(inicio, fim - inicio);
}

QString ExtrairCampoFixo(const QString& linha, int inicial, int final)
{
    if (inicial < 1 || final < inicial)
        return {};
    // Columns 3 to 5 become mid(2, 3). A start past the end of the line gives an empty string.
    return linha.mid(inicial - 1, final - inicial + 1);
}

} // namespace karvo::rules
