/*
 * Starts the program: it prepares the surroundings, reads the command line, sets up fonts and Qt's
 * texts, then shows the main window and runs the event loop. Without a display it only reads the
 * command line, prints a message and returns 1.
 */
#include "app/command_line.h"
#include "app/program_dialogs.h"
#include "core/desktop/program_identity.h"
#include "core/desktop/runtime_folder.h"
#include "shell/fonts.h"
#include "shell/frm_main.h"
#include "shell/guarded_application.h"
#include "shell/last_session.h"
#include "shell/translations.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Without a display Qt would abort with a platform-plugin error; say what is missing.
bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // A variable that is set but empty counts as unset. QT_QPA_PLATFORM counts as a display
    // because it may name a platform that needs neither X11 nor Wayland.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    quillon::setProgramIdentity();
    quillon::provideRuntimeFolder();
    // Has to come before GuardedApplication is built, since that is where Qt would abort.
    if (!displayAvailable()) {
        // --help and --version need no display.
        const QCoreApplication withoutDisplay(argc, argv);
        quillon::readCommandLine(withoutDisplay);
        std::fputs("quillon: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "start it from a desktop session or under xvfb-run\n",
                   stderr);
        return 1;
    }
    quillon::GuardedApplication app(argc, argv);
    const quillon::StartRequest request = quillon::readCommandLine(app);
    // What runs outside the event loop runs out of memory as what runs in it does.
    try {
        quillon::carryOverEarlierSettings();
        quillon::installFontSubstitutions();
        QApplication::setFont(quillon::defaultFormFont());
        // A translator serves only while it exists, so it is declared before the window and
        // destroyed after it.
        QTranslator qtTexts;
        quillon::loadQtChinese(qtTexts);

        quillon::frmMain mainWindow(quillon::programDialogs());
        mainWindow.keepLastSession(quillon::LastSession::defaultPath());
        mainWindow.show();
        // A request to restore wins over a session named on the command line; with neither, the
        // window stays as it opened.
        if (request.restore)
            mainWindow.restoreLastSession();
        else if (!request.session.isEmpty())
            mainWindow.openSession(request.session);
        return app.exec();
    } catch (const std::bad_alloc&) {
        quillon::outOfMemory();
    }
}
