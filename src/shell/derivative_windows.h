#pragma once

#include "core/math/monotonicity.h"
#include "shell/named_controls.h"

#include <QDialog>

#include <array>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace quillon {

// The controls of the derivative unit's small dialog: up to two values (x₀, h, a, b) and
// the 法线 check box of 切线…; its captions come with its step.
inline constexpr std::array<NamedControl, 7> DerivativeInputControls = {{
    {"lblFirst", "", {120, 195, 1500, 270}, ""},
    {"txtFirst", "", {1680, 150, 2160, 345}, ""},
    {"lblSecond", "", {120, 675, 1500, 270}, ""},
    {"txtSecond", "", {1680, 630, 2160, 345}, ""},
    {"chkNormal", "同时画法线", {120, 1110, 3720, 270}, "同时画法线"},
    {"cmdOK", "确定", {1320, 1560, 1215, 375}, "确定"},
    {"cmdCancel", "取消", {2625, 1560, 1215, 375}, "取消"},
}};

// One value the dialog asks for: the text field's key in the press, its label and its
// spoken name, and the text it opens with.
struct DerivativeValue {
    const char* key;
    const char* label;
    const char* spoken;
    QString text;
};

// 切线…, 割线… and 面积…: the values of one step, typed or as they open (the trace point's
// x), with the check box for a tangent. Enter is 确定, Esc 取消.
class DerivativeInput : public QDialog {
    Q_OBJECT
public:
    DerivativeInput(QWidget* parent, const QString& title, const std::vector<DerivativeValue>& values, bool normal);

    // The texts as typed, by their keys.
    std::map<QString, QString> texts() const;
    bool withNormal() const;

private:
    std::vector<std::pair<QString, QLineEdit*>> fields_;
    QCheckBox* normal_ = nullptr;
};

inline constexpr std::array<NamedControl, 5> MonotonicityControls = {{
    {"lblCurve", "", {120, 120, 7200, 270}, "曲线"},
    {"tblSigns", "", {120, 480, 7200, 1560}, "单调性表"},
    {"lblExtremes", "", {120, 2160, 7200, 540}, "最值"},
    {"cmdCopy", "复制", {4680, 2835, 1215, 375}, "复制"},
    {"cmdClose", "关闭", {6105, 2835, 1215, 375}, "关闭"},
}};

// 单调性表: the textbook's table of a curve (x, f′(x), f(x) rows) with its greatest and
// least value; 复制 or Ctrl+C copies it as tab-separated text. Enter and Esc close it.
class MonotonicityWindow : public QDialog {
    Q_OBJECT
public:
    explicit MonotonicityWindow(QWidget* parent);

    void show(const QString& curve, const Monotonicity& table);
    QString copiedText() const { return text_; }

private:
    QLabel* curve_;
    QTableWidget* table_;
    QLabel* extremes_;
    QString text_;
};

} // namespace quillon
