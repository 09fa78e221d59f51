/*
 * Fits the lines of an answer key into the room under a panel. planKey chooses how many lines to
 * keep and collects their points, and keyLines builds the text for that count. The closing line
 * counts points, not lines, since one line can hold several.
 */
#include "core/media/sheet_key.h"

#include "core/math/key_points.h"
#include "core/media/formula_painter.h"

namespace quillon {
namespace {

// The line that ends a key with the points it does not list.
Formula moreKeyPointsLine(std::size_t points)
{
    return Formula(QStringLiteral("另有 %1 个关键点").arg(points));
}

} // namespace

KeyPlan planKey(const std::vector<KeyLine>& lines, QPaintDevice* device, qreal room)
{
    const QFont font = captionFont();
    const auto lineHeight = [&](const Formula& line) {
        return measureFormula(line, font, device).height() * CaptionLeading;
    };
    qreal all = 0;
    for (const KeyLine& line : lines)
        all += lineHeight(Formula(line.text));
    // An empty optional in listed means that nothing was cut, unlike an empty vector, which means
    // that no point is listed.
    if (all <= room)
        return {lines.size(), all, std::nullopt};
    std::size_t left = 0;
    for (const KeyLine& line : lines)
        left += line.points.size();
    // The closing line's height is reserved first. With lines of 5 and room 18, five lines need
    // 25; starting from 5, two more reach 15 and a third would make 20, so two are kept.
    qreal height = lineHeight(moreKeyPointsLine(left));
    KeyPlan plan{0, height, std::vector<KeyPoint>{}};
    while (plan.kept < lines.size() && plan.height + lineHeight(Formula(lines[plan.kept].text)) <= room) {
        plan.height += lineHeight(Formula(lines[plan.kept].text));
        for (const KeyPoint& point : lines[plan.kept].points)
            plan.listed->push_back(point);
        ++plan.kept;
    }
    return plan;
}

std::vector<Formula> keyLines(const std::vector<KeyLine>& lines, std::size_t kept)
{
    std::vector<Formula> shown;
    std::size_t left = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < kept)
            shown.emplace_back(lines[i].text);
        else
            left += lines[i].points.size();
    }
    // When every line is kept, left stays 0 and no closing line is added.
    if (left > 0)
        shown.push_back(moreKeyPointsLine(left));
    return shown;
}

std::vector<KeyPoint> everyKeyPoint(const Canvas& canvas)
{
    std::vector<KeyPoint> points;
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        for (KeyPoint& point : keyPointsOf(canvas, graph))
            points.push_back(std::move(point));
    }
    return points;
}

} // namespace quillon
