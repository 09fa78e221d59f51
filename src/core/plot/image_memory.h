#pragma once

#include <QImage>
#include <QSize>

namespace quillon {

// A new image of that size and format, its pixels not yet set. QImage gives an empty image
// when its memory cannot be had, which every painter and writer after it would take for a
// picture without pixels: that is thrown as std::bad_alloc here instead.
QImage allocateImage(QSize size, QImage::Format format);

} // namespace quillon
