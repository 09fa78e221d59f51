/*
 * Gathers the dialog entries of the four plot groups into one list and hands it over with the
 * catalog's functions for running, checking and explaining a press.
 */
#include "app/program_dialogs.h"

#include "algebra/algebra_dialogs.h"
#include "catalog/plot_catalog.h"
#include "catalog/plot_sliders.h"
#include "catalog/transform_steps.h"
#include "conics/conic_dialogs.h"
#include "func/func_dialogs.h"
#include "trig/trig_dialogs.h"

namespace quillon {

ProgramPlots programDialogs()
{
    DialogEntries entries;
    for (DialogEntries group : {trigDialogs(), algebraDialogs(), conicDialogs(), funcDialogs()})
        entries.insert(entries.end(), group.begin(), group.end());
    // The letters are joined without a separator because pressSliders walks the string character
    // by character.
    return {entries, runPress, pressProblem, [](const Press& press) {
                return pressSliders(press, [](const Press& p) { return parametersOf(p).join(QString()); });
            },
            transformSteps};
}

} // namespace quillon
