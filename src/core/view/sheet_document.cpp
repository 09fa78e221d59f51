#include "core/view/sheet_document.h"

#include "core/plot/work_budget.h"
#include "core/view/document_view.h"
#include "core/view/view_option_names.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace quillon {
namespace {

// A plot's messages, each said with the press that made it.
class PressVoice : public MessageSink {
public:
    PressVoice(const SheetVoice& voice, const Press& press) : voice_(voice), press_(press) {}
    void showMessage(const QString& text) override
    {
        if (voice_.refused)
            voice_.refused(press_, text);
    }

private:
    const SheetVoice& voice_;
    const Press& press_;
};

// The frame widened across its narrower side, about its centre, so that both axes have the
// same units on a square panel.
WorldFrame squared(const WorldFrame& frame)
{
    const double width = frame.right - frame.left, height = frame.top - frame.bottom;
    const double side = std::max(std::abs(width), std::abs(height));
    const double cx = (frame.left + frame.right) / 2, cy = (frame.bottom + frame.top) / 2;
    const double sx = std::copysign(side / 2, width), sy = std::copysign(side / 2, height);
    return {cx - sx, cx + sx, cy - sy, cy + sy};
}

bool sameUnits(const WorldFrame& frame)
{
    const double width = std::abs(frame.right - frame.left);
    const double height = std::abs(frame.top - frame.bottom);
    return std::abs(width - height) <= 1e-9 * std::max(width, height);
}

void sayTooMuch(const SheetVoice& voice)
{
    if (voice.tooMuchWork)
        voice.tooMuchWork();
}

// The reference's document, run once from the program's start; nothing when its press
// refuses or draws no curve, having said why.
std::optional<PressDocument> referenceDocument(const Press& reference, const PressRunner& runner,
                                               int size, const SheetVoice& voice)
{
    // Its messages say whose they are: no panel's.
    const SheetVoice asReference{[&voice](const Press& press, const QString& message) {
                                     if (voice.refused)
                                         voice.refused(press, QStringLiteral("参考曲线：") + message);
                                 },
                                 voice.tooMuchWork};
    PressVoice said(asReference, reference);
    WorkBudget budget(DocumentWorkLimit);
    std::optional<PressDocument> document = documentOf({reference}, runner, QSize(size, size), said, &budget);
    if (!document || budget.exhausted()) {
        sayTooMuch(voice);
        return std::nullopt;
    }
    if (document->size() != 1 || !document->entry(0).drawn)
        return std::nullopt;
    return document;
}

// A panel as the window's document shows it: the presses run, then redrawn in the frame
// given for the panel, else in the one that fits their stated ranges, so that no curve
// stops short of what its caption says; a circle stays round, for a frame with the same
// units both ways keeps them. Its vectors are the document's replay. No canvas when a
// press refuses. The readings are said when told to, the first drawing only.
PanelDrawing drawPanel(const SheetPanelPresses& panel, const std::optional<PressDocument>& reference,
                       const PressRunner& runner, int size, const SheetVoice& voice, bool sayReadings)
{
    auto canvas = std::make_unique<Canvas>(QSize(size, size));
    PlotState state;
    DocumentView document(*canvas, state, runner);
    WorkBudget budget(DocumentWorkLimit);
    document.setBudget(&budget);
    const auto tooMuch = [&] {
        sayTooMuch(voice);
        return PanelDrawing{};
    };
    for (const std::optional<Press>& press : panel.presses) {
        if (!press) {
            document.clear();
            continue;
        }
        PressVoice said(voice, *press);
        const bool drawn = document.press(*press, said);
        if (budget.exhausted())
            return tooMuch();
        if (!drawn)
            return {};
        if (sayReadings && voice.readings && !canvas->graphs().empty())
            voice.readings(*press, canvas->graphs().back().description.readings);
    }
    if (panel.view) {
        if (!document.setViewFrame(panel.view))
            return tooMuch();
    } else {
        const std::optional<WorldFrame> fitted =
            fittedFrame(document.document(), runner, canvas->Image().size(), &budget);
        if (budget.exhausted())
            return tooMuch();
        if (fitted && !document.setViewFrame(sameUnits(canvas->view()) ? squared(*fitted) : *fitted))
            return tooMuch();
    }
    const WorldFrame frame = canvas->view();
    // The replays keep their own copies of the presses and the frame: the view goes with
    // this call.
    PanelDrawing drawing{std::move(canvas),
                         [runner, presses = document.document(), view = document.viewFrame()](Canvas& again) {
                             SilentSink silent;
                             PlotState fresh;
                             again.setViewFrame(view);
                             presses.replay(runner, again, fresh, silent);
                         }};
    drawing.note = panel.note;
    if (reference) {
        drawing.reference = [runner, presses = *reference, frame](Canvas& again) {
            SilentSink silent;
            PlotState fresh;
            again.setViewFrame(frame);
            presses.replay(runner, again, fresh, silent);
        };
    }
    return drawing;
}

// The sheet's panels drawn one at a time, or nothing when the reference refuses.
std::optional<SheetPanels> panelsOf(const SheetDocument& sheet, const PressRunner& runner,
                                    const SheetVoice& voice)
{
    std::optional<PressDocument> reference;
    if (sheet.reference) {
        reference = referenceDocument(*sheet.reference, runner, sheet.canvasSize, voice);
        if (!reference)
            return std::nullopt;
    }
    auto drawnBefore = std::make_shared<std::vector<bool>>(sheet.panels.size(), false);
    return SheetPanels{sheet.panels.size(), [&sheet, runner, reference, &voice, drawnBefore](std::size_t i) {
                           const bool first = !(*drawnBefore)[i];
                           (*drawnBefore)[i] = true;
                           return drawPanel(sheet.panels[i], reference, runner, sheet.canvasSize, voice, first);
                       }};
}

} // namespace

