/*
 * Draws panels on request and keeps those whose image and stroke points fit the remaining budget;
 * shared ownership keeps the others alive for their callers.
 */
#include "core/media/sheet_panel_store.h"

#include "core/plot/canvas.h"

namespace quillon {
namespace {

std::size_t bytesOf(const Canvas& canvas)
{
    std::size_t bytes = static_cast<std::size_t>(canvas.Image().sizeInBytes());
    for (const Stroke& stroke : canvas.strokes())
        bytes += sizeof(Stroke) + static_cast<std::size_t>(stroke.points.size()) * sizeof(QPointF);
    return bytes;
}

} // namespace

std::shared_ptr<const PanelDrawing> PanelStore::drawing(std::size_t i)
{
    if (kept_[i])
        return kept_[i];
    auto drawn = std::make_shared<const PanelDrawing>(panels_.draw(i));
    if (drawn->canvas) {
        const std::size_t bytes = bytesOf(*drawn->canvas);
        // keptBytes_ never exceeds the limit, so the unsigned subtraction cannot wrap; with 30 MiB
        // kept, a 3 MiB panel is not stored.
        if (bytes <= KeptPanelBytes - keptBytes_) {
            keptBytes_ += bytes;
            kept_[i] = drawn;
        }
    }
    return drawn;
}

} // namespace quillon
