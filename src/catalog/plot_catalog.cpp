/*
 * Runs, checks and describes plots by name, without a dialog window. A static catalog pairs each
 * dialog's fields and options with a plot function; findPlot looks entries up, and runPress passes
 * a press's texts and option to the entry's function. That function starts from the dialog's
 * default fields, overlays the texts pressTexts works out, sets any option flag and calls the
 * drawing routine. Derivative presses bypass the catalog in both runPress and pressProblem. The
 * catalog is built on first use and not changed afterwards, so pointers into it stay valid.
 */
#include "catalog/plot_catalog.h"

#include "algebra/algebra_plots.h"
#include "conics/conic_plots.h"
#include "core/plot/derivative_press.h"
#include "core/plot/shown_text.h"
#include "func/formula_parameters.h"
#include "func/func_plots.h"
#include "func/relation_plots.h"
#include "trig/trig_plots.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace quillon {
namespace {

// The texts of one press, as the dialog would hold them: an option button chosen fills
// its fields first, as its click does; then each text given is typed in, in the order of
// the dialog's fields, and fills what its typing fills; the texts given go over them all.
// A press with every field given, as a window's is, runs its texts as they are.
std::map<QString, QString> pressTexts(const DialogFields& dialog, const PlotInput& input)
{
    std::map<QString, QString> texts;
    const auto fill = [&texts](const std::vector<FieldPreset>& presets) {
        for (const FieldPreset& preset : presets)
            texts[QString::fromLatin1(preset.field)] = QString::fromUtf8(preset.text);
    };
    if (const OptionRecord* option = dialog.option(input.option))
        fill(option->presets);
    // The loop follows the dialog's fields, not the map's alphabetical keys, so when typing in two
    // fields fills the same third one, the later field of the dialog wins.
    for (const FieldRecord& field : dialog.fields) {
        const auto given = input.texts.find(QString::fromLatin1(field.name));
        if (given != input.texts.end())
            fill(dialog.typed(field.name, given->second));
    }
    // This pass must come last: it restores any given text that a preset or another field's typing
    // has just overwritten.
    for (const auto& [name, text] : input.texts)
        texts[name] = text;
    return texts;
}

// The dialog's defaults with the texts of the press put over them, each in the member
// of its field's name.
template <typename Fields, std::size_t N>
Fields filled(const DialogFields& dialog, Fields fields, const FieldMembers<Fields, N>& members,
              const PlotInput& input)
{
    const std::map<QString, QString> texts = pressTexts(dialog, input);
    // A field found in neither the press nor the presets answers nullopt, which leaves its default
    // in place.
    fillByName(fields, dialog, members, [&texts](const FieldRecord& record) -> std::optional<QString> {
        const auto given = texts.find(QString::fromLatin1(record.name));
        if (given == texts.end())
            return std::nullopt;
        return given->second;
    });
    return fields;
}

std::vector<PlotField> fieldList(const DialogFields& dialog)
{
    std::vector<PlotField> list;
    for (const FieldRecord& field : dialog.fields)
        list.push_back({field.name, QString::fromUtf8(field.defaultText),
                        QString::fromUtf8(field.spoken)});
    return list;
}

QStringList optionList(const DialogFields& dialog)
{
    QStringList names;
    for (const OptionRecord& option : dialog.options)
        names << QString::fromLatin1(option.name);
    return names;
}

// The window must be one the catalog lists, because the lookup's result is dereferenced without a
// test.
const PlotKind& kind(const char* window)
{
    return *findPlot(QString::fromLatin1(window));
}

// The curve is a template argument so that each angle plot becomes a plain function, which fits
// PlotKind's function pointer; a lambda capturing the curve would not.
template <AngleCurve Curve>
bool plotAngle(const PlotInput& input, const PlotContext& context)
{
    return plotAngleCurve(
        Curve, filled(angleDialog(Curve), defaultFields(Curve), AngleMembers, input), context);
}

bool power(const PlotInput& input, const PlotContext& context)
{
    PowerFields fields = filled(powerDialog(), PowerFields{}, PowerMembers, input);
    // The option button is not a text field, so filled() does not set it; selected() also covers a
    // press that names no option.
    fields.Option2 = kind("frmXmn").selected(input, QStringLiteral("Option2"));
    return plotPower(fields, context);
}

bool exponential(const PlotInput& input, const PlotContext& context)
{
    ExponentialFields fields = filled(exponentialDialog(), ExponentialFields{},
                                      BaseMembers<ExponentialFields>, input);
    fields.Option2 = kind("frmAx").selected(input, QStringLiteral("Option2"));
    return plotExponential(fields, context);
}

bool logarithm(const PlotInput& input, const PlotContext& context)
{
    LogarithmFields fields =
        filled(logarithmDialog(), LogarithmFields{}, BaseMembers<LogarithmFields>, input);
    fields.Option2 = kind("frmLogx").selected(input, QStringLiteral("Option2"));
    return plotLogarithm(fields, context);
}

bool circle(const PlotInput& input, const PlotContext& context)
{
    return plotCircle(filled(circleDialog(), CircleFields{}, CircleMembers, input), context);
}

bool ellipse(const PlotInput& input, const PlotContext& context)
{
    return plotEllipse(filled(ellipseDialog(), EllipseFields{}, EllipseMembers, input), context);
}

bool hyperbola(const PlotInput& input, const PlotContext& context)
{
    HyperbolaFields fields = filled(hyperbolaDialog(), HyperbolaFields{}, HyperbolaMembers, input);
    fields.Option1 = kind("frmShuangQuXian").selected(input, QStringLiteral("Option1"));
    return plotHyperbola(fields, context);
}

bool parabola(const PlotInput& input, const PlotContext& context)
{
    ParabolaFields fields = filled(parabolaDialog(), ParabolaFields{}, ParabolaMembers, input);
    fields.Option1 = kind("frmPaoWuXian").selected(input, QStringLiteral("Option1"));
    return plotParabola(fields, context);
}

bool typedFunction(const PlotInput& input, const PlotContext& context)
{
    FuncFields fields = filled(funcDialog(), defaultFuncFields(), FuncMembers, input);
    // The form comes from the option as given, even when empty, and not through selected() as in
    // the plots with a boolean flag.
    fields.form = formOf(input.option);
    // Parameter values lie under keys of their own and not under dialog fields, so they are copied
    // here by letter; ordinary field names give an empty letter and are passed over.
    for (const auto& [key, text] : input.texts) {
        if (const QString letter = parameterOfKey(key); !letter.isEmpty())
            fields.parameters[letter] = text;
    }
    return plotFunction(fields, context);
}

bool relation(const PlotInput& input, const PlotContext& context)
{
    return plotRelation(filled(relationDialog(), defaultRelationFields(), RelationMembers, input), context);
}

// The address of the dialog is stored, so it must refer to an object that lives as long as the
// catalog, not to a temporary.
PlotKind kindOf(const char* command, const DialogFields& dialog,
                bool (*plot)(const PlotInput&, const PlotContext&))
{
    return {command, dialog.window, fieldList(dialog), optionList(dialog), plot, &dialog};
}

} // namespace

