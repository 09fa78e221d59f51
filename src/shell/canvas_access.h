#pragma once

#include <QObject>
#include <QString>

class QMenu;

namespace quillon {

class CanvasView;
class SpokenNews;

// Makes a canvas's view readable without eyes and usable without a mouse: its
// accessible name, and a description of what the canvas shows that is composed when a
// screen reader asks for it; news of a change that a reader speaks wherever the focus
// is; the coordinates under the pointer in a tooltip; the context menu, named and open on
// its first entry, also from Shift+F10 (the Menu key reaches it through the platform).
// It never draws.
class CanvasAccess : public QObject {
    Q_OBJECT
public:
    explicit CanvasAccess(CanvasView* view);

    // The canvas may have changed: when it did, tell screen readers, so that they
    // announce what is new.
    void canvasChanged();
    // Has a screen reader speak the news (nothing when it is empty).
    void announce(const QString& news);
    // The same at once: the window is about to close.
    void announceNow(const QString& news);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What tells one drawing from the next without describing every graph.
    QString fingerprint() const;

    CanvasView* view_;
    SpokenNews* news_;
    QMenu* menu_; // the context menu, one for the view's life
    QString fingerprint_;
};

} // namespace quillon
