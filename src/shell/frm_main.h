#pragma once

#include "core/plot/canvas.h"
#include "core/view/document_view.h"
#include "shell/canvas_printing.h"
#include "shell/dialog_factory.h"
#include "shell/message_box.h"
#include "shell/plot_host.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QCheckBox;
class QPushButton;

namespace quillon {

class CanvasView;
class DocumentActions;
class GraphListener;
class InterfaceScale;
class PresentationWindow;
class ValueTableWindow;

// The start-up window: the canvas, the eleven function buttons in three groups, the
// two check boxes that steer the next plot, and clear, save-and-close and delete-and-
// close. Closing it only hides it: the canvas and the check boxes stay alive for
// dialogs that are still open.
class frmMain : public QWidget, public PlotHost {
    Q_OBJECT
public:
    // plots: what the eleven function buttons and the canvas's dialog entries open, and
    // how their presses replay.
    explicit frmMain(ProgramPlots plots);
    // Takes the dialogs still open with it: they plot for this window.
    ~frmMain() override;

    PlotOptions plotOptions() const override;
    // Runs the press on this window's canvas and plot state and shows it.
    bool press(const Press& press) override;

    Canvas& canvas() { return canvas_; }
    // What the presses of this window's document have left for the next one.
    const PlotState& plotState() const { return plot_state_; }
    MessageSink& messages();
    // The canvas was drawn on and must be shown again.
    void canvasChanged();

    // Tests capture messages here instead of a modal box; nullptr restores the box.
    void setMessageSink(MessageSink* sink) { message_override_ = sink; }

    // Where the OK button saves the picture: c:\qd.bmp on Windows, else qd.bmp in the
    // home folder; empty without one (HOME unset).
    static QString savedPicturePath();

    // The canvas's context menu and Ctrl+C: the image to the clipboard.
    void copyPicture();
    // The end of "另存为…": writes the canvas in the format of the path's extension; a
    // failure is shown as a message. Returns whether the file was written.
    // A PNG or BMP at scale times the canvas's size is drawn anti-aliased.
    bool savePictureAs(const QString& path, int scale = 1);
    // The same for the file type 触觉图（SVG/PDF）: the view for touch on an A4 page.
    bool saveTactileAs(const QString& path);
    // The end of "打印…" and of printing from "打印预览…": the canvas on the printer; a
    // failure is shown as a message. Returns whether the page was written.
    bool printTo(QPrinter& printer) { return printing_.printTo(printer); }
    // The print dialog's 公式 page: whether a print carries the graphs' captions.
    void setPrintsCaptions(bool prints) { printing_.setPrintsCaptions(prints); }
    // The ends of "保存图集…" and "打开图集…", and of `quillon FILE.quillon`: a failure
    // or an invalid file is shown as a message and changes nothing.
    bool saveSession(const QString& path);
    bool openSession(const QString& path);
    // The document is kept at path whenever it changes (the program keeps it at
    // LastSession::defaultPath()); 恢复上次的图集 and `quillon --restore` bring it back.
    void keepLastSession(const QString& path);
    bool restoreLastSession();
    // 演示窗口 (F5): the document in a large window of its own, made when first asked for.
    PresentationWindow* showPresentation();

protected:
    // Every way out (确定, 退出, the title bar) writes the kept session first.
    void closeEvent(QCloseEvent* event) override;
    // Enter and keypad Enter press the focused button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    // The canvas's menu entries that open dialogs, such as the typed function's.
    void addMenuDialogs();
    void showDialog(const DialogEntry& entry);
    void cmdClsClicked();
    void cmdOKClicked();
    void cmdCancelClicked();
    void saveAsRequested();
    void showSaveFailure(const QString& path, const QString& reason);
    // 界面大小 changed: the canvas is drawn at the picture box's new size.
    void interfaceScaled(double factor);
    // What the canvas shows, for every medium.
    Drawing drawing() const;
    // The main window's entries that the presentation window's menus offer as they are.
    std::vector<std::pair<QString, QList<QAction*>>> presentationEntries();
    // Sessions keep the presentation window's sliders.
    void linkSliders();

    Canvas canvas_;
    PlotState plot_state_; // what one press leaves is what the next one finds
    DocumentView document_;
    MessageBoxSink message_box_;
    MessageSink* message_override_ = nullptr;
    CanvasView* picture_ = nullptr;
    GraphListener* listener_ = nullptr; // "听图" and the trace point
    DocumentActions* document_actions_ = nullptr; // undo, the view and sessions
    ValueTableWindow* value_table_ = nullptr;     // 数值表…, made when first asked for
    InterfaceScale* scale_ = nullptr;             // 界面大小, for this window and its dialogs
    QCheckBox* overlay_ = nullptr; // Check1
    QCheckBox* no_axes_ = nullptr; // Check2
    DialogEntries dialogs_;
    PressCheck press_check_;
    std::map<const char*, QPointer<QWidget>> open_dialogs_;
    QString save_as_path_; // where the file dialog starts: the last picture saved as
    CanvasPrinting printing_;
    PressSliders sliders_;
    PressSteps steps_;
    std::vector<SliderSetting> kept_sliders_; // the sliders a session keeps
    QPointer<PresentationWindow> presentation_;
    bool presentation_changing_ = false; // the presentation window changed the document
};

} // namespace quillon
