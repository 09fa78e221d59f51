#include "app/program_dialogs.h"
#include "shell/fonts.h"
#include "shell/frm_main.h"
#include "shell/translations.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a platform-plugin error; say what is missing.
bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// The start-up benchmark's end: quits once the window has painted its first frame.
class QuitAfterFirstFrame : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fputs("quillon: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "start it from a desktop session or under xvfb-run\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    quillon::installFontSubstitutions();
    QApplication::setFont(quillon::defaultFormFont());
    QTranslator qtTexts;
    quillon::loadQtChinese(qtTexts);

    quillon::frmMain mainWindow(quillon::programDialogs());
    QuitAfterFirstFrame firstFrame;
    if (qEnvironmentVariableIsSet("QUILLON_QUIT_AFTER_FIRST_FRAME"))
        mainWindow.installEventFilter(&firstFrame);
    mainWindow.show();
    return app.exec();
}
