#include "conics/conic_dialogs.h"

namespace quillon {

DialogEntries conicDialogs()
{
    return {};
}

} // namespace quillon
