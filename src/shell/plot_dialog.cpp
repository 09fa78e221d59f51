#include "shell/plot_dialog.h"

#include "core/access/spoken_text.h"

#include "shell/accessibility.h"
#include "shell/field_controls.h"
#include "shell/spoken_news.h"
#include "shell/twips.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quillon {

PlotDialog::PlotDialog(PlotHost& host, const QString& caption, int clientWidthTwips,
                       int clientHeightTwips, Border border)
    : QWidget(nullptr), host_(host), news_(new SpokenNews(this))
{
    useProgramAccessibility();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    const bool fixed = border == Border::FixedSingle;
    if (fixed) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }
    setClientSize(this, clientWidthTwips, clientHeightTwips, fixed);
}

void PlotDialog::setButtons(QPushButton* ok, QPushButton* exit)
{
    ok_ = ok;
    exit_ = exit;
    connect(ok, &QPushButton::clicked, this, &PlotDialog::okClicked);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

void PlotDialog::followRecords(const DialogFields& dialog)
{
    options_ = &dialog;
    if (dialog.formula)
        setAccessibleDescription(spokenText(QString::fromUtf8(dialog.formula)));
    for (const OptionRecord& option : dialog.options) {
        if (!option.focus && option.presets.empty())
            continue;
        auto* button = findChild<QRadioButton*>(QString::fromLatin1(option.name));
        connect(button, &QRadioButton::clicked, this, [this, &option] { chooseOption(option); });
    }
    // Only the user's own typing fills fields: a field filled from here runs nothing, so
    // what the user typed there is never erased in turn.
    for (const TypingRule& rule : dialog.typing) {
        auto* field = findChild<QLineEdit*>(QString::fromLatin1(rule.field));
        connect(field, &QLineEdit::textEdited, this, [this, &dialog, &rule](const QString& text) {
            applyPresets(this, dialog.typed(rule.field, text));
        });
    }
}

void PlotDialog::followKeyboard()
{
    for (QRadioButton* button : findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        button->installEventFilter(this);
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            if (checked)
                news_->say(QStringLiteral("已选 ") + button->accessibleName());
        });
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab reach every field in the order the window makes them, that
// of its formula, also those that Tab passes by.
void PlotDialog::focusNextField(bool forward)
{
    const QList<QLineEdit*> fields = findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    if (fields.isEmpty())
        return;
    const qsizetype count = fields.size();
    const qsizetype at = fields.indexOf(qobject_cast<QLineEdit*>(focusWidget()));
    const qsizetype step = forward ? 1 : count - 1;
    const qsizetype next = at < 0 ? (forward ? 0 : count - 1) : (at + step) % count;
    fields[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void PlotDialog::chooseOption(const OptionRecord& option)
{
    if (option.focus)
        findChild<QWidget*>(QString::fromLatin1(option.focus))->setFocus();
    applyPresets(this, option.presets);
}

// An arrow key clicks the next option button and only then gives it the focus, which
// would undo the focus move of its handler: move the focus again once the key is done.
// Up and Down look for a button above or below; where the buttons stand side by side they
// choose as Left and Right do.
bool PlotDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    watched->event(event);
    if (focusWidget() == watched && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        const int across = key->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right;
        QKeyEvent sideways(QEvent::KeyPress, across, key->modifiers());
        watched->event(&sideways);
    }
    auto* chosen = qobject_cast<QRadioButton*>(focusWidget());
    if (options_ && chosen && chosen != watched && chosen->isChecked()) {
        const OptionRecord* option = options_->option(chosen->objectName());
        if (option && option->focus)
            findChild<QWidget*>(QString::fromLatin1(option->focus))->setFocus();
    }
    return true;
}

Press PlotDialog::pressOfControls() const
{
    Press press{objectName(), {}, {}, host_.plotOptions()};
    for (const QLineEdit* field : findChildren<QLineEdit*>())
        press.texts[field->objectName()] = field->text();
    for (const QRadioButton* option : findChildren<QRadioButton*>()) {
        if (option->isChecked())
            press.option = option->objectName();
    }
    return press;
}

void PlotDialog::okClicked()
{
    if (host_.press(pressOfControls()))
        close();
    else
        pressRefused();
}

bool PlotDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        followKeyboard();
        break;
    case QEvent::WindowActivate:
        // A reader says the window's title as it is entered and may then wait for the
        // next focus move.
        presentFocusAgain(this);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PlotDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier &&
        (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        focusNextField(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
            focused->click();
        else if (ok_)
            ok_->click();
        return;
    case Qt::Key_Escape:
        if (exit_)
            exit_->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace quillon
