#pragma once

#include "shell/named_controls.h"
#include "core/plot/plot_procedure.h"
#include "core/view/sheet_document.h"
#include "core/view/session_file.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quillon {

class SpokenNews;

// One control of the 作业 window: its name, caption (UTF-8), place and spoken name (none
// for a field's label).
using SheetControl = NamedControl;

inline constexpr std::array<SheetControl, 29> SheetControls = {{
    {"lblCount", "", {120, 150, 2400, 315}, "题数"},
    {"cmdRemove", "删去最后一题", {2640, 120, 1335, 375}, "删去最后一题"},
    {"lblTitle", "标题", {120, 630, 840, 315}, ""},
    {"txtTitle", "", {1000, 600, 2975, 345}, "标题"},
    {"chkNameLine", "姓名、班级、日期栏", {120, 1050, 3855, 315}, "姓名栏"},
    {"lblColumns", "列数", {120, 1500, 600, 315}, ""},
    {"spnColumns", "", {760, 1470, 800, 345}, "列数"},
    {"lblRows", "行数", {1800, 1500, 600, 315}, ""},
    {"spnRows", "", {2440, 1470, 800, 345}, "行数"},
    {"lblPage", "纸张", {120, 1920, 840, 315}, ""},
    {"cboPage", "", {1000, 1890, 1400, 345}, "纸张"},
    {"chkLandscape", "横向", {2560, 1920, 1400, 315}, "横向"},
    {"chkAnswers", "答案页", {120, 2340, 3855, 315}, "答案页"},
    {"chkStudentBlank", "学生卷只留坐标系", {120, 2760, 3855, 315}, "学生卷只留坐标系"},
    {"chkRadians", "角度写成弧度（π）", {120, 3180, 3855, 315}, "角度写成弧度"},
    {"lblXStep", "横轴刻度间隔", {120, 3630, 1500, 315}, ""},
    {"txtXStep", "", {1700, 3600, 1200, 345}, "横轴刻度间隔"},
    {"lblYStep", "纵轴刻度间隔", {120, 4050, 1500, 315}, ""},
    {"txtYStep", "", {1700, 4020, 1200, 345}, "纵轴刻度间隔"},
    {"chkFacts", "答案列出性质（振幅、周期…）", {120, 4470, 3855, 315}, "答案列出性质"},
    {"lblReference", "参考曲线", {120, 4920, 1000, 315}, ""},
    {"cboReference", "", {1200, 4890, 2775, 345}, "参考曲线"},
    {"lblStatus", "", {120, 5340, 3855, 600}, "提示"},
    {"scrPreview", "", {4200, 120, 5280, 5760}, "预览"},
    {"lblPreview", "", {0, 0, 5280, 5760}, "预览"},
    {"cmdOpenSheet", "打开作业…", {120, 6030, 1500, 375}, "打开作业"},
    {"cmdSavePdf", "保存 PDF…", {4200, 6030, 1500, 375}, "保存 PDF"},
    {"cmdSaveSheet", "保存作业…", {5880, 6030, 1500, 375}, "保存作业"},
    {"cmdClose", "关闭", {8265, 6030, 1215, 375}, "关闭"},
}};

// 作业…: the window's sheet in progress (the panels 加入作业 added) with the teacher's
// choices, a preview of its pages redrawn at every change, and its PDF and sheet session
// saved; the session makes the same PDF with quillon-plot --open, and 打开作业… brings it
// back. Enter saves the PDF, Esc closes.
class SheetWindow : public QDialog {
    Q_OBJECT
public:
    using Messages = std::function<MessageSink&()>;
    // sheet: the sheet in progress, which the window's choices change.
    // check: why no dialog could have made a press of a sheet session.
    SheetWindow(QWidget* parent, SheetDocument& sheet, PressRunner runner, PressCheck check,
                Messages messages);

    // The panels changed (one was added): the count and the preview follow.
    void panelsChanged();
    // Redraws the preview from the sheet as it is now.
    void refreshPreview();
    // The pages as the preview shows them, side by side; null when there are none.
    const QImage& preview() const { return preview_; }
    // The ends of 保存 PDF… and 保存作业…: a failure is shown as a message. Whether it was
    // written.
    bool savePdf(const QString& path);
    bool saveSheet(const QString& path);
    // The end of 打开作业…: the sheet session becomes the sheet in progress, its choices
    // shown; a file that is not one is shown as a message and changes nothing.
    bool openSheet(const QString& path);

private:
    // The controls' choices into the sheet; false with the problem shown when a step
    // cannot be read.
    bool readChoices();
    void showChoices();
    void choicesChanged();
    void fillReferences();
    // Under the choices, and to a screen reader: a problem, or what was saved.
    void showStatus(const QString& news);

    SheetDocument& sheet_;
    PressRunner runner_;
    PressCheck check_;
    Messages messages_;
    QTimer redraw_;
    QImage preview_;
    bool showing_ = false; // the controls are being set from the sheet, not by the user
    QLabel* count_;
    QLineEdit* title_;
    QCheckBox* name_line_;
    QSpinBox* columns_;
    QSpinBox* rows_;
    QComboBox* page_;
    QCheckBox* landscape_;
    QCheckBox* answers_;
    QCheckBox* student_blank_;
    QCheckBox* radians_;
    QLineEdit* x_step_;
    QLineEdit* y_step_;
    QCheckBox* facts_;
    QComboBox* reference_;
    QLabel* status_;
    SpokenNews* news_; // what the status says, for a screen reader
    QLabel* picture_;
};

} // namespace quillon
