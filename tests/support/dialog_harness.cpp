/*
 * Lets tests work the program's windows by object name: press a button, wait for its dialog, fill
 * fields, walk the Tab order, print and clean up. Dialogs are found among the application's
 * top-level windows, so one left undeleted by an earlier step would disturb the next openDialog.
 */
#include "support/dialog_harness.h"

#include "core/plot/place.h"
#include "shell/fonts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QTest>

namespace quillon::test {

void useProgramFonts()
{
    installFontSubstitutions();
    QApplication::setFont(defaultFormFont());
}

QRect twips(int left, int top, int width, int height)
{
    // Width and height are converted by themselves, not taken from the difference of converted
    // edges, so rounding does not depend on the position.
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

QWidgetList topLevelsNamed(const QString& name)
{
    QWidgetList found;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* widget : all) {
        if (widget->objectName() == name)
            found.push_back(widget);
    }
    return found;
}

QWidget* openDialog(frmMain& main, const QString& button, const QString& dialog)
{
    main.findChild<QPushButton*>(button)->click();
    const QWidgetList found = topLevelsNamed(dialog);
    // A hidden window of the same name counts too, hence the need for deletePending after a close.
    if (found.size() != 1 || !found.front()->isVisible())
        return nullptr;
    QWidget* window = found.front();
    window->activateWindow();
    // Key events and focus checks need an active window; a wait that times out also returns
    // nullptr.
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

QString text(const QWidget* window, const char* field)
{
    return control<QLineEdit>(window, field)->text();
}

void setText(QWidget* window, const char* field, const QString& value)
{
    control<QLineEdit>(window, field)->setText(value);
}

QStringList tabChain(QWidget* window)
{
    QStringList names;
    for (QWidget* focused = window->focusWidget(); focused; focused = window->focusWidget()) {
        // Stops at the first name seen before: a focus going a, b, c, a gives a, b, c. Widgets
        // sharing a name, or having none, would end the walk early.
        if (names.contains(focused->objectName()))
            break;
        names.push_back(focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return names;
}

void deletePending()
{
    // Deferred deletions otherwise wait for an event loop, to which a running test does not
    // return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void closeDialogs()
{
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* widget : all) {
        if (widget->objectName().startsWith(QStringLiteral("frm")) &&
            widget->objectName() != QStringLiteral("frmMain"))
            widget->close();
    }
    deletePending();
}

void printFromPreview(QAction* previewEntry, const QString& path)
{
    // Queued before the trigger because that call blocks while the modal preview is open; the
    // timer fires inside the preview's own loop.
    QTimer::singleShot(0, previewEntry, [path] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(path);
        dialog->findChild<QPrintPreviewWidget*>()->print();
        dialog->close();
    });
    previewEntry->trigger();
}

} // namespace quillon::test
