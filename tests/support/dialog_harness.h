#pragma once

#include "app/program_dialogs.h"
#include "shell/frm_main.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace quillon::test {

// The main window's fonts, as the program sets them up at start.
void useProgramFonts();

// A place in twips as the windows lay out their controls, in logical pixels.
QRect twips(int left, int top, int width, int height);

// Every top-level window of that objectName, shown or not yet deleted.
QWidgetList topLevelsNamed(const QString& name);

// Presses the main window's button and returns the one dialog of that name, shown and
// active; nullptr when there is not exactly one.
QWidget* openDialog(frmMain& main, const QString& button, const QString& dialog);

// A control of a window by its objectName.
template <typename Control = QWidget>
Control* control(const QWidget* window, const char* name)
{
    return window->findChild<Control*>(QString::fromLatin1(name));
}
template <typename Control = QWidget>
Control* control(const QWidget* window, const QString& name)
{
    return window->findChild<Control*>(name);
}

QString text(const QWidget* window, const char* field);
void setText(QWidget* window, const char* field, const QString& value);

// The objectNames that the Tab key visits, from the focus back to it.
QStringList tabChain(QWidget* window);

// Runs the deletions that closing a dialog has scheduled.
void deletePending();

// Closes every dialog left open and deletes it.
void closeDialogs();

// Triggers the canvas menu's 打印预览… entry and, once its modal preview is up, presses the
// preview's own print button with the printer set to a PDF file at path.
void printFromPreview(QAction* previewEntry, const QString& path);

} // namespace quillon::test
