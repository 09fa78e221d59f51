#pragma once

#include "core/media/sheet.h"

#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;
class QPaintDevice;

namespace quillon {

// Why the title is cut short on the page (it is wider than the page, with 答案 after it on
// the answer pages), or nothing when it fits.
std::optional<QString> sheetTitleCut(const SheetOptions& options, const QPageLayout& page);

// The height the headings take at the top of a students' page or an answer page (its
// title with 答案, no name line), with gapBelow under them when there are any.
qreal sheetHeadingHeight(const SheetOptions& options, QPaintDevice* device, qreal gapBelow,
                         bool answerPage);

// The title across the top of area (with 答案 on the answer pages), and on the students'
// pages the name line under it; mm is the device's units to the millimetre.
void paintSheetHeading(QPainter& painter, const SheetOptions& options, const QRectF& area,
                       qreal mm, bool answerPage);

} // namespace quillon
