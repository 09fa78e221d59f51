#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace quillon::test {

// What poppler-utils read from a PDF file: the page count and the first page's size in
// points (pdfinfo), or 0 pages when it is no PDF.
struct PdfInfo {
    int pages = 0;
    QSizeF pageSize;
};
PdfInfo pdfInfo(const QString& path);

// The text of every page (pdftotext), empty on failure.
QString pdfText(const QString& path);

// The shapes poppler draws a PDF as (pdftocairo -svg): its paths and its pictures; none
// when it could not read it.
struct PdfShapes {
    qsizetype paths = 0;
    qsizetype images = 0;
};
std::optional<PdfShapes> pdfShapes(const QString& path);

// Every page rendered at the resolution (pdftoppm), as RGB32 images; empty on failure.
std::vector<QImage> renderPdf(const QString& path, qreal dotsPerInch);

// Whether every inked pixel of a has ink of b within one pixel, and the other way round
// for b's dark pixels: the same lines, give or take rounding and smoothing. Otherwise
// where names the first pixel that differs.
bool sameInk(const QImage& a, const QImage& b, QString* where);

} // namespace quillon::test
