/*
 * Reads PDF files by running the poppler command line tools and parsing what they print or write.
 * The readers share one helper that runs a tool and turns a failure into nothing, which each
 * reader then maps to its own empty result. Tools that write files get a temporary directory,
 * which is gone when the reader returns. The images that come from rendering can then be compared
 * pixel by pixel with some tolerance.
 */
#include "support/pdf_pages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace quillon::test {
namespace {

// The program's standard output, or nothing when it could not run or failed.
std::optional<QByteArray> output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start fails the wait as well. The exit code means something only after
    // a normal exit, so that is asked first.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// Whether some pixel within one pixel of p passes the test.
template <typename Test>
bool near(const QImage& image, QPoint p, Test test)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            // At an edge some neighbours lie outside the image, where pixel must not be called.
            if (image.rect().contains(q) && test(image.pixel(q)))
                return true;
        }
    }
    return false;
}

} // namespace

QString pdfText(const QString& path)
{
    // The "-" sends the text to standard output instead of a file beside the PDF.
    return QString::fromUtf8(output(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})
                                 .value_or(QByteArray()));
}

std::optional<PdfShapes> pdfShapes(const QString& path)
{
    const QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("read.svg"));
    // The tool writes to the file, so its output may be empty: what counts is that there is a
    // value, not what it holds.
    if (!dir.isValid() || !output(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), path, svg}))
        return std::nullopt;
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    return PdfShapes{text.count("<path"), text.count("<image")};
}

PdfInfo pdfInfo(const QString& path)
{
    const QString text =
        QString::fromUtf8(output(QStringLiteral("pdfinfo"), {path}).value_or(QByteArray()));
    // Multiline lets ^ match at the start of a line inside the output, not just at its beginning.
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(text);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                           QRegularExpression::MultilineOption)
            .match(text);
    // A failed run leaves an empty text, which matches neither pattern and so gives 0 pages.
    if (!pages.hasMatch() || !size.hasMatch())
        return {};
    return {pages.captured(1).toInt(), QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())};
}

std::vector<QImage> renderPdf(const QString& path, qreal dotsPerInch)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    if (!output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch),
                                              QStringLiteral("-png"), path, prefix}))
        return {};
    std::vector<QImage> pages;
    // page-1.png …, or page-01.png … from ten pages on: the same length, so sorted.
    const QStringList files =
        QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    // Loaded here, while the directory still exists.
    for (const QString& file : files)
        pages.push_back(QImage(dir.filePath(file)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

bool sameInk(const QImage& a, const QImage& b, QString* where)
{
    if (a.size() != b.size()) {
        *where = QStringLiteral("sizes differ");
        return false;
    }
    // qRgb has full alpha, so the images must be opaque, as RGB32 is; a transparent white pixel
    // would count as ink.
    const auto inked = [](QRgb pixel) { return pixel != qRgb(255, 255, 255); };
    const auto dark = [](QRgb pixel) { return qGray(pixel) < 160; };
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QPoint p(x, y);
            // The two ways differ: a grey of 200 in a needs ink near it in b, but the same grey in
            // b alone passes, as it is not below 160. The ink looked for nearby may be of any
            // shade.
            if ((inked(a.pixel(p)) && !near(b, p, inked)) || (dark(b.pixel(p)) && !near(a, p, inked))) {
                *where = QStringLiteral("%1, %2").arg(x).arg(y);
                return false;
            }
        }
    }
    return true;
}

} // namespace quillon::test
