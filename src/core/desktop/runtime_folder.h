#pragma once

namespace quillon {

// A GUI application makes Qt look for a Flatpak marker in the session's runtime folder
// (XDG_RUNTIME_DIR). Outside a desktop session (su, cron, a chroot, a build machine) the
// variable is unset, and Qt warns on standard error and falls back to /tmp/runtime-USER.
// The programs keep nothing there, so they name that same fallback themselves, quietly:
// one folder per user, made as Qt makes it (the owner's only), never one per run. A folder
// there that is not the user's own is left for Qt to report. Call before the application.
void provideRuntimeFolder();

} // namespace quillon
