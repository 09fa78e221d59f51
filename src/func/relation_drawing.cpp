/*
 * Turns a solved relation into world-coordinate line segments: hatching for its region, a dashed
 * selection of a curve's pieces, and crosses at undecided pixels. The patterns are laid out in
 * pixels and mapped through the frame, so their spacing doesn't depend on the axis ranges. A
 * separate step joins loose segments into long polylines by matching their end points.
 */
#include "func/relation_drawing.h"

#include <QHash>

#include <cmath>
#include <utility>

namespace quillon {
namespace {

// Rows count down from the top while world y grows upwards, hence height − row: row 0 gives top
// and row height gives bottom. Fractional positions are fine.
QPointF worldOf(const RelationFrame& f, double col, double row)
{
    return {f.left + (f.right - f.left) * col / f.width, f.bottom + (f.top - f.bottom) * (f.height - row) / f.height};
}

QPointF pixelOf(const RelationFrame& f, const QPointF& p)
{
    return {(p.x() - f.left) / (f.right - f.left) * f.width, (f.top - p.y()) / (f.top - f.bottom) * f.height};
}

} // namespace

std::vector<WorldSegment> hatching(const RelationPicture& picture, const RelationFrame& frame)
{
    std::vector<WorldSegment> lines;
    if (picture.inside.empty())
        return lines;
    const int w = frame.width, h = frame.height;
    // Lines "/": col + row = c, walked from the bottom left up.
    for (int c = HatchSpacing / 2; c < w + h - 1; c += HatchSpacing) {
        int runStart = -1;
        const int first = std::max(0, c - (h - 1)), last = std::min(w - 1, c);
        // Runs one column past the last, where in is false, so that a run reaching the picture's
        // edge is still closed and drawn.
        for (int col = first; col <= last + 1; ++col) {
            const bool in = col <= last &&
                            picture.inside[static_cast<std::size_t>(c - col) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)];
            if (in && runStart < 0)
                runStart = col;
            if (!in && runStart >= 0) {
                const int end = col - 1;
                // From the lower left corner of the run's first pixel to the upper right corner of
                // its last. With c = 3 and columns 0 to 3 inside, the line goes from (0, 4) to (4,
                // 0).
                lines.push_back({worldOf(frame, runStart, c - runStart + 1), worldOf(frame, end + 1, c - end)});
                runStart = -1;
            }
        }
    }
    return lines;
}

std::vector<WorldSegment> dashed(const std::vector<WorldSegment>& curve, const RelationFrame& frame)
{
    std::vector<WorldSegment> kept;
    for (const WorldSegment& s : curve) {
        const QPointF m = pixelOf(frame, (s.first + s.second) / 2);
        // Blocks 4 wide and 3 high, so that a line at any slope passes from one to the next.
        const long block = static_cast<long>(std::floor(m.x() / 4)) + static_cast<long>(std::floor(m.y() / 3));
        if (block % 2 == 0)
            kept.push_back(s);
    }
    return kept;
}

std::vector<WorldSegment> undecidedMarks(const RelationPicture& picture, const RelationFrame& frame)
{
    std::vector<WorldSegment> marks;
    for (const QPoint& p : picture.undecided) {
        const double c = p.x() + 0.5, r = p.y() + 0.5, d = 1.5;
        marks.push_back({worldOf(frame, c - d, r - d), worldOf(frame, c + d, r + d)});
        marks.push_back({worldOf(frame, c - d, r + d), worldOf(frame, c + d, r - d)});
    }
    return marks;
}

std::vector<std::vector<QPointF>> chains(const std::vector<WorldSegment>& segments)
{
    // The ends are found again exactly: neighbouring boxes compute a shared point alike.
    const auto key = [](const QPointF& p) { return qMakePair(p.x(), p.y()); };
    QHash<QPair<double, double>, QList<int>> at;
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        at[key(segments[static_cast<std::size_t>(i)].first)].append(i);
        at[key(segments[static_cast<std::size_t>(i)].second)].append(i);
    }
    std::vector<bool> used(segments.size(), false);
    std::vector<std::vector<QPointF>> out;
    // Extends the chain from its last point by the first unused segment that ends there, until
    // none is left. Where several meet, the lowest index wins and the others wait for a later
    // chain.
    const auto grow = [&](std::vector<QPointF>& chain) {
        for (;;) {
            const QList<int>& next = at[key(chain.back())];
            int found = -1;
            for (int j : next) {
                if (!used[static_cast<std::size_t>(j)]) {
                    found = j;
                    break;
                }
            }
            if (found < 0)
                return;
            used[static_cast<std::size_t>(found)] = true;
            const WorldSegment& s = segments[static_cast<std::size_t>(found)];
            // Segments have no agreed direction, so the end that isn't the chain's current one is
            // added.
            chain.push_back(key(s.first) == key(chain.back()) ? s.second : s.first);
        }
    };
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (used[i])
            continue;
        used[i] = true;
        std::vector<QPointF> forward{segments[i].first, segments[i].second};
        grow(forward);
        // The seed may lie mid-curve, so the chain also grows from its front. For AB, BC, ZA,
        // forward is A B C and backward A Z, giving Z A B C; forward's first point is skipped as
        // backward already has it.
        std::vector<QPointF> backward{forward.front()};
        grow(backward);
        std::vector<QPointF> chain(backward.rbegin(), backward.rend());
        chain.insert(chain.end(), forward.begin() + 1, forward.end());
        out.push_back(std::move(chain));
    }
    return out;
}

} // namespace quillon
