#include "catalog/plot_catalog.h"

#include "algebra/algebra_plots.h"
#include "conics/conic_plots.h"
#include "trig/trig_plots.h"

#include <array>
#include <utility>

namespace quillon {
namespace {

// The text fields of a dialog's field record, by their control names.
template <typename Fields, std::size_t N>
using Members = std::array<std::pair<const char*, QString Fields::*>, N>;

constexpr Members<AngleFields, 5> AngleMembers = {{{"txtStartAngle", &AngleFields::txtStartAngle},
                                                   {"txtEndAngle", &AngleFields::txtEndAngle},
                                                   {"txtA", &AngleFields::txtA},
                                                   {"txtW", &AngleFields::txtW},
                                                   {"txtFi", &AngleFields::txtFi}}};

constexpr Members<PowerFields, 5> PowerMembers = {{{"txtK", &PowerFields::txtK},
                                                   {"txtN", &PowerFields::txtN},
                                                   {"txtM", &PowerFields::txtM},
                                                   {"txtMin", &PowerFields::txtMin},
                                                   {"txtMax", &PowerFields::txtMax}}};

template <typename Fields>
constexpr Members<Fields, 5> BaseMembers = {{{"txtD", &Fields::txtD},
                                             {"txtN", &Fields::txtN},
                                             {"txtM", &Fields::txtM},
                                             {"txtMin", &Fields::txtMin},
                                             {"txtMax", &Fields::txtMax}}};

constexpr Members<CircleFields, 1> CircleMembers = {{{"txtR", &CircleFields::txtR}}};

constexpr Members<EllipseFields, 2> EllipseMembers = {
    {{"txtA", &EllipseFields::txtA}, {"txtB", &EllipseFields::txtB}}};

constexpr Members<HyperbolaFields, 4> HyperbolaMembers = {{{"txtA1", &HyperbolaFields::txtA1},
                                                           {"txtB1", &HyperbolaFields::txtB1},
                                                           {"txtA2", &HyperbolaFields::txtA2},
                                                           {"txtB2", &HyperbolaFields::txtB2}}};

constexpr Members<ParabolaFields, 4> ParabolaMembers = {{{"txtP1", &ParabolaFields::txtP1},
                                                         {"txtP2", &ParabolaFields::txtP2},
                                                         {"txtMin", &ParabolaFields::txtMin},
                                                         {"txtMax", &ParabolaFields::txtMax}}};

// The dialog's defaults with the texts of the press put over them.
template <typename Fields, std::size_t N>
Fields filled(Fields fields, const Members<Fields, N>& members, const PlotInput& input)
{
    for (const auto& [name, member] : members) {
        const auto given = input.texts.find(QString::fromLatin1(name));
        if (given != input.texts.end())
            fields.*member = given->second;
    }
    return fields;
}

template <typename Fields, std::size_t N>
std::vector<PlotField> fieldList(const Fields& defaults, const Members<Fields, N>& members)
{
    std::vector<PlotField> list;
    for (const auto& [name, member] : members)
        list.push_back({name, defaults.*member});
    return list;
}

const PlotKind& kind(const char* window)
{
    return *findPlot(QString::fromLatin1(window));
}

template <AngleCurve Curve>
bool plotAngle(const PlotInput& input, const PlotContext& context)
{
    return plotAngleCurve(Curve, filled(defaultFields(Curve), AngleMembers, input), context);
}

bool power(const PlotInput& input, const PlotContext& context)
{
    PowerFields fields = filled(PowerFields{}, PowerMembers, input);
    fields.Option2 = kind("frmXmn").selected(input, QStringLiteral("Option2"));
    return plotPower(fields, context);
}

bool exponential(const PlotInput& input, const PlotContext& context)
{
    ExponentialFields fields = filled(ExponentialFields{}, BaseMembers<ExponentialFields>, input);
    fields.Option2 = kind("frmAx").selected(input, QStringLiteral("Option2"));
    return plotExponential(fields, context);
}

bool logarithm(const PlotInput& input, const PlotContext& context)
{
    LogarithmFields fields = filled(LogarithmFields{}, BaseMembers<LogarithmFields>, input);
    fields.Option2 = kind("frmLogx").selected(input, QStringLiteral("Option2"));
    return plotLogarithm(fields, context);
}

bool circle(const PlotInput& input, const PlotContext& context)
{
    return plotCircle(filled(CircleFields{}, CircleMembers, input), context);
}

bool ellipse(const PlotInput& input, const PlotContext& context)
{
    return plotEllipse(filled(EllipseFields{}, EllipseMembers, input), context);
}

bool hyperbola(const PlotInput& input, const PlotContext& context)
{
    HyperbolaFields fields = filled(HyperbolaFields{}, HyperbolaMembers, input);
    fields.Option1 = kind("frmShuangQuXian").selected(input, QStringLiteral("Option1"));
    return plotHyperbola(fields, context);
}

bool parabola(const PlotInput& input, const PlotContext& context)
{
    ParabolaFields fields = filled(ParabolaFields{}, ParabolaMembers, input);
    fields.Option1 = kind("frmPaoWuXian").selected(input, QStringLiteral("Option1"));
    return plotParabola(fields, context);
}

QStringList twoOptions()
{
    return {QStringLiteral("Option1"), QStringLiteral("Option2")};
}

} // namespace

bool PlotKind::selected(const PlotInput& input, const QString& option) const
{
    return (input.option.isEmpty() ? options.value(0) : input.option) == option;
}

const std::vector<PlotKind>& plotCatalog()
{
    static const std::vector<PlotKind> catalog = {
        {"sin", "frmSin", fieldList(defaultFields(AngleCurve::Sine), AngleMembers), {},
         plotAngle<AngleCurve::Sine>},
        {"cos", "frmCos", fieldList(defaultFields(AngleCurve::Cosine), AngleMembers), {},
         plotAngle<AngleCurve::Cosine>},
        {"tan", "frmTan", fieldList(defaultFields(AngleCurve::Tangent), AngleMembers), {},
         plotAngle<AngleCurve::Tangent>},
        {"cot", "frmCtg", fieldList(defaultFields(AngleCurve::Cotangent), AngleMembers), {},
         plotAngle<AngleCurve::Cotangent>},
        {"power", "frmXmn", fieldList(PowerFields{}, PowerMembers), twoOptions(), power},
        {"exp", "frmAx", fieldList(ExponentialFields{}, BaseMembers<ExponentialFields>),
         twoOptions(), exponential},
        {"log", "frmLogx", fieldList(LogarithmFields{}, BaseMembers<LogarithmFields>),
         twoOptions(), logarithm},
        {"circle", "frmYuan", fieldList(CircleFields{}, CircleMembers), {}, circle},
        {"ellipse", "frmTuoYuan", fieldList(EllipseFields{}, EllipseMembers), {}, ellipse},
        {"hyperbola", "frmShuangQuXian", fieldList(HyperbolaFields{}, HyperbolaMembers),
         twoOptions(), hyperbola},
        {"parabola", "frmPaoWuXian", fieldList(ParabolaFields{}, ParabolaMembers), twoOptions(),
         parabola},
    };
    return catalog;
}

const PlotKind* findPlot(QStringView name)
{
    for (const PlotKind& plot : plotCatalog()) {
        if (name == QLatin1String(plot.command) || name == QLatin1String(plot.window))
            return &plot;
    }
    return nullptr;
}

} // namespace quillon
