#pragma once

#include "catalog/plot_catalog.h"
#include "core/view/field_slider.h"
#include "catalog/transform_steps.h"
#include "core/plot/canvas.h"
#include "core/plot/plot_procedure.h"
#include "core/access/braille_view.h"
#include "core/media/sheet.h"
#include "core/sound/sound_options.h"
#include "core/view/view_marks.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace quillon::cli {

constexpr int MaxSize = 4096;             // pixels of the canvas's interior, each way
constexpr int MaxGrid = 100;              // columns or rows a sheet may ask for
constexpr qsizetype MaxBatchLine = 65536; // characters in one line of a batch
constexpr int MaxScale = 8;               // times the size a PNG or BMP may be rendered
constexpr double MaxLineWidth = 20;       // pixels or points a curve may be wide

// The word between the panels of a sheet.
inline constexpr const char* PanelSeparator = "//";

// One press of a dialog's OK, as the command line gives it.
struct PlotRequest {
    const PlotKind* kind = nullptr;
    PlotInput input;
    PlotOptions options;
    // The derivative unit's steps over it (--tangent, --area...), each its press's texts.
    std::vector<std::map<QString, QString>> derivative = {};
};

// What one call asks for, once its words are read and checked.
struct Request {
    bool help = false;
    bool version = false;
    QString output;
    int size = PictureInteriorPixels;
    std::vector<std::vector<PlotRequest>> panels{1}; // one canvas unless a sheet
    std::optional<SheetGrid> sheet;
    std::optional<QString> page;       // the page's name as given
    std::optional<QPageLayout> layout; // that page, once the sheet is checked
    std::optional<QString> batch;
    // The document and its view: a session to start from, the frame, the marks.
    std::optional<QString> open;
    // The frame given among each panel's words; one canvas has one panel.
    std::vector<std::optional<WorldFrame>> views{1};
    bool fit = false;
    ViewOptions marks;
    int scale = 1;
    // CSV files of the key points and of the table of values ("-": standard output).
    std::optional<QString> points;
    std::optional<QString> table;
    std::optional<QString> monotonicity; // the last curve's table of monotonicity
    // The curves' width: pixels at scale 1 in a .png or .bmp, points in a PDF or SVG.
    std::optional<double> lineWidth;
    SheetOptions sheetOptions; // the headings and the answers of a sheet
    std::optional<PlotRequest> reference; // a sheet's grey curve on every panel
    bool plain = false;        // a sheet's panels without the view options it has by default
    // For the fingers and the ears: a tactile graph, the braille view, the sound's options.
    bool tactile = false;
    bool braille = false;
    std::optional<int> cells;
    SoundOptions sound;
    bool soundAsked = false; // any sound flag given
    bool speedAsked = false; // --sound-speed given: over a session's pace
    // --vary FIELD=FROM:TO:STEP as given, for the last plot; once checked, the texts of those
    // fields in each frame of a GIF or of numbered files (a sheet has a panel for each).
    QStringList varies;
    std::vector<std::map<QString, QString>> frames;
    std::optional<int> fps; // a GIF's frames a second
    // --slider FIELD=FROM:TO:STEP as given; once checked, the sliders the written session
    // keeps on the last plot (their step is set as it is written).
    QStringList sliders;
    std::vector<SliderSetting> keptSliders;
    // --param NAME=VALUE as given, for the last plot's typed formula.
    QStringList params;
    // --steps: the last plot's transformation steps, one panel each, with a line under
    // each panel's caption (notes[i] for panel i; none past its end).
    std::optional<StepOrder> steps;
    std::vector<QString> notes;

    const std::optional<WorldFrame>& view() const { return views.front(); }

    // Whether the output is a session.
    bool writesSession() const
    {
        return output.endsWith(QLatin1String(".quillon"), Qt::CaseInsensitive);
    }
    // Whether a single picture asks for more than the plain one: a view, a session, marks,
    // a scale or a line width, whose flags are checked together. Every single picture is
    // drawn as the window's document is, and so is each panel of a sheet.
    bool asDocument() const
    {
        return !sheet && (open || view() || fit || marks.anyMark() || scale > 1 || lineWidth ||
                          output.endsWith(QLatin1String(".tex"), Qt::CaseInsensitive) ||
                          output.endsWith(QLatin1String(".quillon"), Qt::CaseInsensitive));
    }
};

} // namespace quillon::cli
