#pragma once

#include "core/plot/dialog_fields.h"
#include "shell/plot_host.h"

#include <QWidget>

class QPushButton;

namespace quillon {

class SpokenNews;

// The window of one plot: a top-level window without an owner that unloads itself when
// it closes, so that each opening starts from its design-time texts. Enter presses OK
// (or the focused button) and Esc presses the exit button. Ctrl+Tab and Ctrl+Shift+Tab
// step through all its fields; a screen reader hears which option button is chosen.
class PlotDialog : public QWidget {
    Q_OBJECT
public:
    enum class Border { Sizable, FixedSingle };

protected:
    // OK's press was refused, its message shown: a dialog may show where.
    virtual void pressRefused() {}
    PlotDialog(PlotHost& host, const QString& caption, int clientWidthTwips,
               int clientHeightTwips, Border border);

    // OK hands the press of the controls to the host and unloads the dialog when it drew;
    // the exit button closes the window.
    void setButtons(QPushButton* ok, QPushButton* exit);
    // Every option button of the dialog that has a handler does what its record says
    // when it is chosen, by a click or by the arrow keys: it fills fields and moves the
    // focus. Typing into a field with a rule fills the fields its rule names. The window's
    // accessible description is its formula, said as it opens.
    void followRecords(const DialogFields& dialog);
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okClicked();
    void chooseOption(const OptionRecord& option);
    // The option buttons answer every arrow key and tell which one is chosen.
    void followKeyboard();
    void focusNextField(bool forward);
    // What the controls hold: the fields' texts as typed, the option button chosen and
    // the main window's check boxes.
    Press pressOfControls() const;

    PlotHost& host_;
    QPushButton* ok_ = nullptr;
    QPushButton* exit_ = nullptr;
    const DialogFields* options_ = nullptr;
    SpokenNews* news_;
};

} // namespace quillon
