#include "core/media/tikz_export.h"

#include "core/access/canvas_description.h"
#include "core/math/key_points.h"
#include "core/media/output_words.h"
#include "core/media/picture_export.h"
#include "core/media/save_file.h"
#include "core/media/sheet.h"
#include "core/view/label_placer.h"
#include "core/view/mark_style.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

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

// The picture's side in TeX points, the size of \\scriptsize in a 10 pt document, and the
// room TikZ leaves around a node's text (a third of an em).
constexpr double SidePoints = SideCentimetres / 2.54 * 72.27;
constexpr double LabelPoints = 7;
constexpr double InnerSep = LabelPoints / 3;
// A tick's length, which its number stands beyond.
constexpr double TickPoints = 2;

// TikZ's names for the places of a node around its point, in the order boxesAround gives
// the boxes.
constexpr std::array<const char*, 8> Positions = {"above right", "above left", "below right", "below left",
                                                  "right",       "left",       "above",       "below"};

// The labels of the picture placed by the program, as on every other medium, rather than
// by TeX: each takes a box around its point clear of the labels before it and, where it
// can, of the curves; TeX is then told the side the box lies on. Boxes are the texts'
// own, in points with y downwards.
class TikzLabels {
public:
    TikzLabels(const Canvas& canvas, const QRectF& frame)
        : map_(frame, canvas.view()), frame_(frame),
          placer_(frame.adjusted(-3 * LabelPoints, -3 * LabelPoints, 3 * LabelPoints, 3 * LabelPoints),
                  curvesOf(canvas, map_), 0.5)
    {
    }

    // The place (one of Positions) of the text's node gap points from the world point,
    // tried in the order of `order` (indices into Positions), clear of the curves and the
    // labels before, or of the labels alone when avoidCurves is false; none when none is
    // free. inFrame keeps the box within the frame, where the clipped key points are.
    std::optional<QString> place(const QPointF& world, const Formula& text, const std::vector<std::size_t>& order,
                                 bool avoidCurves, bool inFrame = false, qreal gap = 0)
    {
        // The text stands the node's inner room away from the place TikZ anchors it.
        const std::vector<QRectF> boxes = boxesAround(at(world), sizeOf(text), gap + InnerSep);
        for (std::size_t index : order) {
            const QRectF& box = boxes[index];
            if ((!inFrame || frame_.contains(box)) && placer_.isFree(box, avoidCurves)) {
                placer_.take(box);
                return QLatin1String(Positions[index]);
            }
        }
        return std::nullopt;
    }
    // Keeps the others off a box from the world point `from` of the text's size to its right.
    void takeRightOf(const QPointF& from, const Formula& text)
    {
        const QSizeF size = sizeOf(text);
        placer_.take(QRectF(at(from) - QPointF(0, size.height() / 2), size));
    }

private:
    static std::vector<QPolygonF> curvesOf(const Canvas& canvas, const FrameMap& map)
    {
        std::vector<QPolygonF> curves;
        for (const Stroke& stroke : canvas.strokes()) {
            QPolygonF curve;
            for (const QPointF& p : stroke.points) {
                const QPointF world = canvas.worldAt(p);
                curve << QPointF(map.x(world.x()), map.y(world.y()));
            }
            curves.push_back(std::move(curve));
        }
        return curves;
    }
    QPointF at(const QPointF& world) const { return {map_.x(world.x()), map_.y(world.y())}; }
    // TeX sets the text in its own face, which no font here measures: a little more than
    // half an em a sign (its digits are half an em), one em high.
    static QSizeF sizeOf(const Formula& text)
    {
        return {0.55 * LabelPoints * static_cast<qreal>(text.linear().size()), LabelPoints};
    }

    FrameMap map_;
    QRectF frame_;
    LabelPlacer placer_;
};

// The tick labels in math mode at their ticks along an axis, each on the side away from
// the curves where they would cross it, else on its own side clear of the other labels,
// else unnumbered.
void writeTicks(QString& out, TikzLabels& labels, const std::vector<AxisTick>& ticks, bool alongX, double at)
{
    const std::size_t own = alongX ? 7 : 5, other = alongX ? 6 : 4; // below or left; above or right
    for (const AxisTick& tick : ticks) {
        if (tick.value == 0 || tick.label.isEmpty())
            continue;
        const QPointF place = alongX ? QPointF(tick.value, at) : QPointF(at, tick.value);
        const Formula label(tick.label);
        std::optional<QString> side = labels.place(place, label, {own, other}, true, false, TickPoints);
        if (!side)
            side = labels.place(place, label, {own, other}, false, false, TickPoints);
        // The tick points to its number.
        const bool away = side == QLatin1String(Positions[other]);
        const QString towards = alongX ? (away ? QStringLiteral("0,2pt") : QStringLiteral("0,-2pt"))
                                       : (away ? QStringLiteral("2pt,0") : QStringLiteral("-2pt,0"));
        const QString mark = point(place) + QStringLiteral(" -- ++(") + towards + QLatin1Char(')');
        if (side)
            out += QStringLiteral("  \\draw %1 node[%2] {\\scriptsize $%3$};\n").arg(mark, *side, latexOf(label));
        else
            out += QStringLiteral("  \\draw %1;\n").arg(mark);
    }
}

