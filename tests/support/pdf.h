#pragma once
// Reading back the PDF files the reports write, with the poppler command-line tools: the text
// (ligatures undone), the page count and size, the position of words and the images placed.

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace karvo::test {

struct PdfWord {
    QString text;
    int page = 0; // 1-based
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points
};

struct PdfInfo {
    int pages = 0;
    QSizeF pageSize; // points, of the first page
    QVector<QSizeF> pageSizes; // points, of every page
};

// `pdftotext -layout`, NFKC-normalised. Empty when the tool fails.
QString pdfText(const QString& path);
// The same text, a string per page.
QStringList pdfPageTexts(const QString& path);
PdfInfo pdfInfo(const QString& path);
// Every word with its box (`pdftotext -bbox`).
QVector<PdfWord> pdfWords(const QString& path);
// Images placed on the pages (one per placement, `pdfimages -list`).
int pdfImageCount(const QString& path);

} // namespace karvo::test
