#pragma once

#include "core/plot/canvas.h"
#include "core/plot/place.h"
#include "shell/named_controls.h"

#include <QDialog>

#include <array>

class QLabel;
class QTableWidget;

namespace quillon {

// One control of the 数值表 window: its name, caption (UTF-8), place and spoken name.
using TableControl = NamedControl;

inline constexpr std::array<TableControl, 4> ValueTableControls = {{
    {"lblCurve", "", {120, 120, 6000, 270}, "曲线"},
    {"tblValues", "", {120, 480, 6000, 4320}, "数值表"},
    {"cmdCopy", "复制", {3480, 4950, 1215, 375}, "复制"},
    {"cmdClose", "关闭", {4905, 4950, 1215, 375}, "关闭"},
}};

// 数值表…: the table of x and y of the last curve on the canvas (valueTable), one row a
// point; cells can be selected, and 复制 or Ctrl+C copies the selection (the whole table
// when nothing is selected) as tab-separated text. Enter and Esc close it.
class ValueTableWindow : public QDialog {
    Q_OBJECT
public:
    ValueTableWindow(QWidget* parent, const Canvas& canvas);

    // Fills the table from the canvas as it is now.
    void refresh();
    // What 复制 puts on the clipboard.
    QString copiedText() const;

private:
    void copy() const;

    const Canvas& canvas_;
    QLabel* curve_;
    QTableWidget* table_;
};

} // namespace quillon
