/*
 * Checks sheets, pages holding a grid of plot panels with a formula caption under each, from the
 * caption text to the finished PDF or PNG. A list of presses becomes a canvas through the plot
 * catalogue, and that canvas is either asked for its captions or handed to the export by a
 * callback that draws a panel on demand. The exported file is then read back as page counts, text
 * and low-resolution images, and each grid cell is searched for ink. Other tests leave out the
 * export and check the measuring of formulas and the millimetre geometry directly. The callbacks
 * of two tests also count their calls, which shows how often the export draws a panel.
 */
#include "catalog/plot_catalog.h"
#include "core/media/formula_painter.h"
#include "core/media/sheet.h"
#include "support/pdf_pages.h"
#include "support/plot_fixture.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

using quillon::Canvas;
using quillon::Formula;
using quillon::SheetGrid;

namespace {

// A canvas drawn by the presses, one after another on one plot state; each press is a
// command and its field texts.
struct Press {
    // Must be a command the catalogue has: drawn() uses what findPlot returns without testing it.
    const char* command;
    // Keyed by field name. A field left out does not stop the plot: "sin" with no texts at all
    // gives y = sin(x) from 0° to 360°.
    std::map<QString, QString> texts;
    // False lets the plot clear what earlier presses drew, captions included; true adds to it.
    bool overlay = false;
};

// Gives null as soon as one plot refuses its fields, so a caller that uses the canvas itself tests
// it first. The plot state and the messages live only for this call, so one panel's presses cannot
// influence the next panel's.
std::unique_ptr<Canvas> drawn(const std::vector<Press>& presses, int side = 196)
{
    auto canvas = std::make_unique<Canvas>(QSize(side, side));
    quillon::PlotState state;
    quillon::test::MessageLog messages;
    for (const Press& press : presses) {
        const quillon::PlotKind* kind = quillon::findPlot(QString::fromLatin1(press.command));
        if (!kind->plot({press.texts, {}}, {state, *canvas, messages, {press.overlay, false}}))
            return nullptr;
    }
    return canvas;
}

// linear() flattens a formula to one line of text, so a raised 2 reads as ² and a stacked fraction
// as x²/5². That lets a row state its caption as a plain string.
QStringList captionTexts(const Canvas& canvas)
{
    QStringList texts;
    for (const Formula& caption : quillon::captionsOf(canvas))
        texts << caption.linear();
    return texts;
}

// Which cells of the grid hold ink, row by row, on a page image whose margins are the
// sheet's: "#" for ink, "." for none.
QString inkedCells(const QImage& page, SheetGrid grid, qreal marginPixels)
{
    // The margin is the same on all four sides. At 36 dpi the 12 mm margin is 12 / 25.4 × 36,
    // about 17 pixels.
    const QRectF area = QRectF(page.rect()).adjusted(marginPixels, marginPixels, -marginPixels,
                                                     -marginPixels);
    QString cells;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            // Cells are equal shares of the area inside the margins, worked out here and not taken
            // from sheetPanelPlaces, so the picture is judged independently of the layout code. A
            // cell takes in the caption under its panel, whose ink counts too.
            const QRect cell = QRectF(area.left() + area.width() * column / grid.columns,
                                      area.top() + area.height() * row / grid.rows,
                                      area.width() / grid.columns, area.height() / grid.rows)
                                   .toRect();
            bool ink = false;
            // QRect's bottom() and right() are the last row and column inside the rectangle, hence
            // <=. Both loops test ink, so the search of a cell ends at its first dark pixel.
            for (int y = cell.top(); y <= cell.bottom() && !ink; ++y) {
                for (int x = cell.left(); x <= cell.right() && !ink; ++x)
                    ink = qGray(page.pixel(x, y)) < 128;
            }
            cells += ink ? QLatin1Char('#') : QLatin1Char('.');
        }
    }
    return cells;
}

} // namespace

// These types travel through QTest::addColumn and QFETCH as meta types. The macro specializes a
// template of Qt's, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<Press>)
Q_DECLARE_METATYPE(Formula)
Q_DECLARE_METATYPE(SheetGrid)

class TestSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds a data function by its name, the test's plus _data, and runs the test once for
    // each row. Rename the two together, or the test loses its rows.
    void captions_data();
    void captions();
    void formulasAreSet_data();
    void formulasAreSet();
    void pages_data();
    void pages();
    void panelPlaces_data();
    void panelPlaces();
    void misfits_data();
    void misfits();
    void crowdedPanels_data();
    void crowdedPanels();
    void panelsKeptWithinTheirMemory_data();
    void panelsKeptWithinTheirMemory();
    void panelSqueezedByItsCaptionIsRefused();
};

void TestSheet::captions_data()
{
    QTest::addColumn<std::vector<Press>>("presses");
    // Compared character by character: the comma is the full-width ，, the minus is − and not a
    // hyphen, and exponents and bases are Unicode superscripts and subscripts.
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("sine with its coefficients")
        << std::vector<Press>{{"sin", {{"txtA", "2"}, {"txtW", "2"}, {"txtFi", "30"}}}}
        << QStringList{QStringLiteral("y = 2sin(2x + 30°)，0° ≤ x ≤ 360°")};
    QTest::newRow("power")
        << std::vector<Press>{{"power", {}}} << QStringList{QStringLiteral("y = x²，−2 ≤ x ≤ 2")};
    QTest::newRow("logarithm's base")
        << std::vector<Press>{{"log", {}}} << QStringList{QStringLiteral("y = log₂x，0.15 ≤ x ≤ 10")};
    QTest::newRow("ellipse, no range")
        << std::vector<Press>{{"ellipse", {{"txtA", "5"}, {"txtB", "4"}}}}
        << QStringList{QStringLiteral("x²/5² + y²/4² = 1")};
    // The second press overlays the first, so both captions stay, in the order of drawing.
    QTest::newRow("several plots, each listed")
        << std::vector<Press>{{"cos", {}}, {"sin", {}, true}}
        << QStringList{QStringLiteral("y = cos(x)，0° ≤ x ≤ 360°"),
                       QStringLiteral("y = sin(x)，0° ≤ x ≤ 360°")};
    QTest::newRow("a plot that clears the canvas ends the list")
        << std::vector<Press>{{"cos", {}}, {"circle", {{"txtR", "3"}}}}
        << QStringList{QStringLiteral("x² + y² = 3²")};
}

void TestSheet::captions()
{
    QFETCH(std::vector<Press>, presses);
    QFETCH(QStringList, captions);
    const std::unique_ptr<Canvas> canvas = drawn(presses);
    QVERIFY(canvas);
    QCOMPARE(captionTexts(*canvas), captions);
}

void TestSheet::formulasAreSet_data()
{
    // How the set formula reaches beyond a plain line of the same font.
    QTest::addColumn<Formula>("formula");
    // True when the ascent exceeds a plain line's by more than one unit; the lower column says the
    // same of the descent. An exponent reaches up only, a base down only, a fraction both ways.
    QTest::addColumn<bool>("higher");
    QTest::addColumn<bool>("lower");
    QTest::newRow("plain") << Formula(QStringLiteral("y = x")) << false << false;
    QTest::newRow("exponent raised")
        << Formula(QStringLiteral("y = x")).raised(Formula(QStringLiteral("2"))) << true << false;
    QTest::newRow("base lowered")
        << Formula(QStringLiteral("y = log")).lowered(Formula(QStringLiteral("2"))).add(QStringLiteral("x"))
        << false << true;
    QTest::newRow("fraction stacked")
        << Formula().fraction(Formula(QStringLiteral("x")).raised(Formula(QStringLiteral("2"))),
                              Formula(QStringLiteral("5")).raised(Formula(QStringLiteral("2"))))
        << true << true;
}

void TestSheet::formulasAreSet()
{
    QFETCH(Formula, formula);
    QFETCH(bool, higher);
    QFETCH(bool, lower);
    // Only lends its resolution to the measuring, since the image to paint on cannot be made
    // before the size is known. Both are plain QImages, so the point size comes to the same number
    // of pixels on each.
    QImage device(10, 10, QImage::Format_RGB32);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(20);
    // The yardstick: one letter in the same font. The slack of one unit below keeps rounding from
    // counting as a raised or lowered part.
    const quillon::FormulaBox line = quillon::measureFormula(Formula(QStringLiteral("x")), font, &device);
    const quillon::FormulaBox set = quillon::measureFormula(formula, font, &device);
    QCOMPARE(set.ascent > line.ascent + 1, higher);
    QCOMPARE(set.descent > line.descent + 1, lower);

    // What is painted stays in the measured box.
    QImage image(qCeil(set.width) + 20, qCeil(set.height()) + 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill they could pass for ink.
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        // The position is the left end of the baseline, not the top corner. Going down by the
        // ascent puts the top of the box at y = 10, where box expects it.
        quillon::paintFormula(painter, formula, font, QPointF(10, 10 + set.ascent));
    }
    const QRect box(10, 10, qCeil(set.width), qCeil(set.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Smoothing may darken a pixel or two past the edge, so the box is widened by 2. The
            // 10 pixels left free on each side are where stray ink would show.
            if (qGray(image.pixel(x, y)) < 128 && !box.adjusted(-2, -2, 2, 2).contains(x, y))
                QFAIL(qPrintable(QStringLiteral("ink outside the box at %1, %2").arg(x).arg(y)));
        }
    }
}

