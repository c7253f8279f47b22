/*
 * Keeps the label setting of a workstation and delivers ready ZPL bytes to a printer. The setting
 * is loaded by ler and replaced by gravar, which runs validar first; ler does not, so a loaded
 * setting has not been checked. verificarPagina compares the label with the page a printer really
 * took, and must run before anything is drawn for its message to hold. enviarZpl stands apart from
 * the setting: it takes the destination as text, works out whether it is a device or a network
 * address, and blocks until the bytes are handed over.
 */
#include "rules/impressao_etiqueta.h"

#include "db/errors.h"
#include "db/query.h"
#include "db/regional.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpSocket>

#include <cmath>

namespace karvo::rules {

void ParametroEtiqueta::validar() const
{
    // Written as a negated range so that NaN, which fails both comparisons, counts as out of
    // range. Both limits are accepted.
    const auto fora = [](double v) { return !(v >= kEtiquetaMinimaMm && v <= kEtiquetaMaximaMm); };
    if (fora(tamanhoMm.width()) || fora(tamanhoMm.height()))
        throw Error(QCoreApplication::translate("karvo::rules::ImpressaoEtiqueta",
                                                "Tamanho de etiqueta impossível: %1 × %2 mm (de %3 a %4 mm)")
                        .arg(regional::formatNumber(tamanhoMm.width()), regional::formatNumber(tamanhoMm.height()),
                             regional::formatNumber(kEtiquetaMinimaMm), regional::formatNumber(kEtiquetaMaximaMm)));
    // Only presence is checked here; the form of the destination is judged in enviarZpl when
    // something is sent.
    if (saida == SaidaEtiqueta::Zpl && destino.trimmed().isEmpty())
        throw Error(QCoreApplication::translate("karvo::rules::ImpressaoEtiqueta",
                                                "Impressora de etiquetas não informada para esta estação"));
}

void ParametroEtiqueta::verificarPagina(const QSizeF& paginaMm) const
{
    // Half a millimetre: a page kept in points comes back from millimetres with rounding.
    const auto igual = [](double a, double b) { return std::abs(a - b) <= 0.5; };
    // Width is compared with width and height with height, so a 60 × 100 page is refused for a 100
    // × 60 label. A 60 mm edge kept as 170 whole points comes back as about 59.97 mm and passes.
    if (igual(paginaMm.width(), tamanhoMm.width()) && igual(paginaMm.height(), tamanhoMm.height()))
        return;
    // One decimal is enough to show a difference, as a refused edge is off by more than 0.5 mm.
    const auto mm = [](double v) { return regional::formatNumber(std::round(v * 10) / 10); };
    throw Error(QCoreApplication::translate("karvo::rules::ImpressaoEtiqueta",
                                            "A página da impressora não é a da etiqueta: a etiqueta tem %1 × %2 mm, "
                                            "a página %3 × %4 mm. Nenhuma etiqueta foi impressa: escolha uma "
                                            "impressora e uma página do tamanho da etiqueta.")
                    .arg(mm(tamanhoMm.width()), mm(tamanhoMm.height()), mm(paginaMm.width()), mm(paginaMm.height())));
}

ParametroEtiqueta ParametroEtiqueta::ler(Database& db, double codigoEmpresa, const QString& estacao)
{
    Query q(db);
    q.setSql(QStringList{
        QStringLiteral("SELECT SAIDA, DESTINO, LARGURA, ALTURA, IMPRIMIR_AO_PESAR FROM KARVO_PCP.PARAMETRO_ETIQUETA"),
        QStringLiteral(" WHERE CODIGO_EMPRESA = :EMPRESA AND ESTACAO = :ESTACAO"),
    });
    q.bindNumber(QStringLiteral("EMPRESA"), codigoEmpresa);
    q.bindText(QStringLiteral("ESTACAO"), estacao);
    q.open();
    ParametroEtiqueta p;
    // A workstation with no row gets the defaults of the struct: PDF, 100 × 60 mm, no printing at
    // weighing.
    if (q.isEmpty())
        return p;
    // Any text other than "Z" reads as PDF.
    p.saida = q.value(QStringLiteral("SAIDA")).toText() == QLatin1String("Z") ? SaidaEtiqueta::Zpl : SaidaEtiqueta::Pdf;
    p.destino = q.value(QStringLiteral("DESTINO")).toText();
    // Each edge falls back on its own when its column is empty. The values repeat the default of
    // tamanhoMm and must change together with it.
    const Value l = q.value(QStringLiteral("LARGURA")), a = q.value(QStringLiteral("ALTURA"));
    p.tamanhoMm = QSizeF(l.isEmpty() ? 100.0 : l.toNumber(), a.isEmpty() ? 60.0 : a.toNumber());
    p.imprimirAoPesar = q.value(QStringLiteral("IMPRIMIR_AO_PESAR")).toNumber() == 1;
    return p;
}

void ParametroEtiqueta::gravar(Database& db, double codigoEmpresa, const QString& estacao) const
{
    // Comes before the transaction, so an impossible setting throws with the stored row untouched.
    validar();
    // Deleting and then inserting covers both a first save and a change, and leaves one row for
    // the company and workstation. Both statements belong to one transaction, so the old row is
    // not given up without the new one.
    Transaction tx(db);
    Query apaga(db);
    apaga.setSql(QStringLiteral(
        "DELETE FROM KARVO_PCP.PARAMETRO_ETIQUETA WHERE CODIGO_EMPRESA = :EMPRESA AND ESTACAO = :ESTACAO"));
    apaga.bindNumber(QStringLiteral("EMPRESA"), codigoEmpresa);
    apaga.bindText(QStringLiteral("ESTACAO"), estacao);
    apaga.execSql();
    Query grava(db);
    grava.setSql(QStringList{
        QStringLiteral("INSERT INTO KARVO_PCP.PARAMETRO_ETIQUETA"),
        QStringLiteral("  (CODIGO_EMPRESA, ESTACAO, SAIDA, DESTINO, LARGURA, ALTURA, IMPRIMIR_AO_PESAR)"),
        QStringLiteral("VALUES (:EMPRESA, :ESTACAO, :SAIDA, :DESTINO, :LARGURA, :ALTURA, :AO_PESAR)"),
    });
    grava.bindNumber(QStringLiteral("EMPRESA"), codigoEmpresa);
    grava.bindText(QStringLiteral("ESTACAO"), estacao);
    // These letters are what ler reads back; a new kind of output needs its own letter in both
    // places.
    grava.bindText(QStringLiteral("SAIDA"), saida == SaidaEtiqueta::Zpl ? QStringLiteral("Z") : QStringLiteral("P"));
    grava.bindText(QStringLiteral("DESTINO"), destino.trimmed());
    grava.bindNumber(QStringLiteral("LARGURA"), tamanhoMm.width());
    grava.bindNumber(QStringLiteral("ALTURA"), tamanhoMm.height());
    grava.bindNumber(QStringLiteral("AO_PESAR"), imprimirAoPesar ? 1 : 0);
    grava.execSql();
    tx.commit();
}

void enviarZpl(const QString& destino, const QByteArray& dados, int esperaMs)
{
    const QString alvo = destino.trimmed();
    // A device file is a path; anything else is host:port.
    if (alvo.startsWith(QChar(u'/'))) {
        QFile f(alvo);
        // Append mode leaves existing content in place. The flush matters because QFile buffers: a
        // write can report its full size before the device has received anything, and the failure
        // would show up only at the flush.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(dados) != dados.size() || !f.flush())
            throw Error(QCoreApplication::translate("karvo::rules::ImpressaoEtiqueta", "Impressora de etiquetas %1: %2")
                            .arg(alvo, f.errorString()));
        return;
    }
    // The last colon splits the text: in "balcao:9100" it is at 6, giving port 9100 and host
    // "balcao". With no colon, or nothing before it, ok stays false and the destination is
    // refused.
    const qsizetype doisPontos = alvo.lastIndexOf(QChar(u':'));
    bool ok = false;
    const int porta = doisPontos > 0 ? alvo.mid(doisPontos + 1).toInt(&ok) : 0;
    // The upper bound also keeps the cast to quint16 below from wrapping to another port.
    if (!ok || porta <= 0 || porta > 65535)
        throw Error(QCoreApplication::translate("karvo::rules::ImpressaoEtiqueta",
                                                "Impressora de etiquetas \"%1\": informe servidor:porta (ex.: "
                                                "192.168.0.50:9100) ou o caminho do dispositivo")
                        .arg(alvo));
    const QString host = alvo.left(doisPontos);
    QTcpSocket s;
    s.connectToHost(host, quint16(porta));
    if (!s.waitForConnected(esperaMs))
        throw Error(QCoreApplication::translate("karvo::rules::ImpressaoEtiqueta",
                                                "Impressora de etiquetas %1 não respondeu: %2")
                        .arg(alvo, s.errorString()));
    qint64 escrito = 0;
    while (escrito < dados.size()) {
        // write() may accept part of the data, so the next call starts where this one stopped.
        const qint64 n = s.write(dados.constData() + escrito, dados.size() - escrito);
        if (n < 0)
            throw Error(QCoreApplication::translate("karvo::rules::ImpressaoEtiqueta", "Impressora de etiquetas %1: %2")
                            .arg(alvo, s.errorString()));
        escrito += n;
    }
    // write() only queues the bytes in the socket; these waits push them out without an event
    // loop. The time limit starts again at each wait, so a slow printer that keeps taking data is
    // not cut off.
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(esperaMs))
            throw Error(QCoreApplication::translate("karvo::rules::ImpressaoEtiqueta",
                                                    "Impressora de etiquetas %1 não recebeu a etiqueta: %2")
                            .arg(alvo, s.errorString()));
    s.disconnectFromHost();
    // The socket may already be closed, and then there is nothing to wait for. The result is
    // ignored because the queue is empty by now; returning means the bytes were handed over, not
    // that the label was printed.
    if (s.state() != QAbstractSocket::UnconnectedState)
        s.waitForDisconnected(esperaMs);
}

} // namespace karvo::rules
