#pragma once

#include "core/math/curve_calculus.h"
#include "core/plot/canvas.h"
#include "core/view/press_document.h"

#include <QLineF>
#include <QObject>

#include <functional>
#include <optional>

class QMenu;

namespace quillon {

class CanvasView;
class GraphListener;
class MonotonicityWindow;

// 导数 ▸ in the canvas's context menu, for the curve the trace point is on (else the
// last curve a plot drew): 导函数, 切线… (with its normal on request), 割线…, 单调性表 and
// 面积…. What draws is a press of the document, so undo, sessions and every medium take
// it; after a tangent the trace point's steps along its curve move a tangent with it,
// shown over the canvas, and say it.
class DerivativeActions : public QObject {
    Q_OBJECT
public:
    using Run = std::function<bool(const Press&)>;
    DerivativeActions(CanvasView* view, const Canvas& canvas, GraphListener* listener, Run press);

    QMenu* menu() const { return menu_; }

Q_SIGNALS:
    // A window of the unit, its dialog or 单调性表, has been made and is about to show.
    void windowMade(QWidget* window);

private:
    // The curve the unit works on: its graph and the branch nearest the trace point.
    struct Target {
        std::size_t graph;
        std::size_t branch;
        std::optional<double> x; // the trace point's, when it is on this curve
    };
    std::optional<Target> target() const;
    void run(const char* step);
    void showMonotonicity();
    void followTracePoint();
    std::optional<QLineF> guideOf(const CurveLine& line) const;

    CanvasView* view_;
    const Canvas& canvas_;
    GraphListener* listener_;
    Run press_;
    QMenu* menu_;
    MonotonicityWindow* monotonicity_ = nullptr;
    // The curve whose tangent follows the trace point, once 切线… drew one.
    std::optional<std::size_t> followed_;
    QString followedFormula_;
    std::optional<CurveCalculus> followedCurve_;
};

} // namespace quillon
