// The module quillon-svg: QtSvg's generator behind SvgEngine, loaded the first time a job
// writes SVG.
#include "core/modules/svg_engine.h"

#include <QSvgGenerator>

namespace quillon {
namespace {

class QtSvgEngine : public SvgEngine {
public:
    std::unique_ptr<QPaintDevice> generator(QIODevice* output, const QRect& area, int resolution,
                                            const QString& title, const QString& description) const override
    {
        auto svg = std::make_unique<QSvgGenerator>();
        svg->setOutputDevice(output);
        svg->setSize(area.size());
        svg->setViewBox(area);
        svg->setResolution(resolution);
        svg->setTitle(title);
        svg->setDescription(description);
        return svg;
    }
};

} // namespace
} // namespace quillon

extern "C" Q_DECL_EXPORT const quillon::SvgEngine* quillonSvgEngine()
{
    static const quillon::QtSvgEngine engine;
    return &engine;
}
