#pragma once

#include <QObject>
#include <QString>

namespace quillon {

class CanvasView;

// Makes a canvas's view readable without eyes and usable without a mouse: its
// accessible name, and a description of what the canvas shows that is composed when a
// screen reader asks for it; the coordinates under the pointer in a tooltip; the
// context menu from Shift+F10 (the Menu key reaches it through the platform). It never
// draws.
class CanvasAccess : public QObject {
    Q_OBJECT
public:
    explicit CanvasAccess(CanvasView* view);

    // The canvas may have changed: when it did, tell screen readers, so that they
    // announce the new description.
    void canvasChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What tells one drawing from the next without describing every graph.
    QString fingerprint() const;

    CanvasView* view_;
    QString fingerprint_;
};

} // namespace quillon
