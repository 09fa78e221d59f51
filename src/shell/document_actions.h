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
    // The sound options a session keeps: as the 声音 menu has them, and how an opened
    // one's are chosen there. Unlinked, sessions are saved with the usual sound.
    struct SoundLink {
        std::function<SoundOptions()> current;
        std::function<void(const SoundOptions&)> apply;
    };
    void linkSound(SoundLink link) { sound_ = std::move(link); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(QMenu* menu, const char* name, const char* caption,
                       const QList<QKeySequence>& keys, const std::function<void()>& run);
    void addViewMenu();
    void addSessionMenu();
    ViewOptions checkedOptions() const;
    void setOptions(const ViewOptions& options);
    void rememberOptions() const;
    // Runs a change of the document or its view and shows it, with the progress of its
    // replay; one at a time.
    void change(const std::function<void()>& what);
    QPointF worldAt(QPoint widget) const;

    CanvasView* view_;
    DocumentView& document_;
    Changed changed_;
    Messages messages_;
    PressCheck check_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    std::array<QAction*, ViewOptionNames.size()> checks_{};
    QString session_path_;
    SoundLink sound_;
    std::optional<QPoint> drag_; // where the last drag step ended
    bool changing_ = false;
};

} // namespace quillon