// Each graph's key points in the frame as dots with their exact places where a box around
// them is free, else with their numbers (①, ②…), which are returned with the points for
// the caption to list; a point with no room for either has its dot alone. The lines
// (asymptotes, directrices) are said in the caption's words only.
std::vector<KeyPoint> writeKeyPoints(QString& out, TikzLabels& labels, const Canvas& canvas)
{
    const WorldFrame f = canvas.view();
    const std::vector<std::size_t> everySide = {0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<KeyPoint> numbered;
    std::vector<QPointF> marked; // a point of two kinds, or of two graphs, is marked once
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        for (const KeyPoint& p : keyPointsOf(canvas, graph)) {
            const QPointF place(p.x, p.y);
            if (p.isLine() || p.x < f.left || p.x > f.right || p.y < f.bottom || p.y > f.top ||
                std::find(marked.begin(), marked.end(), place) != marked.end())
                continue;
            marked.push_back(place);
            out += QStringLiteral("    \\fill %1 circle[radius=1.5pt]").arg(point(place));
            const Formula exact(p.exact);
            if (const std::optional<QString> side = labels.place(place, exact, everySide, true, true)) {
                out += QStringLiteral(" node[%1] {\\scriptsize $%2$};\n").arg(*side, latexOf(exact));
                continue;
            }
            // The ringed number takes about the room of the number in brackets.
            const Formula number(QStringLiteral("(%1)").arg(numbered.size() + 1));
            std::optional<QString> side = labels.place(place, number, everySide, true, true);
            if (!side)
                side = labels.place(place, number, everySide, false, true);
            if (side) {
                numbered.push_back(p);
                out += QStringLiteral(" node[%1] {\\scriptsize\\textcircled{\\tiny %2}}").arg(*side).arg(numbered.size());
            }
            out += QStringLiteral(";\n");
        }
    }
    return numbered;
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
    TikzLabels labels(canvas, QRectF(0, 0, SidePoints, SidePoints));
    const std::vector<Formula> captions = captionsOf(canvas);
    // The legend right of the frame, each formula beside its curve's dashes, first to take
    // its room.
    const double cmX = width / SideCentimetres, cmY = height / SideCentimetres;
    const auto legendRow = [&](std::size_t graph) {
        return f.top - (static_cast<double>(graph) + 0.5) * 0.6 * cmY;
    };
    if (marks.distinct) {
        for (std::size_t graph = 0; graph < captions.size(); ++graph)
            labels.takeRightOf({f.right + 0.3 * cmX, legendRow(graph)}, captions[graph]);
    }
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
    // The letters at the arrows' ends, inside the frame on the side clear of the curves.
    const auto letter = [&](const QPointF& end, const char* name, const std::vector<std::size_t>& order) {
        const std::optional<QString> side = labels.place(end, Formula(QLatin1String(name)), order, true);
        return side.value_or(QLatin1String(Positions[order.front()]));
    };
    out += QStringLiteral("  \\draw[->] %1 -- %2 node[%3] {$x$};\n")
               .arg(point({f.left, xAxis}), point({f.right, xAxis}), letter({f.right, xAxis}, "x", {1, 3}));
    out += QStringLiteral("  \\draw[->] %1 -- %2 node[%3] {$y$};\n")
               .arg(point({yAxis, f.bottom}), point({yAxis, f.top}), letter({yAxis, f.top}, "y", {2, 3}));
    if (marks.ticks) {
        writeTicks(out, labels, xs, true, xAxis);
        writeTicks(out, labels, ys, false, yAxis);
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
    const std::vector<KeyPoint> numbered = marks.keyPoints ? writeKeyPoints(out, labels, canvas) : std::vector<KeyPoint>{};
    out += QStringLiteral("  \\end{scope}\n");
    if (marks.distinct) {
        for (std::size_t graph = 0; graph < captions.size(); ++graph) {
            const double y = legendRow(graph);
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
        // The points shown by their numbers, in full.
        for (std::size_t i = 0; i < numbered.size(); ++i)
            lines << QStringLiteral("\\textcircled{\\tiny %1} $%2$").arg(i + 1).arg(latexOf(Formula(numbered[i].exact)));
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
