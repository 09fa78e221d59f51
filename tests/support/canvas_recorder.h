#pragma once

#include "core/plot/canvas.h"

#include <QString>

#include <vector>

namespace quillon::test {

// One operation a canvas was asked to do, with its single-precision arguments.
struct CanvasOp {
    enum class Kind { Cls, Scale, Line };
    Kind kind;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QRgb color = 0;

    bool operator==(const CanvasOp& other) const;
};

QString toString(const CanvasOp& op);

// Records every operation of a canvas in order.
class CanvasRecorder : public CanvasObserver {
public:
    explicit CanvasRecorder(Canvas& canvas);
    ~CanvasRecorder() override;
    CanvasRecorder(const CanvasRecorder&) = delete;
    CanvasRecorder& operator=(const CanvasRecorder&) = delete;

    void cleared() override;
    void scaled(float x1, float y1, float x2, float y2) override;
    void lineDrawn(float x1, float y1, float x2, float y2, QRgb color) override;

    const std::vector<CanvasOp>& ops() const { return ops_; }
    // Just the lines, in order.
    std::vector<CanvasOp> lines() const;
    void clear() { ops_.clear(); }

private:
    Canvas& canvas_;
    std::vector<CanvasOp> ops_;
};

CanvasOp lineOp(float x1, float y1, float x2, float y2, QRgb color);

} // namespace quillon::test
