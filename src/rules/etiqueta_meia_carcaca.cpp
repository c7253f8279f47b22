/*
 * Builds the labels of half carcasses and their barcode content. etiquetasDoLote splits each
 * chosen animal into two label records. zplEtiqueta turns one record into printer text:
 * elementoGs1 runs first and throws when the date, weight or serial cannot be encoded, then
 * linhasEtiqueta supplies the readable lines above the bars. The functions share no state, so
 * labels can be made in any order.
 */
#include "rules/etiqueta_meia_carcaca.h"

#include "db/errors.h"
#include "db/regional.h"

#include <QCoreApplication>

#include <cmath>

namespace karvo::rules {

namespace {

// Rounds to a whole number and pads it with zeros on the left. With width 5, 345 becomes 00345,
// while 100000 has six digits and is refused. Refusing keeps the serial's parts at fixed places,
// which a longer number would shift.
QString digitos(double valor, int largura, const QString& nome)
{
    const qint64 n = qint64(std::llround(valor));
    if (n < 0 || QString::number(n).size() > largura)
        throw Error(QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca",
                                                "%1 %2 não cabe no código de barras da etiqueta")
                        .arg(nome, regional::formatNumber(valor)));
    return QStringLiteral("%1").arg(n, largura, 10, QChar(u'0'));
}

// ZPL field text: the caret and tilde are the language's own command marks.
QString textoZpl(QString s)
{
    // Each mark gives way to a space, so a name holding one cannot start a printer command in the
    // middle of a field.
    s.replace(QChar(u'^'), QChar(u' '));
    s.replace(QChar(u'~'), QChar(u' '));
    return s;
}

} // namespace

QVector<EtiquetaMeiaCarcaca> etiquetasDoLote(const RomaneioAbate& r, const QVector<double>& ids)
{
    QVector<EtiquetaMeiaCarcaca> out;
    out.reserve(r.animais.size() * 2);
    for (const AnimalRomaneio& a : r.animais) {
        // An empty id list means the whole lot. Otherwise an animal is kept when its id equals one
        // of the given values exactly.
        if (!ids.isEmpty() && !ids.contains(a.idCarcacaPesagem))
            continue;
        EtiquetaMeiaCarcaca e;
        e.codigoEmpresa = r.codigoEmpresa;
        e.empresa = r.empresa;
        e.dataAbate = r.data;
        e.lote = r.lote;
        e.genero = a.genero;
        e.classe = a.classe;
        e.destino = a.destino;
        e.numero = a.carcaca1;
        e.lado = QChar(u'A');
        e.peso = a.peso1;
        e.endereco = a.endereco;
        out.append(e);
        // The record filled for half A is reused, so only what differs is set again: number, side,
        // weight and address. Half B takes the first address when it has none of its own.
        e.numero = a.carcaca2;
        e.lado = QChar(u'B');
        e.peso = a.peso2;
        e.endereco = a.enderecoB.isEmpty() ? a.endereco : a.enderecoB;
        out.append(e);
    }
    return out;
}

int digitoVerificadorGs1(const QString& s)
{
    int soma = 0;
    // The rightmost digit weighs 3, so the sum runs from the end of the text. For 001001200345 it
    // is 15 + 4 + 9 + 2 + 3 + 1 = 34, and the check digit is 6. The last modulo turns 10 into 0
    // when the sum already ends in 0.
    int peso = 3;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const QChar c = s.at(i);
        if (!c.isDigit())
            throw Error(
                QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "Dígito inválido no código: %1")
                    .arg(s));
        soma += c.digitValue() * peso;
        peso = peso == 3 ? 1 : 3;
    }
    return (10 - soma % 10) % 10;
}

QString serialMeiaCarcaca(double codigoEmpresa, double lote, double numero)
{
    // Company 1, lot 12 and half 345 give 001, 0012 and 00345; with check digit 6 the serial is
    // 0010012003456.
    const QString base
        = digitos(codigoEmpresa, 3, QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "Empresa"))
        + digitos(lote, 4, QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "Lote"))
        + digitos(numero, 5, QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "Carcaça"));
    return base + QString::number(digitoVerificadorGs1(base));
}

