#include "shell/accessibility.h"

#include "core/desktop/program_identity.h"
#include "shell/frm_main.h"
#include "shell/plot_dialog.h"
#include "shell/slider_row.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// How long after a file dialog's end its windows are surely gone.
constexpr int RefocusDelayMs = 300;

// A text field as Qt presents one, except that its accessible name wins over a label's
// and that its text is one run of attributes.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            edit()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // A label that is the field's buddy names it only while the field has no name of its
    // own: readers take the label first.
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if (!edit()->accessibleName().isEmpty()) {
            related.erase(std::remove_if(related.begin(), related.end(),
                                         [](const auto& relation) {
                                             return relation.second & QAccessible::Label;
                                         }),
                          related.end());
        }
        return related;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The whole text is one run without attributes of its own.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            addSelection(startOffset, endOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }

    // The character's box as the field's font lays out its text from the left.
    QRect characterRect(int offset) const override
    {
        const QString shown = edit()->displayText();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect inside = edit()->contentsRect();
        const int left = metrics.horizontalAdvance(shown.left(offset));
        const QRect box(inside.left() + left, inside.top(),
                        metrics.horizontalAdvance(shown.at(offset)), inside.height());
        return QRect(edit()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override
    {
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->insert(text);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

// A slider of the presentation window's 参数 panel, whose value is the number it puts in
// its field, not its position among its steps.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    SliderAccessible(QSlider* slider, const SliderRow* row)
        : QAccessibleWidget(slider, QAccessible::Slider), row_(row)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? row_->text() : QAccessibleWidget::text(kind);
    }
    QVariant currentValue() const override { return row_->value(); }
    void setCurrentValue(const QVariant& value) override
    {
        const SliderRange& range = row_->field().range;
        static_cast<QSlider*>(widget())->setValue(static_cast<int>(std::lround((value.toDouble() - range.from) / range.step)));
    }
    QVariant maximumValue() const override { return row_->field().range.to; }
    QVariant minimumValue() const override { return row_->field().range.from; }
    QVariant minimumStepSize() const override { return row_->field().range.step; }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

private:
    const SliderRow* row_;
};

// A screen reader names the program after its application object: the name it shows,
// "Quillon", not the lower-case one its settings and data are kept under.
class ApplicationAccessible : public QAccessibleApplication {
public:
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? programName() : QAccessibleApplication::text(kind);
    }
};

QAccessibleInterface* programAccessible(const QString& className, QObject* object)
{
    if (object == QCoreApplication::instance())
        return new ApplicationAccessible;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The plot windows' own fields; Qt's dialogs keep Qt's fields (a password among them).
    if (className == QLatin1String(QLineEdit::staticMetaObject.className()) &&
        qobject_cast<PlotDialog*>(widget->parentWidget()) &&
        static_cast<QLineEdit*>(widget)->echoMode() == QLineEdit::Normal)
        return new FieldAccessible(static_cast<QLineEdit*>(widget));
    if (auto* row = qobject_cast<SliderRow*>(widget->parentWidget());
        row && className == QLatin1String(QSlider::staticMetaObject.className()))
        return new SliderAccessible(static_cast<QSlider*>(widget), row);
    if (className == QLatin1String(frmMain::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String(PlotDialog::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    return nullptr;
}

} // namespace

void useProgramAccessibility()
{
    QAccessible::installFactory(programAccessible);
}

void presentFocusAgain(QWidget* window)
{
    QTimer::singleShot(0, window, [window] {
        if (QWidget* focused = window->focusWidget(); focused && focused->hasFocus()) {
            QAccessibleEvent focus(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    });
}

void returnFocusTo(QWidget* control, std::function<void()> then)
{
    // The dialog's own windows (its completion list) may still be going away as it
    // returns, and a reader is then left outside every window, told of no activation: once
    // they are gone the window is activated again and said to be, then the control.
    QTimer::singleShot(RefocusDelayMs, control, [control, then = std::move(then)] {
        QWidget* window = control->window();
        window->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
        if (window->isActiveWindow()) {
            QAccessible::State active;
            active.active = true;
            QAccessibleStateChangeEvent entered(window, active);
            QAccessible::updateAccessibility(&entered);
        }
        QAccessibleEvent focus(control, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        if (then)
            then();
    });
}

} // namespace quillon
