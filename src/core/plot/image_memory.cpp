/*
 * Allocates a QImage, throwing std::bad_alloc if a non-empty size yields a null image.
 */
#include "core/plot/image_memory.h"

#include <new>

namespace quillon {

QImage allocateImage(QSize size, QImage::Format format)
{
    QImage image(size, format);
    if (image.isNull() && !size.isEmpty())
        throw std::bad_alloc();
    return image;
}

} // namespace quillon
