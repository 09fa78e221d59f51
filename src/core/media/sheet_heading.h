#pragma once

#include "core/media/sheet.h"

#include <QRectF>

class QPainter;
class QPaintDevice;

namespace quillon {

// The height the headings take at the top of every page, with gapBelow under them when
// there are any; the answer pages have the same, so that their panels lie where the
// students' do.
qreal sheetHeadingHeight(const SheetOptions& options, QPaintDevice* device, qreal gapBelow);

// The title across the top of area (with 答案 on the answer pages), and on the students'
// pages the name line under it; mm is the device's units to the millimetre.
void paintSheetHeading(QPainter& painter, const SheetOptions& options, const QRectF& area,
                       qreal mm, bool answerPage);

} // namespace quillon
