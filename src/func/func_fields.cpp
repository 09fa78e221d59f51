#include "func/func_fields.h"


namespace quillon {

const DialogFields& funcDialog()
{
    // Each form comes with an example and a range that suits it, so that its variable
    // and, for the parametric form, the ";" between its two formulas show.
    static const DialogFields dialog{
        "frmFunc",
        "自定义函数",
        {{"txtExpr", "x^2-2x+1", {1080, 240, 4320, 300}, "表达式"},
         {"txtXMin", "-1", {1440, 1320, 855, 270}, "自变量的最小值"},
         {"txtXMax", "3", {2760, 1320, 855, 270}, "自变量的最大值"},
         {"txtYMin", "", {1440, 1800, 855, 270}, "纵轴的最小值"},
         {"txtYMax", "", {2760, 1800, 855, 270}, "纵轴的最大值"}},
        {{"Option1", "y 等于 x 的函数", "txtExpr",
          {{"txtExpr", "x^2-2x+1"}, {"txtXMin", "-1"}, {"txtXMax", "3"}}},
         {"Option2", "x 等于 y 的函数", "txtExpr",
          {{"txtExpr", "y^2-1"}, {"txtXMin", "-2"}, {"txtXMax", "2"}}},
         {"Option3", "参数方程，x 和 y 都是 t 的函数，用分号隔开", "txtExpr",
          {{"txtExpr", "2cos(t); sin(t)"}, {"txtXMin", "0"}, {"txtXMax", "2π"}}},
         {"Option4", "极坐标，r 等于 θ 的函数", "txtExpr",
          {{"txtExpr", "1+cos(θ)"}, {"txtXMin", "0"}, {"txtXMax", "2π"}}}}};
    return dialog;
}

FuncForm formOf(QStringView option)
{
    const auto& options = funcDialog().options;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (option == QLatin1String(options[i].name))
            return static_cast<FuncForm>(i);
    }
    return FuncForm::Graph;
}

const char* formCaption(FuncForm form)
{
    static const char* const captions[] = {"y=f(x)", "x=f(y)", "参数方程", "极坐标"};
    return captions[static_cast<int>(form)];
}

} // namespace quillon
