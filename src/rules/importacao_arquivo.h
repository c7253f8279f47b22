#pragma once
// The weighing file as the scale writes it: reading it whole (encoding by its byte-order mark,
// Windows-1252 otherwise), cutting it into lines, and cutting a line into the fields the layout
// names. Nothing here touches the database.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace karvo::rules {

// The import's messages (the file, its lines and the run) in the session's language.
class Importacao {
    Q_DECLARE_TR_FUNCTIONS(karvo::rules::Importacao)
};

// Limits past which a file is refused before it is read: the scales write a few hundred bytes
// per animal, so anything near them is not a weighing file.
inline constexpr qint64 kTamanhoMaximoArquivo = 64LL * 1024 * 1024;
inline constexpr int kTamanhoMaximoLinha = 64 * 1024;

// Reads the whole file and splits it into lines (blank ones kept, so line numbers match the
// file). Throws Error with the operator's message when the file cannot be a weighing file: not
// found, a folder, not a regular file (a named pipe, a socket, a device: refused before it is
// opened), unreadable, too large, not text, or a line too long.
QStringList LerArquivoPesagem(const QString& caminho);

// Decodes a file's bytes: UTF-8, UTF-16 LE or UTF-16 BE by their byte-order mark, Windows-1252
// otherwise. Throws Error when the bytes are not text.
QString decodificarArquivo(const QByteArray& bytes);
// Lines ended by CR, LF or CR LF; a line end at the very end adds no empty line.
QStringList dividirLinhas(const QString& texto);
// Nothing left once characters 0 to 32 are taken off both ends.
bool linhaEmBranco(const QString& linha);

// Line checks; each throws Error with the operator's message.
void ValidarLinhaCSV(const QString& linha, int quantidadeMaximaCamposCsv);
void ValidarLinhaFixa(const QString& linha, int tamanhoMaximoLinhaBloco);

// Column `coluna` (from 1) of a line split at semicolons, unchanged; empty past the last one.
QString ExtrairCampoCSV(const QString& linha, int coluna);
// Characters `inicial` to `final` (from 1, both included), blanks kept; cut short at the end of
// the line.
QString ExtrairCampoFixo(const QString& linha, int inicial, int final);

} // namespace karvo::rules
