#include "core/media/sheet_choices.h"

#include "core/math/exact_text.h"
#include "core/math/key_words.h"
#include "core/media/sheet_panel.h"
#include "core/plot/pi.h"
#include "core/view/mark_style.h"
#include "core/view/replay_drawing.h"

#include <QPainter>
#include <QRegularExpression>

namespace quillon {
namespace {

// Facts to one line of the answer key, as the key points are.
constexpr qsizetype FactsPerLine = 3;
// The reference curve's grey and its width, in millimetres: under the black curves it
// reads as a guide, not as an answer.
constexpr int ReferenceGrey = 150;
constexpr qreal ReferenceMillimetres = 0.25;

// An angle written in degrees ("30°", "−22.5°") as the multiple of π it is, else as
// radians to four digits.
QString inPi(const QString& degrees)
{
    QString number = degrees;
    number.remove(QChar(u'\u00b0')).replace(QChar(u'\u2212'), QLatin1Char('-'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? exactNumber(value * Pi / 180, ExactStyle::Angle) : degrees;
}

// Every angle of the text in degrees as the multiple of π it is.
QString degreesInPi(const QString& text)
{
    static const QRegularExpression angle(QStringLiteral("(\\d+(?:\\.\\d+)?(?:e[−-]?\\d+)?)\u00b0"));
    QString result;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : angle.globalMatch(text)) {
        result += text.mid(from, match.capturedStart() - from) + inPi(match.captured(0));
        from = match.capturedEnd();
    }
    return result + text.mid(from);
}

Formula anglesInPi(const Formula& formula)
{
    Formula written;
    for (const Formula::Piece& piece : formula.pieces()) {
        switch (piece.kind) {
        case Formula::Kind::Text:
            written.add(degreesInPi(piece.text));
            break;
        case Formula::Kind::Raised:
            written.raised(anglesInPi(piece.rows.front()));
            break;
        case Formula::Kind::Lowered:
            written.lowered(anglesInPi(piece.rows.front()));
            break;
        case Formula::Kind::Fraction:
            written.fraction(anglesInPi(piece.rows.front()), anglesInPi(piece.rows.back()));
            break;
        }
    }
    return written;
}

// "（60°）" after an angle said in π, which a sheet in radians leaves out.
QString withoutDegrees(const QString& text)
{
    static const QRegularExpression degrees(QStringLiteral("（[^（）]*\u00b0）"));
    return QString(text).remove(degrees);
}

} // namespace

Formula captionOf(const Graph& graph, bool radians)
{
    const GraphDescription& description = graph.description;
    const bool inPiNow = radians && description.xInRadians;
    Formula caption = inPiNow ? anglesInPi(description.formula) : description.formula;
    if (const std::optional<GraphRange>& range = description.range) {
        if (inPiNow)
            caption.add(QStringLiteral("，%1 ∈ [%2, %3]").arg(range->variable, inPi(range->from), inPi(range->to)));
        else
            caption.add(QStringLiteral("，%1 ≤ %2 ≤ %3").arg(range->from, range->variable, range->to));
    }
    // A text that was not a number is said with what it was read as.
    if (!description.readings.isEmpty())
        caption.add(QStringLiteral("（%1）").arg(description.readings.join(QStringLiteral("，"))));
    return caption;
}

std::vector<Formula> factLines(const Canvas& canvas, const SheetChoices& choices)
{
    std::vector<Formula> lines;
    if (!choices.facts)
        return lines;
    const std::size_t graphs = canvas.graphs().size();
    for (std::size_t graph = 0; graph < graphs; ++graph) {
        if (!canvas.graphs()[graph].description.math)
            continue;
        QStringList facts = canvas.graphs()[graph].description.math->facts;
        if (facts.isEmpty())
            continue;
        if (choices.radians) {
            for (QString& fact : facts)
                fact = withoutDegrees(fact);
        }
        const QString lead = graphs > 1 ? QStringLiteral("第 %1 条：").arg(graph + 1) : QStringLiteral("性质：");
        for (qsizetype first = 0; first < facts.size(); first += FactsPerLine) {
            const QString line = facts.mid(first, FactsPerLine).join(QStringLiteral("，"));
            lines.emplace_back(first == 0 ? lead + line : line);
        }
    }
    return lines;
}

std::vector<Formula> tableLines(const Canvas& canvas)
{
    std::vector<Formula> lines;
    for (const Graph& graph : canvas.graphs()) {
        if (!graph.description.math)
            continue;
        for (const QString& row : graph.description.math->table)
            lines.emplace_back(QString(row).replace(QLatin1Char('\t'), QStringLiteral("  ")));
    }
    return lines;
}

void paintReferenceCurve(QPainter& painter, const PanelDrawing& panel, const QRectF& target)
{
    if (!panel.reference || target.isEmpty())
        return;
    const qreal width = ReferenceMillimetres * markStyle(painter, Medium::Paper).millimetre;
    const QPen grey(QColor(ReferenceGrey, ReferenceGrey, ReferenceGrey), width, Qt::SolidLine,
                    Qt::RoundCap, Qt::RoundJoin);
    // Only its curve: the panel draws the axes.
    const PenChoice pens = [&grey](std::optional<std::size_t> graph, QRgb) -> std::optional<QPen> {
        return graph ? std::optional<QPen>(grey) : std::nullopt;
    };
    painter.save();
    painter.setClipRect(target);
    paintReplay(painter, target, *panel.canvas, panel.reference, pens);
    painter.restore();
}

} // namespace quillon
