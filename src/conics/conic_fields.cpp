/*
 * Describes the four conic dialogs as constant data: form name, caption, fields with their
 * starting texts, option buttons and presets. Each description is built at the first call and then
 * shared by reference. The plots read their fields by the names given here, so a renamed field
 * must change there too.
 */
#include "conics/conic_fields.h"

namespace quillon {

const DialogFields& circleDialog()
{
    static const DialogFields dialog{
        "frmYuan", "圆", {{"txtR", "3", {3120, 960, 375, 375}, "半径 r"}}, {}, {}, "x² + y² = r²"};
    return dialog;
}

const DialogFields& ellipseDialog()
{
    // The starting values 5 and 4 put the foci at x = ±3, from √(25 − 16).
    static const DialogFields dialog{"frmTuoYuan",
                                     "椭圆",
                                     {{"txtA", "5", {960, 1320, 375, 375}, "横半轴 a"},
                                      {"txtB", "4", {2040, 1320, 375, 375}, "纵半轴 b"}},
                                     {},
                                     {},
                                     "x²/a² + y²/b² = 1"};
    return dialog;
}

// The option buttons have no handler: a click only selects the form.
const DialogFields& hyperbolaDialog()
{
    // plotHyperbola reads txtA1 and txtB1 under Option1, otherwise txtA2 and txtB2.
    static const DialogFields dialog{
        "frmShuangQuXian",
        "双曲线",
        {{"txtA1", "2", {600, 1080, 375, 375}, "第一式的 a"},
         {"txtB1", "2", {1680, 1080, 375, 375}, "第一式的 b"},
         {"txtA2", "2", {3960, 1080, 375, 375}, "第二式的 a"},
         {"txtB2", "2", {5040, 1080, 375, 375}, "第二式的 b"}},
        {{"Option1", "a 平方分之 x 平方减 b 平方分之 y 平方等于 1"},
         {"Option2", "a 平方分之 y 平方减 b 平方分之 x 平方等于 1"}}};
    return dialog;
}

// Typing one of the parameters presets the range that suits its sign and empties the
// other parameter.
const DialogFields& parabolaDialog()
{
    // In each preset the first list is for a negative p, the second for a positive one: -2 in
    // txtP1 brings -4 to 0. plotParabola refuses a range on the other side of zero.
    static const DialogFields dialog{
        "frmPaoWuXian",
        "抛物线",
        {{"txtP1", "4", {1320, 480, 495, 375}, "第一式的 p"},
         {"txtP2", "4", {3720, 480, 495, 375}, "第二式的 p"},
         {"txtMin", "0", {1200, 1200, 495, 270}, "x 或 y 的最小值"},
         {"txtMax", "4", {3240, 1200, 495, 270}, "x 或 y 的最大值"}},
        {{"Option1", "y 平方等于 p 乘 x", "txtP1"}, {"Option2", "x 平方等于 p 乘 y", "txtP2"}},
        {{"txtP1",
          {{"txtMin", "-4"}, {"txtMax", "0"}, {"txtP2", ""}},
          {{"txtMin", "0"}, {"txtMax", "4"}, {"txtP2", ""}}},
         {"txtP2",
          {{"txtMin", "-4"}, {"txtMax", "0"}, {"txtP1", ""}},
          {{"txtMin", "0"}, {"txtMax", "4"}, {"txtP1", ""}}}}};
    return dialog;
}

} // namespace quillon
