/*
 * Shows the x and y texts of one curve of the canvas in a read-only table and copies them as
 * tab-separated text. The constructor builds the controls and ends with refresh, which asks the
 * canvas which curve to show and rewrites the caption, the rows and the spoken description. Later
 * changes to the canvas appear only when refresh is called again.
 */
#include "shell/value_table_window.h"

#include "core/access/spoken_text.h"
#include "core/math/key_words.h"
#include "core/math/value_table.h"
#include "shell/twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <map>

namespace quillon {
namespace {

// A cell shows the number as written and is read in its words.
QTableWidgetItem* readCell(const QString& text)
{
    // The cell has no owner until setItem hands it to the table, so each one made here must be
    // passed on.
    auto* cell = new QTableWidgetItem(text);
    cell->setData(Qt::AccessibleTextRole, spokenText(text));
    return cell;
}

} // namespace

// The canvas is kept by reference and must outlive the window.
ValueTableWindow::ValueTableWindow(QWidget* parent, const Canvas& canvas)
    : QDialog(parent), canvas_(canvas)
{
    setObjectName(QStringLiteral("frmValueTable"));
    setWindowTitle(QStringLiteral("数值表"));
    setAccessibleName(QStringLiteral("数值表"));
    curve_ = addNamed<QLabel>(this, ValueTableControls, "lblCurve");
    table_ = addNamed<QTableWidget>(this, ValueTableControls, "tblValues");
    table_->setColumnCount(2);
    table_->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("y")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab leaves the table for the next control instead of walking through its cells; the arrow
    // keys still move inside.
    table_->setTabKeyNavigation(false);
    curve_->setBuddy(table_);
    QPushButton* copyButton = addNamedButton(this, ValueTableControls, "cmdCopy");
    QPushButton* close = addNamedButton(this, ValueTableControls, "cmdClose");
    // Enter closes, as a dialog's OK; Ctrl+C in the table copies what is selected.
    close->setDefault(true);
    auto* copyKey = new QAction(table_);
    copyKey->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the table itself has the focus.
    copyKey->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(copyKey);
    connect(copyKey, &QAction::triggered, this, &ValueTableWindow::copy);
    connect(copyButton, &QPushButton::clicked, this, &ValueTableWindow::copy);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    chainTabOrder({table_, copyButton, close});
    setClientSize(this, 6240, 5445, true);
    // Last, because it writes to the label and the table made above.
    refresh();
}

void ValueTableWindow::refresh()
{
    const std::vector<Graph>& graphs = canvas_.graphs();
    const std::optional<std::size_t> tabled = tabledGraph(canvas_);
    // No curve to show and a curve without rows both give an empty list, so the tests below need
    // only look at rows.
    const std::vector<ValueRow> rows = tabled ? valueTable(canvas_, *tabled) : std::vector<ValueRow>{};
    if (graphs.empty())
        curve_->setText(QStringLiteral("画布上还没有曲线。"));
    else if (rows.empty())
        curve_->setText(QStringLiteral("最后画的曲线没有数值表。"));
    else {
        // Rows exist only when tabled holds a value, so reading it in this branch is sound.
        const QString facts = curveFacts(canvas_, *tabled);
        curve_->setText(graphs[*tabled].description.function + QLatin1Char(' ') +
                        graphs[*tabled].description.formula.linear() +
                        (facts.isEmpty() ? QString() : QStringLiteral("；") + facts));
    }
    // Drops the old cells but keeps the headers; the row count then follows the new rows, down to
    // 0.
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < table_->rowCount(); ++i) {
        const ValueRow& row = rows[static_cast<std::size_t>(i)];
        table_->setItem(i, 0, readCell(row.xText));
        table_->setItem(i, 1, readCell(row.yText));
    }
    // Gives the arrow keys a cell to start from; an empty table has none.
    if (table_->rowCount() > 0)
        table_->setCurrentCell(0, 0);
    // What a screen reader says as the window opens: the caption and the first row.
    setAccessibleDescription(spokenText(rows.empty() ? curve_->text()
                                                     : curve_->text() + QStringLiteral("。第一行 x = ") +
                                                           rows.front().xText + QStringLiteral("，y = ") +
                                                           rows.front().yText));
}

QString ValueTableWindow::copiedText() const
{
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty()) {
        // With nothing selected the text is computed from the canvas as it is now, not read from
        // the cells, which date from the last refresh. Without a curve it is empty.
        const std::optional<std::size_t> tabled = tabledGraph(canvas_);
        return tabled ? tabSeparated(valueTable(canvas_, *tabled)) : QString();
    }
    // Row by row, the cells of each in order of column.
    std::map<int, std::map<int, QString>> cells;
    // selectedItems promises no useful order, so the maps sort by row and then by column.
    for (const QTableWidgetItem* item : selected)
        cells[item->row()][item->column()] = item->text();
    QString text;
    // Each row ends in a newline, and unselected cells leave no gap. With both cells of row 0 and
    // only y of row 2 selected, the text is x0, tab, y0, newline, y2, newline.
    for (const auto& [row, columns] : cells) {
        QStringList line;
        for (const auto& [column, cell] : columns)
            line << cell;
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void ValueTableWindow::copy() const
{
    QApplication::clipboard()->setText(copiedText());
}

} // namespace quillon