bool PlotKind::selected(const PlotInput& input, const QString& option) const
{
    // With the options Option1 and Option2, an empty input selects Option1. A dialog without
    // options gives an empty string from value(0), so no named option counts as selected there.
    return (input.option.isEmpty() ? options.value(0) : input.option) == option;
}

const std::vector<PlotKind>& plotCatalog()
{
    static const std::vector<PlotKind> catalog = {
        kindOf("sin", angleDialog(AngleCurve::Sine), plotAngle<AngleCurve::Sine>),
        kindOf("cos", angleDialog(AngleCurve::Cosine), plotAngle<AngleCurve::Cosine>),
        kindOf("tan", angleDialog(AngleCurve::Tangent), plotAngle<AngleCurve::Tangent>),
        kindOf("cot", angleDialog(AngleCurve::Cotangent), plotAngle<AngleCurve::Cotangent>),
        kindOf("power", powerDialog(), power),
        kindOf("exp", exponentialDialog(), exponential),
        kindOf("log", logarithmDialog(), logarithm),
        kindOf("circle", circleDialog(), circle),
        kindOf("ellipse", ellipseDialog(), ellipse),
        kindOf("hyperbola", hyperbolaDialog(), hyperbola),
        kindOf("parabola", parabolaDialog(), parabola),
        kindOf("func", funcDialog(), typedFunction),
        kindOf("relation", relationDialog(), relation),
    };
    return catalog;
}

