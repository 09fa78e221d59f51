#include "shell/canvas_printing.h"
#include "core/media/output_words.h"

#include "core/media/printed_page.h"

#include <QCheckBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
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
    return prints_captions_ && captions_ ? captions_() : std::vector<Formula>{};
}

CanvasPrinting::~CanvasPrinting() = default;

QPrinter& CanvasPrinting::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void CanvasPrinting::print()
{
    QPrintDialog dialog(&printer(), window_);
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
    dialog.setOptionTabs({page});
    if (dialog.exec() != QDialog::Accepted)
        return;
    prints_captions_ = captions->isChecked();
    printTo(printer());
}

void CanvasPrinting::preview()
{
    QPrintPreviewDialog dialog(&printer(), window_);
    // The preview draws on pictures of its pages; its print button asks for the page on
    // the printer itself, which goes as a print from the print dialog does (a PDF file
    // is written beside its name and renamed).
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, window_,
                     [this](QPrinter* target) {
                         if (target->paintEngine()->type() != QPaintEngine::Picture) {
                             printTo(*target);
                             return;
                         }
                         QPainter painter;
                         if (!painter.begin(target)) {
                             failed_(target->outputFileName().isEmpty() ? target->printerName()
                                                                        : target->outputFileName(),
                                     QString::fromUtf8(messages::PrintNotStarted));
                             return;
                         }
                         paintPrintedPage(painter, drawing_(), target->pageLayout(),
                                          target->resolution(), captions());
                     });
    dialog.exec();
}

bool CanvasPrinting::printTo(QPrinter& target)
{
    QString reason;
    if (target.outputFormat() == QPrinter::PdfFormat) {
        const QString path = target.outputFileName();
        if (!ExportPrintedPdf(drawing_(), target.pageLayout(), target.resolution(), path, &reason,
                              captions())) {
            failed_(path, reason);
            return false;
        }
        return true;
    }
    QPainter painter;
    if (!painter.begin(&target)) {
        failed_(target.printerName(), QString::fromUtf8(messages::PrintNotStarted));
        return false;
    }
    paintPrintedPage(painter, drawing_(), target.pageLayout(), target.resolution(), captions());
    if (!painter.end()) {
        failed_(target.printerName(), QString::fromUtf8(messages::PrintNotFinished));
        return false;
    }
    return true;
}

} // namespace quillon
