#pragma once

#include "core/plot_procedure.h"
#include "core/view/document_view.h"

#include <QObject>
#include <QPoint>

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

    DocumentActions(CanvasView* view, DocumentView& document, Changed changed,
                    Messages messages);

    // The menu entries follow what the document can do now.
    void documentChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(QMenu* menu, const char* name, const char* caption,
                       const QList<QKeySequence>& keys, const std::function<void()>& run);
    void addViewMenu();
    void setOptions();
    // Runs a change of the document or its view and shows it.
    void change(const std::function<void()>& what);
    QPointF worldAt(QPoint widget) const;

    CanvasView* view_;
    DocumentView& document_;
    Changed changed_;
    Messages messages_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* ticks_ = nullptr;
    QAction* grid_ = nullptr;
    QAction* distinct_ = nullptr;
    std::optional<QPoint> drag_; // where the last drag step ended
};

} // namespace quillon
