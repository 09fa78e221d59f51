#pragma once

#include <QRect>
#include <QString>

#include <memory>

class QIODevice;
class QPaintDevice;

namespace quillon {

// The SVG writer of the module quillon-svg (QtSvg), which the module's quillonSvgEngine()
// hands out: only a job that writes SVG loads it.
class SvgEngine {
public:
    virtual ~SvgEngine() = default;
    // A device that writes what is painted on it to output as SVG: area in pixels as its
    // size and view box, shown at resolution dots per inch, with its title and description.
    virtual std::unique_ptr<QPaintDevice> generator(QIODevice* output, const QRect& area, int resolution,
                                                    const QString& title,
                                                    const QString& description) const = 0;
};

} // namespace quillon
