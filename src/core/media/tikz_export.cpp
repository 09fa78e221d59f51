#include "core/media/tikz_export.h"

#include "core/access/canvas_description.h"
#include "core/math/key_points.h"
#include "core/media/output_words.h"
#include "core/media/picture_export.h"
#include "core/media/save_file.h"
#include "core/media/sheet.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace quillon {
namespace {

// The picture's side, in centimetres.
constexpr double SideCentimetres = 8;

// Function names that LaTeX sets upright with a command of their own.
constexpr std::array<const char*, 5> Functions = {"sin", "cos", "tan", "cot", "log"};

QString latexText(QString text)
{
    static const std::pair<const char*, const char*> signs[] = {
        {"\u2212", "-"}, {"\u2264", "\\le "}, {"\u2265", "\\ge "}, {"\u00b0", "^\\circ "},
        {"\u03c0", "\\pi "}, {"\uff0c", ",\\quad "}, {"\u221a", "\\sqrt"}, {"\u00b7", "\\cdot "},
        {"\u00d7", "\\times "}, {"%", "\\%"}, {"#", "\\#"}, {"&", "\\&"}, {"_", "\\_"},
    };
    for (const auto& [sign, latex] : signs)
        text.replace(QString::fromUtf8(sign), QLatin1String(latex));
    for (const char* name : Functions)
        text.replace(QLatin1String(name), QStringLiteral("\\") + QLatin1String(name) + QLatin1Char(' '));
    // The rest of the text's non-ASCII (the captions' Chinese) as text.
    QString result;
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            result += QStringLiteral("\\text{") + c + QLatin1Char('}');
        else
            result += c;
    }
    return result;
}

QString number(double value)
{
    return QString::number(value, 'g', 8);
}

QString point(const QPointF& world)
{
    return QLatin1Char('(') + number(world.x()) + QLatin1Char(',') + number(world.y()) + QLatin1Char(')');
}

// The tick labels in math mode, at their ticks along an axis.
void writeTicks(QString& out, const std::vector<AxisTick>& ticks, bool alongX, double at)
{
    for (const AxisTick& tick : ticks) {
        if (tick.value == 0 || tick.label.isEmpty())
            continue;
        const QPointF place = alongX ? QPointF(tick.value, at) : QPointF(at, tick.value);
        out += QStringLiteral("  \\draw %1 -- ++(%2) node[%3] {\\scriptsize $%4$};\n")
                   .arg(point(place), alongX ? QStringLiteral("0,-2pt") : QStringLiteral("-2pt,0"),
                        alongX ? QStringLiteral("below") : QStringLiteral("left"),
                        latexOf(Formula(tick.label)));
    }
}

// Each graph's key points in the frame as dots with their exact places; the lines
// (asymptotes, directrices) are said in the caption's words only.
void writeKeyPoints(QString& out, const Canvas& canvas)
{
    const WorldFrame f = canvas.view();
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        std::vector<QPointF> marked; // a point of two kinds is marked once
        for (const KeyPoint& p : keyPointsOf(canvas, graph)) {
            const QPointF place(p.x, p.y);
            if (p.isLine() || p.x < f.left || p.x > f.right || p.y < f.bottom || p.y > f.top ||
                std::find(marked.begin(), marked.end(), place) != marked.end())
                continue;
            marked.push_back(place);
            out += QStringLiteral("    \\fill %1 circle[radius=1.5pt] node[above right] {\\scriptsize $%2$};\n")
                       .arg(point({p.x, p.y}), latexOf(Formula(p.exact)));
        }
    }
}

// The curves' dashes in turn when curves are told apart.
constexpr const char* Dashes[] = {"", ",dashed", ",dotted", ",dash dot"};

