#pragma once

#include "core/canvas.h"
#include "core/formula.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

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

// A page by name: a3, a4, a5 or letter in any case, portrait, or landscape with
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
// formula with the range after it, e.g. "y = 2sin(2x + 30°)，0° ≤ x ≤ 360°".
std::vector<Formula> captionsOf(const Canvas& canvas);

// The resolution of a sheet written as PNG, in dots per inch.
inline constexpr int SheetPngResolution = 150;

// Writes the panels, in order, row by row, as a PDF of as many pages as they fill or as
// a PNG of one page (the extension decides; anything else is refused, as is a PNG that
// they overflow). A file of that name is replaced only once the new one is complete. On
// failure returns false and sets reason.
bool ExportSheet(const std::vector<const Canvas*>& panels, SheetGrid grid,
                 const QPageLayout& page, const QString& path, QString* reason);

} // namespace quillon