void TestSheet::pages_data()
{
    QTest::addColumn<QString>("name");
    // Rows spell the same page as a4 and A4, so sheetPage must not mind the case.
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<int>("panels");
    QTest::addColumn<SheetGrid>("grid");
    // Page size in whole points, 72 to the inch. The PNG row scales it by the export resolution to
    // get its pixels.
    QTest::addColumn<QSizeF>("points");
    // Read row by row as inkedCells writes it. Seven panels on a 2 by 3 grid fill one page and
    // leave one for the second, so its cells are "#.....".
    QTest::addColumn<QString>("lastPage"); // its inked cells
    QTest::newRow("six on one A4") << "plot.pdf" << "a4" << 6 << SheetGrid{2, 3} << QSizeF(595, 842) << "######";
    QTest::newRow("seven on two A4") << "plot.pdf" << "A4" << 7 << SheetGrid{2, 3} << QSizeF(595, 842) << "#.....";
    QTest::newRow("A5 landscape") << "plot.pdf" << "A5-landscape" << 3 << SheetGrid{3, 1} << QSizeF(595, 420) << "###";
    QTest::newRow("letter") << "plot.pdf" << "letter" << 1 << SheetGrid{1, 1} << QSizeF(612, 792) << "#";
    QTest::newRow("A3 as PNG") << "plot.png" << "a3" << 5 << SheetGrid{3, 2} << QSizeF(842, 1191) << "#####.";
}

