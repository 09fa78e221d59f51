/*
 * Builds the caption under a panel and decides how much of it fits. planCaption measures the
 * formulas and returns how many to keep; captionLines then builds that many, so both need the same
 * canvas and the same radians. Graphs cut for room and graphs the canvas merely counted end up in
 * one closing line.
 */
#include "core/media/sheet_caption.h"

#include "core/media/sheet_choices.h"
#include "core/media/sheet_panel.h"

#include <QFont>

namespace quillon {

Formula moreCurvesLine(std::size_t curves)
{
    return Formula(QStringLiteral("另有 %1 条曲线").arg(curves));
}

std::vector<Formula> captionLines(const Canvas& canvas, std::size_t kept, bool radians)
{
    std::vector<Formula> lines = captionsOf(canvas, radians);
    std::size_t more = canvas.graphsLeftOut();
    if (lines.size() > kept) {
        // With 5 formulas, kept = 3 and 2 graphs left out by the canvas, the closing line counts
        // 4.
        more += lines.size() - kept;
        lines.resize(kept);
    }
    if (more > 0)
        lines.push_back(moreCurvesLine(more));
    return lines;
}

CaptionPlan planCaption(const Canvas& canvas, QPaintDevice* device, qreal mm, qreal room, bool radians)
{
    const QFont font = captionFont();
    const auto lineHeight = [&](const Formula& line) {
        return measureFormula(line, font, device).height() * CaptionLeading;
    };
    const std::vector<Formula> formulas = captionsOf(canvas, radians);
    // below[k]: the height of the first k formulas with the gap above them, up to the
    // first k that takes more than room.
    std::vector<qreal> below{CaptionGap * mm};
    for (std::size_t k = 0; k < formulas.size() && below.back() <= room; ++k)
        below.push_back(below.back() + lineHeight(formulas[k]));
    const std::size_t leftOut = canvas.graphsLeftOut();
    // The size shows that every formula was measured, but the last one may still have passed room,
    // hence the second test.
    if (below.size() == formulas.size() + 1 && below.back() <= room && leftOut == 0)
        return {formulas.size(), below.back()};
    const auto withMore = [&](std::size_t kept) {
        return CaptionPlan{kept, below[kept] + lineHeight(moreCurvesLine(formulas.size() - kept + leftOut))};
    };
    // With a gap of 5, lines of 6, room 18 and five formulas, below is 5, 11, 17, 23. Adding the
    // closing line gives 29 for three kept, 23 for two and 17 for one, so one is kept. The loop
    // stops at one without testing it, so the returned height can exceed room.
    std::size_t kept = below.size() - 1;
    while (kept > 1 && withMore(kept).height > room)
        --kept;
    return withMore(kept);
}

std::vector<Formula> numberedCaption(std::vector<Formula> lines, std::size_t i,
                                     const SheetOptions& options)
{
    if (options.numbered && !lines.empty())
        lines.front() = Formula(QStringLiteral("（%1）").arg(i + 1)).add(lines.front());
    return lines;
}

std::vector<Formula> captionsOf(const Canvas& canvas, bool radians)
{
    std::vector<Formula> captions;
    for (const Graph& graph : canvas.graphs())
        captions.push_back(captionOf(graph, radians));
    return captions;
}

} // namespace quillon