const PlotKind* findPlot(QStringView name)
{
    for (const PlotKind& plot : plotCatalog()) {
        // Either name matches here, so "sin" and "frmSin" find the same entry; pressProblem is
        // stricter.
        if (name == QLatin1String(plot.command) || name == QLatin1String(plot.window))
            return &plot;
    }
    return nullptr;
}

bool runPress(const Press& press, const PlotContext& context)
{
    // A derivative press has its own runner, which takes the texts alone; the press's option plays
    // no part.
    if (press.plot == QLatin1String(DerivativePlot))
        return runDerivativePress(press.texts, context);
    const PlotKind* kind = findPlot(press.plot);
    // An unknown plot stops at the null test and returns false, the same type of answer a plot
    // function gives.
    return kind && kind->plot(PlotInput{press.texts, press.option}, context);
}

QStringList parametersOf(const Press& press)
{
    const PlotKind* kind = findPlot(press.plot);
    // Comparing the plot function recognises the typed function whether the press used its command
    // or its window name.
    if (!kind || kind->plot != typedFunction)
        return {};
    // The texts are worked out as for plotting, so a formula that an option button fills in is
    // searched for parameters too. If there is still none, the dialog's default formula is used.
    const std::map<QString, QString> texts = pressTexts(*kind->dialog, PlotInput{press.texts, press.option});
    const auto formula = texts.find(QStringLiteral("txtExpr"));
    return formulaParameters(formula != texts.end() ? formula->second
                                                    : QString::fromUtf8(kind->dialog->field("txtExpr").defaultText));
}

const QStringList& parameterNames()
{
    return parameterLetters();
}

QString parameterField(const QString& letter)
{
    // The letter is checked first so that no key is made for one the formulas do not accept as a
    // parameter.
    return parameterLetters().contains(letter) ? parameterKey(letter) : QString();
}

bool isParameterValue(const QString& text)
{
    // Blank text is refused before reading, so the answer for it does not depend on how
    // readParameter treats an empty value.
    return !text.trimmed().isEmpty() && readParameter(text).has_value();
}

QString pressProblem(const Press& press)
{
    if (press.plot == QLatin1String(DerivativePlot))
        return derivativePressProblem(press.texts);
    const PlotKind* kind = findPlot(press.plot);
    // A recorded press must carry the window name: findPlot would accept "sin", but only "frmSin"
    // passes here. The text is escaped before it goes into the message, since it may hold control
    // characters.
    if (!kind || press.plot != QLatin1String(kind->window))
        return QStringLiteral("未知的函数“%1”。").arg(escapedControls(press.plot));
    for (const auto& [name, text] : press.texts) {
        // Parameter keys are accepted for the typed function whether or not its formula uses the
        // letter; for the other plots they fall through and are reported as unknown fields.
        if (kind->plot == typedFunction && !parameterOfKey(name).isEmpty())
            continue;
        const auto known = std::find_if(kind->fields.begin(), kind->fields.end(),
                                        [&name = name](const PlotField& field) {
                                            return name == QLatin1String(field.name);
                                        });
        if (known == kind->fields.end())
            return QStringLiteral("%1没有文本框“%2”。")
                .arg(QString::fromUtf8(kind->dialog->caption), escapedControls(name));
    }
    // An empty option passes because it stands for the default; a dialog without options refuses
    // every other value.
    if (!press.option.isEmpty() && !kind->options.contains(press.option))
        return QStringLiteral("%1没有选项“%2”。")
            .arg(QString::fromUtf8(kind->dialog->caption), escapedControls(press.option));
    return {};
}

} // namespace quillon
