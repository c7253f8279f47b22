/*
 * Runs the poppler tools as child processes and turns what they print into texts, sizes, word
 * boxes and counts. Each reader goes through one helper that gives an empty string when the tool
 * fails, so a failure reaches the caller as an empty or zero result and not as an error. Texts are
 * normalised to NFKC so that a ligature compares equal to its separate letters.
 */
#include "pdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace karvo::test {

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // A tool that cannot start also ends here, because waitForFinished then returns false. One
    // that runs over 30 seconds counts as failed too.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString& path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC);
}

QStringList pdfPageTexts(const QString& path)
{
    // pdftotext ends every page with a form feed.
    QStringList pages = pdfText(path).split(QChar(u'\f'));
    // "A\fB\f" splits into "A", "B" and an empty piece, which is dropped. A failed run gives a
    // single empty piece, so the list ends up empty.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

PdfInfo pdfInfo(const QString& path)
{
    PdfInfo info;
    // A last page beyond the document's asks for every page's size ("Page    N size: ...").
    const QString out
        = run(QStringLiteral("pdfinfo"),
              {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1000000"), path});
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    if (const auto m = pages.match(out); m.hasMatch())
        info.pages = m.captured(1).toInt();
    static const QRegularExpression pageSize(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                             QRegularExpression::MultilineOption);
    for (auto it = pageSize.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        info.pageSizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    if (!info.pageSizes.isEmpty())
        info.pageSize = info.pageSizes.first();
    return info;
}

QVector<PdfWord> pdfWords(const QString& path)
{
    QVector<PdfWord> words;
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            // Counted at the start tag, before the page's words are read, so the first page is 1.
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            PdfWord w;
            // The attributes are taken before readElementText, which moves the reader on to the
            // end tag.
            w.page = page;
            w.xMin = a.value(QLatin1String("xMin")).toDouble();
            w.yMin = a.value(QLatin1String("yMin")).toDouble();
            w.xMax = a.value(QLatin1String("xMax")).toDouble();
            w.yMax = a.value(QLatin1String("yMax")).toDouble();
            w.text = xml.readElementText().normalized(QString::NormalizationForm_KC);
            words.append(w);
        }
    }
    return words;
}

int pdfImageCount(const QString& path)
{
    // Five lines mean three images; a failed run has no lines, and the -2 is raised to 0.
    const QStringList lines
        = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QChar(u'\n'), Qt::SkipEmptyParts);
    // Two heading lines, then one line per image placement.
    return std::max(0, int(lines.size()) - 2);
}

} // namespace karvo::test
