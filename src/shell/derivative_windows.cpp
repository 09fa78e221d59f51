/*
 * Builds two dialogs: one collects up to two typed values for a step, the other shows a finished
 * table of signs. The first is filled by its constructor, run with exec() by the caller and read
 * afterwards through texts() and withNormal(). The second is built empty and filled anew by each
 * show(), which keeps the raw text for copying.
 */
#include "shell/derivative_windows.h"

#include "core/access/spoken_text.h"
#include "shell/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace quillon {

DerivativeInput::DerivativeInput(QWidget* parent, const QString& title, const std::vector<DerivativeValue>& values,
                                 bool normal)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDerivativeInput"));
    setWindowTitle(title);
    setAccessibleName(title);
    const char* labels[] = {"lblFirst", "lblSecond"};
    const char* fields[] = {"txtFirst", "txtSecond"};
    std::vector<QWidget*> order;
    // The form has room for two values, so further ones are ignored; with fewer, the missing rows
    // are not created.
    for (std::size_t i = 0; i < values.size() && i < 2; ++i) {
        auto* label = addNamed<QLabel>(this, DerivativeInputControls, labels[i]);
        auto* field = addNamed<QLineEdit>(this, DerivativeInputControls, fields[i]);
        label->setText(QString::fromUtf8(values[i].label));
        label->setBuddy(field);
        field->setAccessibleName(QString::fromUtf8(values[i].spoken));
        field->setText(values[i].text);
        field->selectAll();
        fields_.emplace_back(QString::fromLatin1(values[i].key), field);
    }
    if (normal)
        normal_ = addNamed<QCheckBox>(this, DerivativeInputControls, "chkNormal");
    if (normal_)
        normal_->setText(QString::fromUtf8(namedControl(DerivativeInputControls, "chkNormal").caption));
    QPushButton* ok = addNamedButton(this, DerivativeInputControls, "cmdOK");
    QPushButton* cancel = addNamedButton(this, DerivativeInputControls, "cmdCancel");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Missing widgets are replaced by the one before them, which keeps the list below at five
    // entries: a tangent with one field gives first, first, normal, ok, cancel.
    QWidget* first = fields_.empty() ? static_cast<QWidget*>(ok) : fields_.front().second;
    QWidget* second = fields_.size() > 1 ? static_cast<QWidget*>(fields_.back().second) : first;
    chainTabOrder({first, second, normal_ ? static_cast<QWidget*>(normal_) : second, ok, cancel});
    setClientSize(this, 3960, 2055, true);
    first->setFocus();
}

std::map<QString, QString> DerivativeInput::texts() const
{
    std::map<QString, QString> texts;
    for (const auto& [key, field] : fields_)
        texts[key] = field->text();
    return texts;
}

bool DerivativeInput::withNormal() const
{
    // The box exists only when the constructor was asked for it; without it the answer is false.
    return normal_ && normal_->isChecked();
}

MonotonicityWindow::MonotonicityWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMonotonicity"));
    setWindowTitle(QStringLiteral("单调性表"));
    setAccessibleName(QStringLiteral("单调性表"));
    curve_ = addNamed<QLabel>(this, MonotonicityControls, "lblCurve");
    table_ = addNamed<QTableWidget>(this, MonotonicityControls, "tblSigns");
    extremes_ = addNamed<QLabel>(this, MonotonicityControls, "lblExtremes");
    extremes_->setWordWrap(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    curve_->setBuddy(table_);
    QPushButton* copyButton = addNamedButton(this, MonotonicityControls, "cmdCopy");
    QPushButton* close = addNamedButton(this, MonotonicityControls, "cmdClose");
    close->setDefault(true);
    auto* copyKey = new QAction(table_);
    copyKey->setShortcut(QKeySequence::Copy);
    // The key works only while the table itself has the focus; elsewhere in the window the button
    // copies.
    copyKey->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(copyKey);
    // Reads text_ when it runs, so a copy after a later show() takes the newer table.
    const auto copy = [this] { QApplication::clipboard()->setText(text_); };
    connect(copyKey, &QAction::triggered, this, copy);
    connect(copyButton, &QPushButton::clicked, this, copy);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    chainTabOrder({table_, copyButton, close});
    setClientSize(this, 7440, 3330, true);
}

void MonotonicityWindow::show(const QString& curve, const Monotonicity& table)
{
    text_ = table.table();
    curve_->setText(curve);
    const QStringList lines = text_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first three lines are the rows and the rest goes to the label: of five lines, two end up
    // in extremes_. With fewer than three, mid() returns what there is.
    const QStringList rows = lines.mid(0, 3);
    extremes_->setText(lines.mid(3).join(QLatin1Char('\n')));
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows.size()));
    // The first row sets the width: a shorter row leaves its last cells without an item, and a
    // longer one is cut.
    table_->setColumnCount(rows.isEmpty() ? 0 : static_cast<int>(rows.front().split(QLatin1Char('\t')).size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
        // Empty parts are kept here, unlike in the split by lines, so a blank cell still holds its
        // column.
        const QStringList cells = rows[r].split(QLatin1Char('\t'));
        for (int c = 0; c < cells.size() && c < table_->columnCount(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            cell->setData(Qt::AccessibleTextRole, spokenText(cells[c]));
            table_->setItem(r, c, cell);
        }
    }
    if (table_->rowCount() > 0)
        table_->setCurrentCell(0, 0);
    // A screen reader hears the caption and the whole table in words as it opens.
    setAccessibleDescription(spokenText(curve + QStringLiteral("。") + table.said()));
    // The show() with two arguments hides the one of the base class, which therefore has to be
    // named with its class. The window may already be open behind others, hence the raising and
    // activating after it.
    QDialog::show();
    raise();
    activateWindow();
}

} // namespace quillon
