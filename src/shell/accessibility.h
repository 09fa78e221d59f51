#pragma once

#include <functional>

class QWidget;

namespace quillon {

// How the program's windows and fields present themselves to screen readers, beside what
// Qt gives every widget: the main window as a frame and the plot windows as dialogs, not
// as plain fillers; a plot window's text field named by its own accessible name even
// where a label is its buddy, and its text reported as one run of attributes, so that a
// reader that splits the text by runs reads the value whole. Installing it again changes
// nothing.
void useProgramAccessibility();

// Tells screen readers once more, after the events of this turn, which control of the
// window has the focus: a reader that took a window's activation or a closing menu for
// the news of the moment says the control again.
void presentFocusAgain(QWidget* window);

// After a file dialog, whose end (a completion list closing with it, above all) leaves a
// reader without the window: a moment later the control's window is active again, said
// so, and the control has the keyboard, said as a focus move; then what comes next (news
// of what the dialog did) runs.
void returnFocusTo(QWidget* control, std::function<void()> then = {});

} // namespace quillon
