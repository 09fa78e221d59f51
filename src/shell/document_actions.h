#pragma once

#include "core/plot/plot_procedure.h"
#include "core/view/document_view.h"
#include "core/view/session_file.h"
#include "core/view/view_option_names.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace quillon {

class CanvasView;
class LastSession;

// The document's part of the canvas's context menu and its keys: 撤销 and 重做, the
// 视图 submenu (zoom, pan, fit and the view options, remembered with QSettings) and
// the pointer's wheel and drag on the canvas.
class DocumentActions : public QObject {
    Q_OBJECT
public:
    using Changed = std::function<void()>;
    using Messages = std::function<MessageSink&()>;

    // check: why no dialog could have made a press of a session file.
    DocumentActions(CanvasView* view, DocumentView& document, Changed changed,
                    Messages messages, PressCheck check);

    // The menu entries follow what the document can do now.
    void documentChanged();
    // The ends of 保存图集… and 打开图集…: a failure, or a file that is not a valid
    // session, is shown as a message and changes nothing. Returns whether it was done.
    bool saveSession(const QString& path);
    bool openSession(const QString& path);
    // From now on the document is kept at path whenever it changes, and 恢复上次的图集
    // brings back what is kept there.
    void keepLastSession(const QString& path);
    // 恢复上次的图集: as opening the kept session, which says so when there is none.
    bool restoreLastSession();
    // The view or sound options, which the kept session holds too, changed.
    void optionsChanged();
    // Writes a pending change of the kept session now: the window is closing.
    void keepNow();
    // The sound options a session keeps: as the 声音 menu has them, and how an opened
    // one's are chosen there. Unlinked, sessions are saved with the usual sound.
    struct SoundLink {
        std::function<SoundOptions()> current;
        std::function<void(const SoundOptions&)> apply;
    };
    void linkSound(SoundLink link) { sound_ = std::move(link); }
    // The sliders a session keeps on the presses' fields, as the presentation window has
    // them, and how an opened one's are given to it.
    struct SliderLink {
        std::function<std::vector<SliderSetting>()> current;
        std::function<void(const std::vector<SliderSetting>&)> apply;
    };
    void linkSliders(SliderLink link) { sliders_ = std::move(link); }

Q_SIGNALS:
    // The document is now the session at path: saved there, or opened from there by
    // 打开图集… or the command line (not by 恢复上次的图集).
    void sessionNamed(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(QMenu* menu, const char* name, const char* caption,
                       const QList<QKeySequence>& keys, const std::function<void()>& run);
    void addViewMenu();
    void addSessionMenu();
    // After a file dialog: the window and the canvas have the keyboard again and, when it
    // was done, the news is said with the file's name.
    void backFromDialog(bool done, const char* news, const QString& path);
    // Opens a session file as 打开图集… does; remember: whether 保存图集… and 打开图集…
    // start from its folder.
    bool open(const QString& path, bool remember);
    Session current() const;
    ViewOptions checkedOptions() const;
    void setOptions(const ViewOptions& options);
    void rememberOptions() const;
    // The kept session is written a moment from now.
    void keepLater();
    // The view zoomed by notches of the wheel (in when above 0) around a world point, and
    // moved by fractions of its size: as far as a frame can be shown, said where it stops.
    void zoom(int notches, QPointF centre);
    void pan(double right, double up);
    void sayLimit(const QString& said);
    // Runs a change of the document or its view and shows it, with the progress of its
    // replay; one at a time. Whether it ran to its end (not cancelled).
    bool change(const std::function<void()>& what);
    QPointF worldAt(QPoint widget) const;
    // The drag ends: the frame moves once, by all the pointer moved.
    void endDrag();

    CanvasView* view_;
    DocumentView& document_;
    Changed changed_;
    Messages messages_;
    PressCheck check_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* restore_ = nullptr;
    std::array<QAction*, ViewOptionNames.size()> checks_{};
    QString session_path_;
    SoundLink sound_;
    SliderLink sliders_;
    LastSession* last_ = nullptr; // none until asked to keep one
    std::optional<QPoint> drag_; // where the drag began
    // The wheel's turn not yet taken as notches: a touchpad's small steps add up.
    int wheel_angle_ = 0;
    bool changing_ = false;
};

} // namespace quillon
