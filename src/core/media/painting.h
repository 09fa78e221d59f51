#pragma once

#include <QString>

#include <functional>

class QPainter;
class QPaintDevice;

namespace quillon {

// Paints a document on device: begins a painter on it, lets paint draw (false when it
// cannot finish, its reason set) and ends it, which is where the PDF and SVG engines
// write out the whole document. False with why set to notStarted or notFinished (UTF-8)
// when the engine does not start or finish. Running out
// of memory while painting or ending throws std::bad_alloc, once the painter has let go of
// the engine: left active, it would end again in its destructor while the first failure
// unwinds, and the program would abort.
bool paintDocument(QPaintDevice& device, const char* notStarted, const char* notFinished,
                   QString* why, const std::function<bool(QPainter&)>& paint);

// Starts every thread of the pool that Qt's raster engine and image conversions split
// large pictures over, and keeps them for the program's life. A pool thread that the
// system refuses later on, with memory short, is lost with its share of the picture and
// the painting waits for it forever; started now, none is needed then. False when a
// thread cannot be started: the pool cannot be relied on then, nor even taken down, so
// the program should say so and end at once.
bool keepPaintingThreads();

// keepPaintingThreads once for the process, the first time it is asked: before the first
// picture that the raster engine may split (the marks laid over a canvas, a print). A
// program whose threads cannot be started says so, naming itself, and ends at once.
void needPaintingThreads(const char* program);

} // namespace quillon
