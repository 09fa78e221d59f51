/*
 * Chooses which key points get a symbol on a tactile page, draws those symbols, and sets out the
 * key to curves, symbols and points left out. planSymbols works on the page positions that graph_
 * gives, so it must run again whenever the graph is resized; the drawing and the key then read its
 * marks_ and leftOut_. build also measures the key with keyRows and leftOutLines before anything
 * is drawn, so spacing changed here must change there too. Shapes go to page_, and the boxes of
 * those on the first page to placed_, which letters and tick numbers placed later avoid.
 */
#include "core/access/tactile_layout.h"

#include "core/access/braille.h"
#include "core/math/key_points.h"
#include "core/math/key_words.h"
#include "core/media/sheet.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace quillon::tactile {

void Layout::planSymbols()
{
    // build can run this twice, the second time on a graph made smaller by the key, where points
    // lie closer together and the earlier choice no longer holds.
    marks_.clear();
    leftOut_.clear();
    const WorldFrame frame = canvas_.view();
    std::vector<std::pair<std::size_t, Mark>> points; // by the rank of their kind
    for (std::size_t g = 0; g < canvas_.graphs().size(); ++g) {
        for (const KeyPoint& point : keyPointsOf(canvas_, g)) {
            // A kind's position in symbolKinds is its priority for room on the page. addSymbols
            // and addKey dereference symbolOf for the kinds let through here, so a kind in that
            // list must have a symbol.
            const auto rank = std::find(symbolKinds().begin(), symbolKinds().end(), point.kind);
            // Lines (asymptotes, directrices) have no place to mark.
            if (rank == symbolKinds().end() || !std::isfinite(point.x) || !std::isfinite(point.y) ||
                point.x < frame.left || point.x > frame.right || point.y < frame.bottom || point.y > frame.top)
                continue;
            points.push_back({static_cast<std::size_t>(rank - symbolKinds().begin()),
                              {point.kind, worldOnPage(point.x, point.y),
                               {keyKindWord(point.kind) + QLatin1Char(' ') + point.exact}}});
        }
    }
    // Stable, so that points of one kind keep the order of their graphs and the earlier one gets
    // the place.
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, point] : points) {
        const QString& name = point.names.front();
        // The mark already there keeps its kind and centre, those of the higher rank; the newcomer
        // adds only its name.
        const auto there = std::find_if(marks_.begin(), marks_.end(), [&](const Mark& mark) {
            return QLineF(mark.centre, point.centre).length() < SamePlace;
        });
        if (there != marks_.end()) {
            if (!there->names.contains(name))
                there->names << name;
            continue;
        }
        // Measured against the marks kept so far alone: a point left out takes no room from later
        // ones.
        const bool clear = std::all_of(marks_.begin(), marks_.end(), [&](const Mark& mark) {
            return boxGap(symbolBox(mark.centre), symbolBox(point.centre)) >= Clearance;
        });
        if (!clear) {
            if (!leftOut_.contains(name))
                leftOut_ << name;
            continue;
        }
        marks_.push_back(point);
    }
}

QString Layout::leftOutText() const
{
    return QStringLiteral("太近，未画出：") + leftOut_.join(QStringLiteral("，"));
}

QStringList Layout::leftOutLines()
{
    return brailleLines(braille(leftOutText()), keyCells_);
}

void Layout::addSymbols()
{
    for (const Mark& mark : marks_) {
        const TactileSymbol symbol = *symbolOf(mark.kind);
        TactileShape shape{mark.names.join(QStringLiteral("，")), symbolLines(symbol, mark.centre),
                           SymbolLineWidth, Texture::Solid, {}, {}};
        if (symbol == TactileSymbol::Ring)
            shape.rings.push_back(mark.centre);
        if (symbol == TactileSymbol::Disc)
            shape.discs.push_back(mark.centre);
        placed_.push_back(symbolBox(mark.centre));
        page_.shapes.push_back(std::move(shape));
    }
}

// A kind whose points were all merged into marks of other kinds is not listed, as its symbol
// appears nowhere on the graph.
std::vector<KeyKind> Layout::drawnKinds() const
{
    std::vector<KeyKind> drawn;
    for (const KeyKind kind : symbolKinds()) {
        if (std::any_of(marks_.begin(), marks_.end(), [kind](const Mark& mark) { return mark.kind == kind; }))
            drawn.push_back(kind);
    }
    return drawn;
}

