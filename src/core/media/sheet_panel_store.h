#pragma once

#include "core/media/sheet.h"
#include "core/media/sheet_panel.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace quillon {

// The memory the drawn panels of one sheet may keep between its plan and its pages.
constexpr std::size_t KeptPanelBytes = std::size_t{32} << 20;

// The sheet's panels as its plan and its pages ask for them. A panel is drawn once and kept
// for every page it is painted on while the kept ones stay within KeptPanelBytes; past that
// it is drawn again each time and let go after, so that a large sheet still holds one canvas
// at a time.
class PanelStore {
public:
    explicit PanelStore(const SheetPanels& panels) : panels_(panels), kept_(panels.count) {}

    std::size_t count() const { return panels_.count; }

    std::shared_ptr<const PanelDrawing> drawing(std::size_t i);

private:
    const SheetPanels& panels_;
    std::vector<std::shared_ptr<const PanelDrawing>> kept_;
    std::size_t keptBytes_ = 0;
};

} // namespace quillon
