/*
 * Holds the wording, default texts and field positions of three dialogs as function-local statics,
 * each built on the first call and shared by later ones. The windows and the plotting code look
 * fields up here by name, so a renamed field must be renamed there too.
 */
#include "algebra/algebra_fields.h"

namespace quillon {

// Option2's range starts at 0 because its default m = 2 is an even root, and plotPower refuses an
// even m when the minimum is negative.
const DialogFields& powerDialog()
{
    // Each form comes with a range that suits it, whatever had been typed.
    static const DialogFields dialog{
        "frmXmn",
        "幂函数",
        {{"txtK", "2", {1680, 600, 255, 270}, "指数 k"},
         {"txtN", "1", {3960, 240, 255, 270}, "分子 n"},
         {"txtM", "2", {3960, 600, 255, 270}, "分母 m"},
         {"txtMin", "-2", {840, 1560, 495, 270}, "x 的最小值"},
         {"txtMax", "2", {2880, 1560, 495, 270}, "x 的最大值"}},
        {{"Option1", "y 等于 x 的 k 次方", "txtK", {{"txtMin", "-2"}, {"txtMax", "2"}}},
         {"Option2", "y 等于 x 的 m 分之 n 次方", "txtM", {{"txtMin", "0"}, {"txtMax", "3"}}}}};
    return dialog;
}

const DialogFields& exponentialDialog()
{
    static const DialogFields dialog{
        "frmAx",
        "指数函数",
        {{"txtD", "2", {1320, 720, 375, 375}, "底数 d"},
         {"txtN", "1", {3500, 480, 255, 255}, "分子 n"},
         {"txtM", "2", {3500, 960, 255, 255}, "分母 m"},
         {"txtMin", "-3", {840, 1680, 495, 270}, "x 的最小值"},
         {"txtMax", "3", {2880, 1680, 495, 270}, "x 的最大值"}},
        {{"Option1", "y 等于 d 的 x 次方", "txtD"},
         {"Option2", "y 等于 m 分之 n 的 x 次方", "txtM"}}};
    return dialog;
}

// The default minimum is 0.15 because plotLogarithm refuses a range that starts at 0 or below.
const DialogFields& logarithmDialog()
{
    static const DialogFields dialog{
        "frmLogx",
        "对数函数",
        {{"txtD", "2", {1920, 720, 495, 300}, "底数 d"},
         {"txtN", "1", {4260, 720, 375, 180}, "分子 n"},
         {"txtM", "2", {4260, 960, 375, 270}, "分母 m"},
         {"txtMin", "0.15", {960, 1440, 495, 270}, "x 的最小值"},
         {"txtMax", "10", {3000, 1440, 495, 270}, "x 的最大值"}},
        {{"Option1", "y 等于以 d 为底 x 的对数", "txtD"},
         {"Option2", "y 等于以 m 分之 n 为底 x 的对数", "txtM"}}};
    return dialog;
}

} // namespace quillon
