// Renders every dialog as it opens and the main window after its default plot, for the
// README's gallery. Runs on the offscreen platform with the fonts the program uses.
// Usage: quillon-gallery OUTPUT_DIR
#include "app/program_dialogs.h"
#include "catalog/plot_catalog.h"
#include "core/desktop/program_identity.h"
#include "shell/fonts.h"
#include "shell/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <set>
#include <vector>

namespace {

// A default plot never refuses; any message means the gallery would show a wrong picture.
class FailOnMessage : public quillon::MessageSink {
public:
    void showMessage(const QString& text) override
    {
        std::fprintf(stderr, "quillon-gallery: unexpected message: %s\n", qPrintable(text));
        failed = true;
    }
    bool failed = false;
};

QWidget* openedDialog(const QWidget* mainWindow)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != mainWindow && widget->isVisible() && quillon::findPlot(widget->objectName()))
            return widget;
    }
    return nullptr;
}

bool save(QWidget* widget, const QDir& dir, const QString& name)
{
    QCoreApplication::processEvents();
    const QString path = dir.filePath(name);
    if (widget->grab().save(path, "PNG"))
        return true;
    std::fprintf(stderr, "quillon-gallery: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: quillon-gallery OUTPUT_DIR\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures show the windows as they first open: settings and data of their own,
    // gone afterwards, never the remembered options of whoever renders them.
    const QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "quillon-gallery: cannot make a temporary folder: %s\n",
                     qPrintable(home.errorString()));
        return 1;
    }
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(folder, QFile::encodeName(home.path()));
    quillon::setProgramIdentity();
    QApplication app(argc, argv);
    quillon::installFontSubstitutions();
    QApplication::setFont(quillon::defaultFormFont());
    // A steady text cursor, so that the focused field looks the same in every run.
    QApplication::setCursorFlashTime(0);

    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "quillon-gallery: cannot create %s\n", argv[1]);
        return 1;
    }

    FailOnMessage messages;
    // The names of the function buttons, then the canvas's entries of the typed function and
    // the relation.
    std::vector<QString> openers;
    {
        const quillon::frmMain probe(quillon::programDialogs());
        const std::set<QString> commandButtons = {QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"),
                                                  QStringLiteral("cmdCls")};
        for (const QPushButton* button : probe.findChildren<QPushButton*>()) {
            if (!commandButtons.count(button->objectName()))
                openers.push_back(button->objectName());
        }
        for (const QString& entry : {QStringLiteral("actFunc"), QStringLiteral("actRelation")}) {
            if (probe.findChild<QAction*>(entry))
                openers.push_back(entry);
        }
    }

    std::set<QString> drawn;
    for (const QString& name : openers) {
        // Each picture shows its plot as on a fresh start, in a window of its own whose
        // plot state no plot before it has touched.
        quillon::frmMain mainWindow(quillon::programDialogs());
        mainWindow.setMessageSink(&messages);
        mainWindow.show();
        if (auto* button = mainWindow.findChild<QPushButton*>(name))
            button->click();
        else if (auto* action = mainWindow.findChild<QAction*>(name))
            action->trigger();
        QPointer<QWidget> dialog = openedDialog(&mainWindow);
        if (!dialog) {
            std::fprintf(stderr, "quillon-gallery: %s opened no dialog\n", qPrintable(name));
            return 1;
        }
        const QString command = QString::fromLatin1(quillon::findPlot(dialog->objectName())->command);
        if (!save(dialog, dir, command + QStringLiteral("-dialog.png")))
            return 1;

        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        if (!ok)
            ok = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
        if (!ok) {
            std::fprintf(stderr, "quillon-gallery: %s has no OK button\n",
                         qPrintable(dialog->objectName()));
            return 1;
        }
        ok->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (messages.failed || dialog) {
            std::fprintf(stderr, "quillon-gallery: the default %s plot did not draw\n",
                         qPrintable(command));
            return 1;
        }
        if (!save(&mainWindow, dir, command + QStringLiteral(".png")))
            return 1;
        drawn.insert(command);
    }

    if (drawn.size() != quillon::plotCatalog().size()) {
        std::fprintf(stderr, "quillon-gallery: drew %zu of %zu plots\n", drawn.size(),
                     quillon::plotCatalog().size());
        return 1;
    }
    return 0;
}
