#pragma once

#include "core/plot/dialog_fields.h"
#include "core/plot/plot_procedure.h"
#include "core/view/press_document.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <map>
#include <vector>

namespace quillon {

// A text field of a dialog, the text it opens with and what a screen reader calls it.
struct PlotField {
    const char* name;
    QString defaultText;
    QString spoken;
};

// The texts and the option button of one press of OK. Fields that are not given keep
// their dialog's default text, unless typing one of those given fills them, as it does
// in the dialog; an empty option means the one selected on opening, while an option
// given does what its click does in the dialog before the texts apply.
struct PlotInput {
    std::map<QString, QString> texts;
    QString option;
};

// One of the plots as its dialog offers it, for code that plots without the
// dialog's window: the command-line renderer and the tests.
struct PlotKind {
    const char* command; // short name, e.g. "sin"
    const char* window;  // the dialog's window, e.g. "frmSin"
    std::vector<PlotField> fields;
    QStringList options; // option buttons, the first selected on opening; empty if none
    bool (*plot)(const PlotInput& input, const PlotContext& context);
    const DialogFields* dialog; // what the lists above are read from

    // Whether the press selects that option button.
    bool selected(const PlotInput& input, const QString& option) const;
};

// The eleven in the order of the main window's buttons, then the typed function and the
// relation.
const std::vector<PlotKind>& plotCatalog();

// The plot of that command or window name, or nullptr.
const PlotKind* findPlot(QStringView name);

// A recorded press run by its dialog's plot; a plot it does not know draws nothing.
bool runPress(const Press& press, const PlotContext& context);
// The parameters a press's typed formula names (a, b, c, d, h, k, m, n, p, q), in that
// order, whose values the press keeps under "param.<letter>"; none for the other plots.
QStringList parametersOf(const Press& press);
// The letters a typed formula may take as parameters, and the key of one's text in a
// press ("param.a"); empty for a letter that is none.
const QStringList& parameterNames();
QString parameterField(const QString& letter);
// Whether a parameter's text reads as its value: a number or a formula of numbers.
bool isParameterValue(const QString& text);
// Why no dialog could have made the press (an unknown plot, field or option button), in
// a sentence of the program's messages; empty when one could.
QString pressProblem(const Press& press);

} // namespace quillon