QString tikzOf(const Canvas& canvas, const ViewOptions& marks)
{
    const WorldFrame f = canvas.view();
    const double width = f.right - f.left, height = f.top - f.bottom;
    QString out = QStringLiteral("% Quillon: %1\n").arg(formulasText(canvas));
    out += QStringLiteral("\\begin{tikzpicture}[x=%1cm,y=%2cm]\n")
               .arg(number(SideCentimetres / width), number(SideCentimetres / height));
    const QString frame = point({f.left, f.bottom}) + QStringLiteral(" rectangle ") + point({f.right, f.top});
    const AxisUnit unit = xUnitOf(canvas.graphs());
    // About the ticks a 96-dpi screen shows on a picture this size.
    const double length = SideCentimetres / 2.54 * 96;
    const std::vector<AxisTick> xs = axisTicks(f.left, f.right, length, unit, nullptr, marks.steps.x);
    const std::vector<AxisTick> ys = axisTicks(f.bottom, f.top, length, AxisUnit::Plain, nullptr, marks.steps.y);
    if (marks.grid) {
        for (const AxisTick& tick : xs)
            out += QStringLiteral("  \\draw[gray!30,very thin] %1 -- %2;\n")
                       .arg(point({tick.value, f.bottom}), point({tick.value, f.top}));
        for (const AxisTick& tick : ys)
            out += QStringLiteral("  \\draw[gray!30,very thin] %1 -- %2;\n")
                       .arg(point({f.left, tick.value}), point({f.right, tick.value}));
    }
    out += QStringLiteral("  \\draw[gray] %1;\n").arg(frame);
    // The axes where the frame holds them, else along its nearest edges.
    const double xAxis = std::clamp(0.0, f.bottom, f.top);
    const double yAxis = std::clamp(0.0, f.left, f.right);
    out += QStringLiteral("  \\draw[->] %1 -- %2 node[above left] {$x$};\n")
               .arg(point({f.left, xAxis}), point({f.right, xAxis}));
    out += QStringLiteral("  \\draw[->] %1 -- %2 node[below right] {$y$};\n")
               .arg(point({yAxis, f.bottom}), point({yAxis, f.top}));
    if (marks.ticks) {
        writeTicks(out, xs, true, xAxis);
        writeTicks(out, ys, false, yAxis);
    }
    out += QStringLiteral("  \\begin{scope}\n    \\clip %1;\n").arg(frame);
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        const auto [first, end] = canvas.strokesOf(graph);
        const QString style = marks.distinct ? QLatin1String(Dashes[graph % std::size(Dashes)]) : QString();
        for (std::size_t i = first; i < end; ++i) {
            out += QStringLiteral("    \\draw[thick%1] plot coordinates {").arg(style);
            for (const QPointF& p : canvas.strokes()[i].points)
                out += QLatin1Char(' ') + point(canvas.worldAt(p));
            out += QStringLiteral(" };\n");
        }
    }
    if (marks.keyPoints)
        writeKeyPoints(out, canvas);
    out += QStringLiteral("  \\end{scope}\n");
    const std::vector<Formula> captions = captionsOf(canvas);
    // The legend right of the frame, each formula beside its curve's dashes.
    if (marks.distinct) {
        const double cmX = width / SideCentimetres, cmY = height / SideCentimetres;
        for (std::size_t graph = 0; graph < captions.size(); ++graph) {
            const double y = f.top - (static_cast<double>(graph) + 0.5) * 0.6 * cmY;
            out += QStringLiteral("  \\draw[thick%1] %2 -- %3 node[right] {\\scriptsize $%4$};\n")
                       .arg(QLatin1String(Dashes[graph % std::size(Dashes)]),
                            point({f.right + 0.3 * cmX, y}), point({f.right + 1.0 * cmX, y}),
                            latexOf(captions[graph]));
        }
    }
    if (!captions.empty()) {
        QStringList lines;
        for (const Formula& caption : captions)
            lines << QLatin1Char('$') + latexOf(caption) + QLatin1Char('$');
        out += QStringLiteral("  \\node[below=1.5em,align=center] at (%1,%2) {%3};\n")
                   .arg(number((f.left + f.right) / 2), number(f.bottom), lines.join(QStringLiteral("\\\\ ")));
    }
    out += QStringLiteral("\\end{tikzpicture}\n");
    return out;
}

} // namespace

QString latexOf(const Formula& formula)
{
    QString out;
    for (const Formula::Piece& piece : formula.pieces()) {
        switch (piece.kind) {
        case Formula::Kind::Text:
            out += latexText(piece.text);
            break;
        case Formula::Kind::Raised:
            out += QStringLiteral("^{") + latexOf(piece.rows.front()) + QLatin1Char('}');
            break;
        case Formula::Kind::Lowered:
            out += QStringLiteral("_{") + latexOf(piece.rows.front()) + QLatin1Char('}');
            break;
        case Formula::Kind::Fraction:
            out += QStringLiteral("\\frac{") + latexOf(piece.rows[0]) + QStringLiteral("}{") +
                   latexOf(piece.rows[1]) + QLatin1Char('}');
            break;
        }
    }
    return out;
}

bool isTikzFile(const QString& path)
{
    return path.endsWith(QLatin1String(".tex"), Qt::CaseInsensitive);
}

bool ExportTikz(const Canvas& canvas, const ViewOptions& marks, const QString& path, QString* reason)
{
    // Its curves are the canvas's kept strokes: a part of them would pass for the whole.
    if (!canvas.strokesComplete()) {
        *reason = QString::fromUtf8(messages::TooManyPointsForVectors);
        return false;
    }
    const QByteArray text = tikzOf(canvas, marks).toUtf8();
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        if (file.write(text) == text.size())
            return true;
        *why = file.errorString();
        return false;
    });
}

} // namespace quillon