std::vector<std::vector<KeyKind>> Layout::keyRows(const std::vector<KeyKind>& kinds)
{
    // Two to a row where both names fit in half the width, with room between them.
    const double half = (page_.size.width() - 2 * Margin) / 2;
    const auto fits = [&](KeyKind kind) {
        return SampleLength + CellSpacing + labelWidth(keyKindWord(kind)) + Clearance <= half;
    };
    // Order is kept, so a long name also parts its neighbours: short, short, long, short gives
    // rows of two, one and one.
    std::vector<std::vector<KeyKind>> rows;
    for (const KeyKind kind : kinds) {
        if (!rows.empty() && rows.back().size() == 1 && fits(rows.back().front()) && fits(kind))
            rows.back().push_back(kind);
        else
            rows.push_back({kind});
    }
    return rows;
}

// The entry's sample comes with its x final and its y measured from the entry's top; only the y is
// shifted here. Returns the top for whatever follows, one LineSpacing below the last line's top,
// and moves page on when it breaks.
double Layout::addKeyEntry(TactileShape entry, const QStringList& lines, double top, int& page, double column)
{
    // An entry that the page has no room for begins the next one.
    if (top + static_cast<double>(lines.size()) * LineSpacing > page_.size.height() - Margin) {
        ++page;
        top = Margin;
    }
    const QPointF shift(0, top);
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, brailleWidth(line.size()));
    for (QPolygonF& line : entry.lines)
        line.translate(shift);
    for (QPointF& centre : entry.rings)
        centre += shift;
    for (QPointF& centre : entry.discs)
        centre += shift;
    entry.page = page;
    // Later pages are skipped because placed_ guards only the first, where the graph is.
    if (page == 0)
        placed_.emplace_back(QPointF(column, top), QSizeF(SampleLength + CellSpacing + widest,
                                                          static_cast<double>(lines.size() - 1) * LineSpacing + CellHeight));
    const double x = column + SampleLength + CellSpacing;
    for (const QString& line : lines) {
        const std::vector<QPointF> dots = cellDots(line, QPointF(x, top));
        entry.dots.insert(entry.dots.end(), dots.begin(), dots.end());
        top += LineSpacing;
    }
    page_.pages = page + 1;
    page_.shapes.push_back(std::move(entry));
    return top;
}

// With no room under the graph, build passes the page's height as top, so the first entry breaks
// at once and the key starts on the second page.
void Layout::addKey(double top)
{
    const std::vector<Formula> captions = captionsOf(canvas_);
    int page = 0;
    // Each sample stands level with the middle of its entry's first line.
    const double middle = CellHeight / 2;
    for (std::size_t g = 0; g < key_.size(); ++g) {
        TactileShape entry{QStringLiteral("图例：") + captions[g].linear(),
                           {QPolygonF{QPointF(Margin, middle), QPointF(Margin + SampleLength, middle)}},
                           CurveWidth, textureOf(g), {}, {}};
        // The half line after each formula is counted in build's keyHeight: a formula of two lines
        // takes 2.5 LineSpacing.
        top = addKeyEntry(std::move(entry), key_[g], top, page) + LineSpacing / 2;
    }
    // The break is made before the pair because addKeyEntry takes top by value: if the first entry
    // broke the page itself, the second would still get the old top and turn another page.
    for (const std::vector<KeyKind>& row : keyRows(drawnKinds())) {
        // A row of two begins a page as one entry does, where the page has no room for it.
        if (row.size() > 1 && top + LineSpacing > page_.size.height() - Margin) {
            ++page;
            top = Margin;
        }
        double column = Margin;
        double next = top;
        for (const KeyKind kind : row) {
            const TactileSymbol symbol = *symbolOf(kind);
            const QPointF sample(column + SampleLength / 2, middle);
            TactileShape entry{QStringLiteral("关键点的符号：") + symbolWord(symbol) + QStringLiteral("为") +
                                   keyKindWord(kind),
                               symbolLines(symbol, sample), SymbolLineWidth, Texture::Solid, {}, {}};
            if (symbol == TactileSymbol::Ring)
                entry.rings.push_back(sample);
            if (symbol == TactileSymbol::Disc)
                entry.discs.push_back(sample);
            next = addKeyEntry(std::move(entry), brailleLines(braille(keyKindWord(kind)), keyCells_), top, page,
                               column);
            column = Margin + (page_.size.width() - 2 * Margin) / 2;
        }
        top = next;
    }
    // This entry has no sample, yet its braille starts in line with the others', since addKeyEntry
    // leaves the sample's width free.
    if (!leftOut_.isEmpty())
        addKeyEntry({leftOutText(), {}, AxisWidth, Texture::Solid, {}, {}}, leftOutLines(), top + LineSpacing / 2,
                    page);
}

} // namespace quillon::tactile
