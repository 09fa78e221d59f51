/*
 * Listens to a Canvas as its observer and appends one CanvasOp for each callback, so a test can
 * compare what was drawn with operations it builds through lineOp.
 */
#include "support/canvas_recorder.h"

namespace quillon::test {

bool CanvasOp::operator==(const CanvasOp& other) const
{
    // Floats are compared exactly, with no tolerance. Fields that a kind does not use keep their
    // default 0 on both sides, so one comparison serves all three kinds.
    return kind == other.kind && x1 == other.x1 && y1 == other.y1 && x2 == other.x2 &&
           y2 == other.y2 && color == other.color;
}

QString toString(const CanvasOp& op)
{
    switch (op.kind) {
    case CanvasOp::Kind::Cls:
        return QStringLiteral("Cls");
    case CanvasOp::Kind::Scale:
        return QStringLiteral("Scale (%1, %2)-(%3, %4)").arg(op.x1).arg(op.y1).arg(op.x2).arg(op.y2);
    case CanvasOp::Kind::Line:
        break;
    }
    // Nine significant digits tell any two different floats apart: 0.1f prints as 0.100000001. The
    // colour is padded to eight hex digits, alpha included.
    return QStringLiteral("Line (%1, %2)-(%3, %4) #%5")
        .arg(double(op.x1), 0, 'g', 9)
        .arg(double(op.y1), 0, 'g', 9)
        .arg(double(op.x2), 0, 'g', 9)
        .arg(double(op.y2), 0, 'g', 9)
        .arg(op.color, 8, 16, QLatin1Char('0'));
}

CanvasRecorder::CanvasRecorder(Canvas& canvas) : canvas_(canvas)
{
    // The canvas is held by reference and must outlive the recorder, whose destructor unregisters
    // from it.
    canvas_.addObserver(this);
}

CanvasRecorder::~CanvasRecorder()
{
    canvas_.removeObserver(this);
}

void CanvasRecorder::cleared()
{
    ops_.push_back({CanvasOp::Kind::Cls});
}

void CanvasRecorder::scaled(float x1, float y1, float x2, float y2)
{
    ops_.push_back({CanvasOp::Kind::Scale, x1, y1, x2, y2});
}

void CanvasRecorder::lineDrawn(float x1, float y1, float x2, float y2, QRgb color)
{
    ops_.push_back({CanvasOp::Kind::Line, x1, y1, x2, y2, color});
}

std::vector<CanvasOp> CanvasRecorder::lines() const
{
    std::vector<CanvasOp> result;
    for (const CanvasOp& op : ops_) {
        if (op.kind == CanvasOp::Kind::Line)
            result.push_back(op);
    }
    return result;
}

CanvasOp lineOp(float x1, float y1, float x2, float y2, QRgb color)
{
    return {CanvasOp::Kind::Line, x1, y1, x2, y2, color};
}

} // namespace quillon::test