void TestSheet::pages()
{
    QFETCH(QString, name);
    QFETCH(QString, pageName);
    QFETCH(int, panels);
    QFETCH(SheetGrid, grid);
    QFETCH(QSizeF, points);
    QFETCH(QString, lastPage);
    const std::optional<QPageLayout> page = quillon::sheetPage(pageName);
    QVERIFY(page);
    // The index starts at 0, so panel i shows a sine of amplitude i + 1.
    const quillon::SheetPanels sheet{std::size_t(panels), [](std::size_t i) {
                                         return drawn({{"sin", {{"txtA", QString::number(i + 1)}}}});
                                     }};
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QString reason;
    QVERIFY2(quillon::ExportSheet(sheet, grid, *page, path, &reason), qPrintable(reason));

    const int pages = quillon::sheetPages(std::size_t(panels), grid);
    // Half a pixel to the point: an A4 page is about 298 by 421 pixels, enough to find ink and
    // quick to search.
    constexpr int Dpi = 36;
    QImage last;
    if (name.endsWith(QLatin1String(".pdf"))) {
        const quillon::test::PdfInfo info = quillon::test::pdfInfo(path);
        QCOMPARE(info.pages, pages);
        // Rounded, so that a fraction of a point in the stored page size does not matter.
        QCOMPARE(QSizeF(qRound(info.pageSize.width()), qRound(info.pageSize.height())), points);
        const std::vector<QImage> rendered = quillon::test::renderPdf(path, Dpi);
        QCOMPARE(int(rendered.size()), pages);
        last = rendered.back();
    } else {
        const QImage png(path);
        QCOMPARE(png.size(), (points * quillon::SheetPngResolution / 72).toSize());
        // Brought down to the same 36 dpi as the rendered PDF, so one margin in pixels serves both
        // branches below.
        last = png.scaled((points * Dpi / 72).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QCOMPARE(inkedCells(last.convertToFormat(QImage::Format_RGB32), grid, 12 / 25.4 * Dpi), lastPage);
}

void TestSheet::panelPlaces_data()
{
    QTest::addColumn<SheetGrid>("grid");
    QTest::addColumn<QString>("page");
    QTest::addColumn<qreal>("caption"); // mm under each panel
    QTest::addColumn<qreal>("heading"); // mm above them all
    QTest::newRow("3x2 on A4: as wide as the columns") << SheetGrid{3, 2} << "a4" << 15.0 << 0.0;
    QTest::newRow("2x3 on A4 under a heading") << SheetGrid{2, 3} << "a4" << 15.0 << 25.0;
    QTest::newRow("one on letter") << SheetGrid{1, 1} << "letter" << 10.0 << 0.0;
    QTest::newRow("4x1 on A4 landscape") << SheetGrid{4, 1} << "a4-landscape" << 20.0 << 10.0;
    QTest::newRow("1x4 on A5") << SheetGrid{1, 4} << "a5" << 8.0 << 12.0;
}

// Recomputes the layout's rules in millimetres. For 3x2 on A4 with 12 mm margins the area is 186
// by 273: the width allows (186 − 2 × 8) / 3 = 56.7 mm a panel, the height (273 − 8) / 2 − 15 =
// 117.5, so the width decides.
void TestSheet::panelPlaces()
{
    QFETCH(SheetGrid, grid);
    QFETCH(QString, page);
    QFETCH(qreal, caption);
    QFETCH(qreal, heading);
    const QPageLayout layout = *quillon::sheetPage(page);
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    const QRectF body = area.adjusted(0, heading, 0, 0);
    const std::vector<QRectF> panels = quillon::sheetPanelPlaces(grid, layout, caption, heading);
    QCOMPARE(int(panels.size()), grid.panelsPerPage());
    // Millimetres: the least distance between neighbouring panels, and the slack for
    // floating-point error.
    constexpr qreal Gap = 8, Near = 1e-6;
    const qreal side = panels.front().width();
    QVERIFY(side >= 25);
    for (const QRectF& panel : panels) {
        QCOMPARE(panel.width(), side);
        QCOMPARE(panel.height(), side);
        // Stretched down by the caption, since panel and caption together must stay below the
        // heading and inside the margins.
        QVERIFY(body.adjusted(-Near, -Near, Near, Near).contains(panel.adjusted(0, 0, 0, caption)));
    }
    // Each way, the panels are spread evenly: what the gaps leave over in equal parts before,
    // between and after them; one way nothing is left over, so no larger panel fits.
    const auto spreads = [&](qreal start, qreal end, qreal (QRectF::*low)() const,
                             qreal (QRectF::*high)() const, int count, int step, qreal room) {
        // One check serves both directions. The member pointers pick the edges, step is the
        // distance in the list between neighbours (1 across, a whole row of columns down), and
        // room is the caption's height, which counts only downwards.
        const QRectF& first = panels.front();
        const QRectF& last = panels[std::size_t((count - 1) * step)];
        const qreal before = (first.*low)() - start;
        const qreal after = end - ((last.*high)() + room);
        for (int i = 1; i < count; ++i) {
            // What is left between two neighbours beyond the caption and the fixed gap. With a
            // single panel the loop does not run and only the space before and after is compared.
            const qreal between = (panels[std::size_t(i * step)].*low)() -
                                  (panels[std::size_t((i - 1) * step)].*high)() - room - Gap;
            if (std::abs(between - before) > Near)
                return false;
        }
        return before > -Near && std::abs(before - after) < Near;
    };
    QVERIFY(spreads(body.left(), body.right(), &QRectF::left, &QRectF::right, grid.columns, 1, 0));
    QVERIFY(spreads(body.top(), body.bottom(), &QRectF::top, &QRectF::bottom, grid.rows,
                    grid.columns, caption));
    // In the 3x2 example the width leaves 186 − 170 − 16 = 0 and the height about 121.7 mm, which
    // is spread as three parts of some 40.6.
    const qreal widthLeft = body.width() - grid.columns * side - (grid.columns - 1) * Gap;
    const qreal heightLeft = body.height() - grid.rows * (side + caption) - (grid.rows - 1) * Gap;
    QVERIFY2(std::min(widthLeft, heightLeft) < Near,
             qPrintable(QStringLiteral("%1 mm across and %2 mm down to spare").arg(widthLeft).arg(heightLeft)));
}

void TestSheet::misfits_data()
{
    QTest::addColumn<SheetGrid>("grid");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("fits");
    // The unit, the direction and the comma are matched together, to tell a panel limited by its
    // height from one limited by its width. Rows that fit leave it empty, as it is not looked at
    // then.
    QTest::addColumn<QString>("side"); // what decides the side of a panel that does not fit
    QTest::newRow("3x2 on A4") << SheetGrid{3, 2} << "a4" << true << "";
    QTest::newRow("4x6 on A5") << SheetGrid{4, 6} << "a5" << false << " mm high,";
    QTest::newRow("5x5 on A3") << SheetGrid{5, 5} << "a3" << true << "";
    // Seven columns need six gaps: (124 − 48) / 7 is about 10.9 mm, well under the 25 mm a panel
    // needs.
    QTest::newRow("7x1 on A5") << SheetGrid{7, 1} << "a5" << false << " mm wide,";
    // The gaps alone are longer than the page, which would make the side negative; the message has
    // to say 0.0.
    QTest::newRow("1000x1000") << SheetGrid{1000, 1000} << "a3-landscape" << false
                               << "each would be 0.0 mm high,";
}

void TestSheet::misfits()
{
    QFETCH(SheetGrid, grid);
    QFETCH(QString, page);
    QFETCH(bool, fits);
    QFETCH(QString, side);
    // No value means that the grid fits; otherwise the text gives the reason.
    const std::optional<QString> misfit = quillon::sheetMisfit(grid, *quillon::sheetPage(page));
    QCOMPARE(!misfit, fits);
    if (misfit)
        QVERIFY2(misfit->contains(side), qPrintable(*misfit));
}

void TestSheet::crowdedPanels_data()
{
    // Panels of sines overlaid on each other, A = 1, 2, …; a panel's caption lists as many
    // as leave it 25 mm and counts the rest.
    QTest::addColumn<int>("overlays");
    QTest::addColumn<SheetGrid>("grid");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("allListed");
    QTest::newRow("3 in 1x1 on A4: all listed") << 3 << SheetGrid{1, 1} << "a4" << true;
    QTest::newRow("4 in each of 3x4 on A4: all listed") << 4 << SheetGrid{3, 4} << "a4" << true;
    QTest::newRow("12 in each of 3x4 on A4") << 12 << SheetGrid{3, 4} << "a4" << false;
    QTest::newRow("55 in 1x1 on A4") << 55 << SheetGrid{1, 1} << "a4" << false;
    QTest::newRow("30 in each of 2x2 on A5 landscape") << 30 << SheetGrid{2, 2} << "a5-landscape" << false;
}

void TestSheet::crowdedPanels()
{
    QFETCH(int, overlays);
    QFETCH(SheetGrid, grid);
    QFETCH(QString, page);
    QFETCH(bool, allListed);
    std::vector<Press> presses;
    // Only the first sine goes without overlay; the others must keep what is already there, or the
    // caption would list just the last one.
    for (int i = 1; i <= overlays; ++i)
        presses.push_back({"sin", {{"txtA", QString::number(i)}}, i > 1});
    int drawing = 0;
    // The index is ignored: the panels are all alike, so the totals below are simple products.
    const quillon::SheetPanels sheet{std::size_t(grid.panelsPerPage()), [&](std::size_t) {
                                         ++drawing;
                                         return drawn(presses);
                                     }};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QString reason;
    QVERIFY2(quillon::ExportSheet(sheet, grid, *quillon::sheetPage(page), path, &reason),
             qPrintable(reason));
    // Each panel drawn once, for its caption, and kept to be painted.
    QCOMPARE(drawing, grid.panelsPerPage());

    QCOMPARE(quillon::test::pdfInfo(path).pages, 1);
    // Every panel's caption names each curve or counts it.
    const QStringList lines = quillon::test::pdfText(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Matches the whole line that counts the curves a caption leaves out, and captures their
    // number.
    const QRegularExpression more(QStringLiteral("^另有 (\\d+) 条曲线$"));
    int listed = 0, counted = 0, mores = 0;
    for (const QString& line : lines) {
        // The amplitude stands before "sin", so this part is common to the captions of all the
        // sines, from y = sin(x) to y = 55sin(x).
        if (line.contains(QStringLiteral("sin(x)，0° ≤ x ≤ 360°"))) {
            ++listed;
        } else if (const QRegularExpressionMatch match = more.match(line.trimmed()); match.hasMatch()) {
            counted += match.captured(1).toInt();
            ++mores;
        }
    }
    // No curve may be lost or counted twice: 12 sines in each of 3 by 4 panels must add up to 144,
    // whether named or only counted.
    QCOMPARE(listed + counted, overlays * grid.panelsPerPage());
    // A panel that cannot list all its curves has exactly one counting line; if all are listed
    // there is none.
    QCOMPARE(mores, allListed ? 0 : grid.panelsPerPage());
    QVERIFY(listed >= grid.panelsPerPage());
    // Each panel is drawn, not squeezed to nothing.
    constexpr int Dpi = 36;
    const std::vector<QImage> rendered = quillon::test::renderPdf(path, Dpi);
    QCOMPARE(int(rendered.size()), 1);
    QCOMPARE(inkedCells(rendered.front(), grid, 12 / 25.4 * Dpi),
             QString(grid.panelsPerPage(), QLatin1Char('#')));
}

// With 12 mm margins an A3 page has 396 mm of height; less seven gaps of 8 mm, that is 42.5 mm for
// each of eight rows. A caption higher than 17.5 mm therefore pushes its panel under 25 mm.
void TestSheet::panelSqueezedByItsCaptionIsRefused()
{
    // On 1x8 of A3 a panel has room under it for two plain lines, not for a stacked
    // fraction and the line that counts the rest.
    const std::vector<std::vector<Press>> panels = {
        {{"sin", {}}, {"sin", {}, true}},
        {{"ellipse", {}}, {"ellipse", {{"txtA", "3"}}, true}},
    };
    const quillon::SheetPanels sheet{panels.size(), [&](std::size_t i) { return drawn(panels[i]); }};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QString reason;
    // Starts as a different fault from the one expected, so the comparison below passes only if
    // the export sets it.
    quillon::SheetFault fault = quillon::SheetFault::NotWritten;
    QVERIFY(!quillon::ExportSheet(sheet, SheetGrid{1, 8}, *quillon::sheetPage(QStringLiteral("a3")),
                                  path, &reason, &fault));
    QCOMPARE(int(fault), int(quillon::SheetFault::PanelTooSmall));
    // The first panel's two plain lines fit, so the fault has to name the second; the message
    // counts panels from 1.
    QVERIFY2(reason.startsWith(QStringLiteral("panel 2 does not fit")) &&
                 reason.contains(QStringLiteral(" mm high, less than 25 mm")),
             qPrintable(reason));
    QVERIFY(!QFile::exists(path));
}

void TestSheet::panelsKeptWithinTheirMemory_data()
{
    QTest::addColumn<int>("side");  // of each panel's canvas, in pixels
    QTest::addColumn<int>("panels");
    // For the large panels: 2 panels × (1 for the plan + 2 pages) = 6. The six small ones are
    // drawn for the plan and then reused on both pages.
    QTest::addColumn<int>("draws"); // in all, for the plan and the students' and answer pages
    // At 4 bytes a pixel such a canvas takes about 0.15 MB, and six of them less than 1 MB.
    QTest::newRow("small panels are drawn once") << 196 << 6 << 6;
    // 36 MB each: none is kept, each is drawn for its plan and for each of its pages.
    QTest::newRow("large panels are drawn again for each page") << 3000 << 2 << 6;
}

// A sheet keeps the panels it has drawn for its pages as long as they take little memory;
// past that it draws each again when it is painted, holding one canvas at a time.
void TestSheet::panelsKeptWithinTheirMemory()
{
    QFETCH(int, side);
    QFETCH(int, panels);
    QFETCH(int, draws);
    int drawing = 0;
    const quillon::SheetPanels sheet{std::size_t(panels), [&](std::size_t) {
                                         ++drawing;
                                         return drawn({{"sin", {}, false}}, side);
                                     }};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QString reason;
    quillon::SheetOptions options;
    // Adds an answer page to the students' page. Either number of panels fits one 2 by 3 grid, so
    // the PDF has two pages in all.
    options.answers = true;
    QVERIFY2(quillon::ExportSheet(sheet, SheetGrid{2, 3}, *quillon::sheetPage(QStringLiteral("a4")), path, &reason,
                                  nullptr, options),
             qPrintable(reason));
    QCOMPARE(drawing, draws);
    QCOMPARE(quillon::test::pdfInfo(path).pages, 2);
}

// Unlike a guiless main, this creates the GUI application object that Qt needs for fonts and for
// painting text.
QTEST_MAIN(TestSheet)
#include "tst_sheet.moc"