QString elementoGs1(const EtiquetaMeiaCarcaca& e)
{
    if (!e.dataAbate.isValid())
        throw Error(QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "Etiqueta sem data de abate"));
    // The weight is rounded to hundredths before it is tested, so 0.004 kg counts as no weight. A
    // weight of 123.45 kg becomes 12345 and is written as 012345; 9999.99 kg is the largest that
    // fits.
    const qint64 centesimos = std::llround(e.peso * 100.0);
    if (centesimos <= 0)
        throw Error(QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca",
                                                "Meia carcaça %1%2 sem peso: a etiqueta não é impressa")
                        .arg(regional::formatNumber(e.numero), e.lado));
    if (centesimos > 999999)
        throw Error(QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca",
                                                "Peso %1 kg da meia carcaça %2%3 não cabe no código de barras")
                        .arg(regional::formatFixed(e.peso, 2, true), regional::formatNumber(e.numero), e.lado));
    return QStringLiteral("(11)") + e.dataAbate.toString(QStringLiteral("yyMMdd")) + QStringLiteral("(3102)")
        + QStringLiteral("%1").arg(centesimos, 6, 10, QChar(u'0')) + QStringLiteral("(21)")
        + serialMeiaCarcaca(e.codigoEmpresa, e.lote, e.numero);
}

// The list has seven entries even when some texts are empty, so zplEtiqueta can divide the height
// by its size.
QStringList linhasEtiqueta(const EtiquetaMeiaCarcaca& e)
{
    return {
        e.empresa,
        QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "Abate: %1   Lote: %2")
            .arg(regional::formatDate(e.dataAbate), regional::formatNumber(e.lote)),
        QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "Carcaça: %1 %2")
            .arg(regional::formatNumber(e.numero), e.lado),
        QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "Peso: %1 kg")
            .arg(regional::formatFixed(e.peso, 2, true)),
        QStringLiteral("%1 - %2").arg(e.genero, e.classe),
        QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "Destino: %1").arg(e.destino),
        QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "Endereço: %1")
            .arg(e.endereco.isEmpty()
                     ? QCoreApplication::translate("karvo::rules::EtiquetaMeiaCarcaca", "(sem endereço)")
                     : e.endereco),
    };
}

QByteArray zplEtiqueta(const EtiquetaMeiaCarcaca& e, const QSizeF& mm, int dpi)
{
    const QString gs1 = elementoGs1(e); // refuses before anything is sent
    // Millimetres to printer dots: at 203 dpi, 3 mm is 23.98 and rounds to 24 dots.
    auto pontos = [dpi](double milimetros) { return int(std::lround(milimetros * dpi / 25.4)); };
    const int margem = pontos(3);
    const int largura = pontos(mm.width());
    const int altura = pontos(mm.height());
    const QStringList linhas = linhasEtiqueta(e);
    // Text in the upper half, the barcode in the lower part; line height from the label's height.
    const int alturaLinha = std::max(12, (altura / 2 - margem) / int(linhas.size()));
    QString z;
    // ^CI28 tells the printer that the text is UTF-8, which must agree with the toUtf8 at the end
    // or accented letters print wrongly.
    z += QStringLiteral("^XA^CI28^PW%1^LL%2\n").arg(largura).arg(altura);
    int y = margem;
    for (int i = 0; i < linhas.size(); ++i) {
        const int fonte = std::max(10, alturaLinha - 4);
        // The line's text is the last argument filled in, so a percent sign followed by a digit
        // inside a name is not taken for a placeholder.
        z += QStringLiteral("^FO%1,%2^A0N,%3,%3^FD%4^FS\n").arg(margem).arg(y).arg(fonte).arg(textoZpl(linhas.at(i)));
        y += alturaLinha;
    }
    // The bars take the height left under the text, less the margin and 4 mm, and at least 20 dots
    // on a very low label.
    const int alturaBarras = std::max(20, altura - y - margem - pontos(4));
    // Mode D: the printer reads the bracketed identifiers and adds the FNC1 marks itself.
    z += QStringLiteral("^FO%1,%2^BY2^BCN,%3,Y,N,N,D^FD%4^FS\n")
             .arg(margem)
             .arg(y + pontos(1))
             .arg(alturaBarras)
             .arg(gs1);
    z += QStringLiteral("^XZ\n");
    return z.toUtf8();
}

} // namespace karvo::rules
