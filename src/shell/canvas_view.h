#pragma once

#include "core/plot/canvas.h"
#include "core/view/view_marks.h"

#include <QFrame>
#include <QImage>
#include <QLineF>
#include <QPointF>

#include <functional>
#include <optional>

namespace quillon {

class CanvasAccess;

// Shows a canvas's image inside the sunken 3-D border of a picture box.
class CanvasView : public QFrame {
    Q_OBJECT
public:
    // marked: the picture with the marks of these options, as the document's replay shows it.
    using Marking = std::function<QImage(const ViewOptions&)>;
    CanvasView(QWidget* parent, const Canvas& canvas, Marking marked);

    const Canvas& canvas() const { return canvas_; }
    // The canvas was drawn on or cleared: show it, and tell screen readers.
    void canvasChanged();
    // The canvas was drawn again on the way to a change still going on (a slider being
    // dragged or played): shown, while screen readers are told only once it is over.
    void canvasRedrawn();
    // The trace point, in image pixels, shown over the image and never drawn into it.
    void setMarker(std::optional<QPointF> image);
    // A line that goes with the trace point (the tangent following it), in image pixels,
    // shown over the image and never drawn into it; a change of the canvas takes it away.
    void setGuide(std::optional<QLineF> image);
    const std::optional<QLineF>& guide() const { return guide_; }
    // What the description says after the graphs (the trace point, how to hear the
    // graph); screen readers are told that it changed.
    void setNote(const QString& note);
    const QString& note() const { return note_; }
    // Has a screen reader speak news the picture does not tell, such as where the view
    // stops.
    void announce(const QString& news);
    // The same at once, for news the window tells as it closes or as a dialog returns.
    void announceNow(const QString& news);
    // The marks shown over and under the graphs (刻度, 网格, 区分曲线).
    void setViewOptions(const ViewOptions& options);
    const ViewOptions& viewOptions() const { return options_; }
    // What the canvas shows: its image, with the marks when any is on (made once for each
    // change of the canvas or the options, not at every repaint: the marks find key points).
    QImage shownPicture() const;
    // The width of the sunken border, which grows with the window.
    void setBorder(int pixels) { setLineWidth(pixels); }
    // While the pointer drags the view, the picture is shown moved by this many pixels,
    // without drawing it again.
    void setShift(QPoint shift);
    QPoint shift() const { return shift_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Canvas& canvas_;
    Marking marking_;
    CanvasAccess* access_;
    std::optional<QPointF> marker_;
    std::optional<QLineF> guide_;
    QString note_;
    ViewOptions options_;
    QPoint shift_;
    mutable QImage marked_; // null until asked for after a change
};

} // namespace quillon
