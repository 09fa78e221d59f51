/*
 * Describes the four angle dialogs as data. angleFields fills one common layout, and only the
 * names, default range, formula and sideways shift differ from curve to curve.
 */
#include "trig/trig_fields.h"

#include <array>

namespace quillon {
namespace {

DialogFields angleFields(const char* window, const char* caption, int shift,
                         const char* start, const char* end, const char* formula)
{
    // Added to each left edge only: the start angle stands at 1200 for the sine and at 1200 + 240
    // = 1440 for the cosine.
    const int s = shift;
    return {window,
            caption,
            {{"txtStartAngle", start, {1200 + s, 240, 615, 270}, "起始角度", "度"},
             {"txtEndAngle", end, {3000 + s, 240, 615, 270}, "终止角度", "度"},
             {"txtA", "1", {840 + s, 720, 615, 270}, "振幅 A"},
             {"txtW", "1", {1920 + s, 720, 615, 270}, "角频率 W"},
             {"txtFi", "0", {3000 + s, 720, 615, 270}, "初相 Fi", "度"}},
            {},
            {},
            formula};
}

} // namespace

int angleShift(AngleCurve curve)
{
    return curve == AngleCurve::Cosine ? 240 : 0;
}

const DialogFields& angleDialog(AngleCurve curve)
{
    // Built on the first call and kept, so the returned reference stays valid. The entries must
    // stand in the order of AngleCurve, whose value is the index: Tangent is 2, the third.
    static const std::array<DialogFields, 4> dialogs = {
        angleFields("frmSin", "正弦函数", angleShift(AngleCurve::Sine), "0", "360", "y = A sin(Wx + Fi)"),
        angleFields("frmCos", "余弦函数", angleShift(AngleCurve::Cosine), "0", "360", "y = A cos(Wx + Fi)"),
        angleFields("frmTan", "正切函数", angleShift(AngleCurve::Tangent), "-90", "90", "y = A tan(Wx + Fi)"),
        angleFields("frmCtg", "余切函数", angleShift(AngleCurve::Cotangent), "0", "180", "y = A cot(Wx + Fi)"),
    };
    return dialogs[static_cast<std::size_t>(curve)];
}

} // namespace quillon
