#include "trig/trig_dialogs.h"

namespace quillon {

DialogEntries trigDialogs()
{
    return {};
}

} // namespace quillon