SheetOptions handoutOptions(bool plain)
{
    SheetOptions options;
    options.numbered = true;
    if (!plain) {
        for (const ViewOptionName& mark : ViewOptionNames)
            options.marks.*mark.member = true;
    }
    return options;
}

std::optional<QString> sheetLayoutProblem(const SheetDocument& sheet)
{
    if (sheet.panels.empty())
        return QStringLiteral("作业里还没有图形。");
    const std::optional<QPageLayout> page = sheetPage(sheet.page);
    if (!page)
        return QStringLiteral("纸张“%1”无法识别。").arg(sheet.page);
    if (sheetMisfit(sheet.grid, *page))
        return QStringLiteral("%1 × %2 格放不下 %3 纸：每格会小于 25 毫米。")
            .arg(sheet.grid.columns)
            .arg(sheet.grid.rows)
            .arg(sheet.page.toUpper());
    return std::nullopt;
}

bool writeSheet(const SheetDocument& sheet, const PressRunner& runner, const QString& path,
                QString* reason, SheetFault* fault, const SheetVoice& voice)
{
    *fault = SheetFault::NotWritten;
    if (const std::optional<QString> problem = sheetLayoutProblem(sheet)) {
        *reason = *problem;
        return false;
    }
    const std::optional<SheetPanels> panels = panelsOf(sheet, runner, voice);
    if (!panels) {
        *fault = SheetFault::PanelRefused;
        reason->clear();
        return false;
    }
    return ExportSheet(*panels, sheet.grid, *sheetPage(sheet.page), path, reason, fault, sheet.options);
}

std::optional<std::vector<QImage>> sheetPreview(const SheetDocument& sheet, const PressRunner& runner,
                                                qreal resolution, QString* reason, SheetFault* fault,
                                                const SheetVoice& voice)
{
    *fault = SheetFault::NotWritten;
    if (const std::optional<QString> problem = sheetLayoutProblem(sheet)) {
        *reason = *problem;
        return std::nullopt;
    }
    const std::optional<SheetPanels> panels = panelsOf(sheet, runner, voice);
    if (!panels) {
        *fault = SheetFault::PanelRefused;
        reason->clear();
        return std::nullopt;
    }
    return sheetPageImages(*panels, sheet.grid, *sheetPage(sheet.page), resolution, sheet.options,
                           reason, fault);
}

} // namespace quillon
