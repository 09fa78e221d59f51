/*
 * Joins a window's picture to the print module: printing and previewing both end in printPage,
 * which draws the page on the target the module hands back. setup() gets the printer through
 * engine() the first time it is needed and keeps it, so one print's settings serve the next.
 * Picture and captions come from callbacks, called only while a page is being written. Failures
 * are told through failed_.
 */
#include "shell/canvas_printing.h"
#include "core/media/output_words.h"

#include "core/media/painting.h"
#include "core/media/printed_page.h"
#include "core/media/save_file.h"
#include "core/modules/program_module.h"
#include "shell/print_engine.h"

#include <QCheckBox>
#include <QPainter>
#include <QVBoxLayout>

namespace quillon {

CanvasPrinting::CanvasPrinting(QWidget* window, Source drawing, Failure failed, Captions captions)
    : window_(window),
      drawing_(std::move(drawing)),
      failed_(std::move(failed)),
      captions_(std::move(captions))
{
}

std::vector<Formula> CanvasPrinting::captions() const
{
    // Both conditions matter: calling an empty std::function would throw, and the constructor lets
    // captions_ be empty.
    return prints_captions_ && captions_ ? captions_() : std::vector<Formula>{};
}

// Defaulted here because the header only declares PrintSetup, and the unique_ptr needs the
// complete type to delete it.
CanvasPrinting::~CanvasPrinting() = default;

const PrintEngine* CanvasPrinting::engine()
{
    // Loaded once for the process; the reason is told at every print it stops.
    const QString name = QStringLiteral("quillon-print");
    static QString unloaded;
    // The initialiser runs once, so a failed load is not tried again; unloaded is static too, so
    // that later calls still have its text.
    static const PrintEngine* const loaded =
        moduleEngine<const PrintEngine>(name, QStringLiteral("打印"), "quillonPrintEngine", &unloaded);
    if (!loaded)
        failed_(name, unloaded);
    return loaded;
}

PrintSetup* CanvasPrinting::setup()
{
    // After a failure setup_ stays null, so the next call goes through engine() and reports again.
    if (!setup_) {
        if (const PrintEngine* printing = engine())
            setup_ = printing->setup();
    }
    return setup_.get();
}

bool CanvasPrinting::refused(const QString& file) const
{
    const std::optional<QString> why = whyNotReplaced(file);
    if (why)
        failed_(file, *why);
    return why.has_value();
}

void CanvasPrinting::print()
{
    // The dialogs and the preview's pictures of pages are painted by the raster engine.
    needPaintingThreads("quillon");
    PrintSetup* const printer = setup();
    if (!printer)
        return;
    // A page of the dialog's own: whether the formulas go under the picture.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pagePrintCaptions"));
    page->setWindowTitle(QStringLiteral("公式"));
    auto* captions = new QCheckBox(QStringLiteral("在图下打印公式"), page);
    captions->setObjectName(QStringLiteral("chkPrintCaptions"));
    captions->setChecked(prints_captions_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(captions);
    layout->addStretch();
    if (!printer->ask(window_, page, [this](const QString& file) { return refused(file); }))
        return;
    // Read after ask() has returned, so the page must still exist here. A cancelled dialog returns
    // earlier and leaves the previous choice.
    prints_captions_ = captions->isChecked();
    printTo(printer->printer());
}

void CanvasPrinting::preview()
{
    needPaintingThreads("quillon");
    if (PrintSetup* const printer = setup())
        printer->preview(window_, [this](const QString& file) { return refused(file); },
                         [this](const PrintTarget& target) { return printPage(target); });
}

bool CanvasPrinting::printTo(QPrinter& target)
{
    const PrintEngine* const printing = engine();
    // A null engine ends this with false, its failure already told by engine(); otherwise printOn
    // calls back into printPage.
    return printing && printing->printOn(target, [this](const PrintTarget& page) { return printPage(page); });
}

// A print to a PDF file replaces the file only once it is complete.
bool CanvasPrinting::printPage(const PrintTarget& target)
{
    QString reason;
    // An empty pdfFile means painting straight on target.device, which must then be set; with a
    // path the device is not used here. Either way reason is filled for the report below.
    const bool written =
        target.pdfFile.isEmpty()
            ? paintDocument(*target.device, messages::PrintNotStarted, messages::PrintNotFinished, &reason,
                            [&](QPainter& painter) {
                                paintPrintedPage(painter, drawing_(), target.layout, target.resolution,
                                                 captions());
                                return true;
                            })
            : ExportPrintedPdf(drawing_(), target.layout, target.resolution, target.pdfFile, &reason,
                               captions());
    if (!written)
        failed_(target.where, reason);
    return written;
}

} // namespace quillon
