#include "core/access/braille_view.h"

#include "core/access/braille.h"
#include "core/access/canvas_description.h"
#include "core/access/curve_texture.h"
#include "core/math/key_words.h"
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

// The picture's dots, cells wide, as many lines as the image's height needs.
class DotPicture {
public:
    DotPicture(const QImage& image, int cells)
        : cells_(cells),
          pixels_per_dot_(static_cast<double>(image.width()) / (cells * DotColumns)),
          rows_(std::max(1, static_cast<int>(std::ceil(image.height() / pixels_per_dot_ / DotRows)))),
          dots_(static_cast<std::size_t>(cells * rows_), 0)
    {
    }

    double pixelsPerDot() const { return pixels_per_dot_; }
    int rows() const { return rows_; }

    // Raises the dot under an image place.
    void raise(double x, double y)
    {
        const int dotX = std::clamp(static_cast<int>(x / pixels_per_dot_), 0, cells_ * DotColumns - 1);
        const int dotY = std::clamp(static_cast<int>(y / pixels_per_dot_), 0, rows_ * DotRows - 1);
        dots_[static_cast<std::size_t>((dotY / DotRows) * cells_ + dotX / DotColumns)] |=
            static_cast<std::uint8_t>(1 << dotBit(dotX % DotColumns, dotY % DotRows));
    }

    QStringList lines() const
    {
        QStringList lines;
        for (int row = 0; row < rows_; ++row) {
            QString text(cells_, QChar(BrailleBlank));
            for (int cell = 0; cell < cells_; ++cell)
                text[cell] = QChar(static_cast<char16_t>(
                    BrailleBlank | dots_[static_cast<std::size_t>(row * cells_ + cell)]));
            lines << text;
        }
        return lines;
    }

private:
    int cells_;
    double pixels_per_dot_;
    int rows_;
    std::vector<std::uint8_t> dots_;
};

// Whether a place that far along a curve, in dots, is raised in its texture: dashes
// three dots long with two between, single dots with two between.
bool raisedAlong(Texture texture, double along)
{
    switch (texture) {
    case Texture::Solid:
        return true;
    case Texture::Dashed:
        return std::fmod(along, 5) < 3;
    case Texture::Dotted:
        return std::fmod(along, 3) < 1;
    }
    return true;
}

// A dot raised where any pixel under it is not the background: what the canvas shows
// when it has not kept every stroke.
void drawImage(DotPicture& picture, const Canvas& canvas)
{
    const QImage& image = canvas.Image();
    const QRgb background = canvas.BackColor() & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & RGB_MASK) != background)
                picture.raise(x + 0.5, y + 0.5);
        }
    }
}

// The strokes as dots: the axes solid, each curve in its texture so that overlaid
// curves are told apart.
void drawStrokes(DotPicture& picture, const Canvas& canvas)
{
    const std::vector<Stroke>& strokes = canvas.strokes();
    std::vector<Texture> textures(strokes.size(), Texture::Solid);
    for (std::size_t g = 0; g < canvas.graphs().size(); ++g) {
        const auto [first, end] = canvas.strokesOf(g);
        std::fill(textures.begin() + static_cast<std::ptrdiff_t>(first),
                  textures.begin() + static_cast<std::ptrdiff_t>(end), textureOf(g));
    }
    const double perDot = picture.pixelsPerDot();
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const QPolygonF& points = strokes[i].points;
        double along = 0; // dots from the stroke's start
        if (points.size() == 1)
            picture.raise(points[0].x(), points[0].y());
        for (qsizetype k = 1; k < points.size(); ++k) {
            const QPointF a = points[k - 1], b = points[k];
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y()) / perDot;
            // A quarter of a dot apart, so that no dot the line crosses is missed.
            const int steps = std::max(1, static_cast<int>(std::ceil(length * 4)));
            for (int s = 0; s <= steps; ++s) {
                const double u = static_cast<double>(s) / steps;
                if (raisedAlong(textures[i], along + u * length)) {
                    const QPointF p = a + u * (b - a);
                    picture.raise(p.x(), p.y());
                }
            }
            along += length;
        }
    }
}

// A world length told to three significant digits.
QString measure(double value)
{
    return formulaNumber(QString::number(value, 'g', 3).toDouble());
}

// Which texture shows which curve, for the graphs the description tells of.
QString texturesSentence(const Canvas& canvas)
{
    const std::size_t graphs = canvas.graphs().size();
    QStringList named;
    for (std::size_t g = graphs - std::min(graphs, DescribedGraphs); g < graphs; ++g) {
        const GraphDescription& d = canvas.graphs()[g].description;
        named << textureWord(textureOf(g)) + QStringLiteral("为") + d.function + QLatin1Char(' ') +
                     d.formula.linear();
    }
    return QStringLiteral("曲线的点型：") + named.join(QStringLiteral("，")) + QStringLiteral("。");
}

// What one cell of the picture spans of the frame.
QString scaleSentence(const Canvas& canvas, const DotPicture& picture)
{
    const WorldFrame v = canvas.view();
    const QImage& image = canvas.Image();
    const double cellPixels = DotColumns * picture.pixelsPerDot();
    const double x = (v.right - v.left) / image.width() * cellPixels;
    const double y = (v.top - v.bottom) / image.height() * cellPixels * DotRows / DotColumns;
    return QStringLiteral("比例：每个盲文方横向 ") + measure(std::fabs(x)) + QStringLiteral("，纵向 ") +
           measure(std::fabs(y)) + QStringLiteral("。");
}

} // namespace

std::optional<QString> brailleView(const Canvas& canvas, int cells, const ViewOptions& options,
                                   QString* reason)
{
    DotPicture picture(canvas.Image(), cells);
    const bool fromStrokes = canvas.strokesComplete();
    if (fromStrokes)
        drawStrokes(picture, canvas);
    else
        drawImage(picture, canvas);
    QStringList extra;
    if (fromStrokes && canvas.graphs().size() > 1)
        extra << texturesSentence(canvas);
    if (options.keyPoints)
        extra << keyPointNotes(canvas);
    const std::optional<QString> description = toBraille(describeCanvas(canvas, extra), reason);
    if (!description)
        return std::nullopt;
    QStringList lines = picture.lines();
    lines << QString();
    lines << brailleLines(*description, cells);
    if (!canvas.graphs().empty()) {
        const std::optional<QString> scale = toBraille(scaleSentence(canvas, picture), reason);
        if (!scale)
            return std::nullopt;
        lines << brailleLines(*scale, cells);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool ExportBrailleView(const Canvas& canvas, int cells, const ViewOptions& options,
                       const QString& path, QString* reason)
{
    const std::optional<QString> text = brailleView(canvas, cells, options, reason);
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
