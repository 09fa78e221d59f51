#include "algebra/algebra_dialogs.h"

namespace quillon {

DialogEntries algebraDialogs()
{
    return {};
}

} // namespace quillon
