#include "core/access/braille_view.h"

#include "core/access/braille.h"
#include "core/access/canvas_description.h"
#include "core/media/save_file.h"

#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillon {
namespace {

constexpr int DotColumns = 2; // of a cell
constexpr int DotRows = 4;

// The bit of the dot at column, row of an 8-dot cell: dots 1-2-3 and 7 down the left,
// 4-5-6 and 8 down the right.
int dotBit(int column, int row)
{
    return row < 3 ? column * 3 + row : 6 + column;
}

// The picture as braille lines: a dot is raised where any pixel under it is not the
// background.
QStringList pictureLines(const Canvas& canvas, int cells)
{
    const QImage& image = canvas.Image();
    const int dotsWide = cells * DotColumns;
    const double pixelsPerDot = static_cast<double>(image.width()) / dotsWide;
    const int rows = std::max(1, static_cast<int>(std::ceil(image.height() / pixelsPerDot / DotRows)));
    std::vector<std::uint8_t> dots(static_cast<std::size_t>(cells * rows), 0);
    const QRgb background = canvas.BackColor() & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const int dotY = std::min(static_cast<int>(y / pixelsPerDot), rows * DotRows - 1);
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & RGB_MASK) == background)
                continue;
            const int dotX = std::min(static_cast<int>(x / pixelsPerDot), dotsWide - 1);
            dots[static_cast<std::size_t>((dotY / DotRows) * cells + dotX / DotColumns)] |=
                static_cast<std::uint8_t>(1 << dotBit(dotX % DotColumns, dotY % DotRows));
        }
    }
    QStringList lines;
    for (int row = 0; row < rows; ++row) {
        QString text(cells, QChar(BrailleBlank));
        for (int cell = 0; cell < cells; ++cell)
            text[cell] = QChar(static_cast<char16_t>(BrailleBlank | dots[static_cast<std::size_t>(row * cells + cell)]));
        lines << text;
    }
    return lines;
}

} // namespace

std::optional<QString> brailleView(const Canvas& canvas, int cells, QString* reason)
{
    const std::optional<QString> description = toBraille(describeCanvas(canvas), reason);
    if (!description)
        return std::nullopt;
    QStringList lines = pictureLines(canvas, cells);
    lines << QString();
    lines << brailleLines(*description, cells);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool ExportBrailleView(const Canvas& canvas, int cells, const QString& path, QString* reason)
{
    const std::optional<QString> text = brailleView(canvas, cells, reason);
    if (!text)
        return false;
    const QByteArray bytes = text->toUtf8();
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        if (file.write(bytes) == bytes.size())
            return true;
        *why = file.errorString();
        return false;
    });
}

} // namespace quillon
