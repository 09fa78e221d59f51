#pragma once

#include "core/media/sheet_choices.h"
#include "core/media/sheet_panel.h"
#include "core/plot/canvas.h"
#include "core/plot/formula.h"
#include "core/view/view_marks.h"

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

// Several canvases on paper: columns × rows panels to a page, each with a caption under
// it that says what was plotted.
struct SheetGrid {
    int columns = 1;
    int rows = 1;
    int panelsPerPage() const { return columns * rows; }
};

// A page by name: a3, a4, a5, letter, b5, 16k or 8k in any case, portrait, or landscape with
// "-landscape" after it (a4-landscape); nullopt for any other name.
std::optional<QPageLayout> sheetPage(const QString& name);
// The names sheetPage knows, for help and messages.
QStringList sheetPageNames();

// Why the grid does not fit on the page (its panels would be too small to read), or
// nothing when it fits.
std::optional<QString> sheetMisfit(SheetGrid grid, const QPageLayout& page);

// The pages that the panels fill.
int sheetPages(std::size_t panels, SheetGrid grid);

// The caption lines of a canvas: one for each graph drawn since its last Cls, its
// formula with the range after it, e.g. "y = 2sin(2x + 30°)，0° ≤ x ≤ 360°"; with radians
// the trigonometric plots' in π (captionOf).
std::vector<Formula> captionsOf(const Canvas& canvas, bool radians = false);

// The resolution of a sheet written as PNG, in dots per inch.
inline constexpr int SheetPngResolution = 150;

// The panels of a sheet: how many, and a way to draw panel i on a fresh canvas, giving
// no canvas when one of its plots refuses (having said why).
struct SheetPanels {
    std::size_t count = 0;
    std::function<PanelDrawing(std::size_t)> draw;
};

// What a sheet adds to its panels: their marks, the headings, the numbers and the key.
struct SheetOptions {
    ViewOptions marks;         // the panels' view options
    bool numbered = false;     // （1）（2）… before each panel's caption
    QString title;             // a heading on every page
    bool nameLine = false;     // 姓名、班级、日期 to fill in under the heading
    bool answers = false;      // the pages again as the answer key, titled 答案
    bool studentBlank = false; // the students' panels show the axes and marks, no curve
    qreal linePoints = 0;      // the curves' width, 0 for as thin as the axes
    SheetChoices choices;      // angles in π, the facts on the key
};

// Why a sheet was not written.
enum class SheetFault {
    PanelRefused,  // a plot of a panel refused its input
    PanelTooSmall, // a panel's caption leaves too little room for its plot
    NotWritten,    // the file could not be written
};

// Writes the panels, in order, row by row, as a PDF of as many pages as they fill or as
// a PNG of one page (the extension decides; anything else is refused, as is a PNG that
// they overflow). Each panel is drawn when it is needed and let go after, so a sheet
// holds one canvas at a time however many panels it has. A panel's caption lists its
// formulas as far as they leave the panel 25 mm wide, then counts the rest in one
// line. A file of that name is replaced only once the new one is complete. On failure
// returns false and sets reason (nothing for a refused plot) and fault, when given.
// The panels are squares as large as the page, the headings and the tallest caption allow,
// the rows and columns spread evenly over the page; with answers every page comes twice,
// the second time with the key points marked and listed under the captions, the students'
// pages and the answer pages each laid out for their own captions.
bool ExportSheet(const SheetPanels& panels, SheetGrid grid, const QPageLayout& page,
                 const QString& path, QString* reason, SheetFault* fault = nullptr,
                 const SheetOptions& options = {});

// The pages of the sheet as images at that resolution, for a preview: the students' pages,
// then with answers the answer pages, each as the PDF has it. Nothing when the sheet
// cannot be made, with reason and fault set as ExportSheet sets them.
std::optional<std::vector<QImage>> sheetPageImages(const SheetPanels& panels, SheetGrid grid,
                                                   const QPageLayout& page, qreal resolution,
                                                   const SheetOptions& options, QString* reason,
                                                   SheetFault* fault);

// The squares of one page's panels in slot order, in millimetres on the page, with caption
// millimetres under each for its caption and heading millimetres above them all.
std::vector<QRectF> sheetPanelPlaces(SheetGrid grid, const QPageLayout& page, qreal caption,
                                     qreal heading);

// The heading of the answer pages.
inline constexpr const char* AnswersHeading = "答案";

} // namespace quillon
