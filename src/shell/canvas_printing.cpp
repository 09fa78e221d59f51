#include "shell/canvas_printing.h"
#include "core/media/output_words.h"

#include "core/media/painting.h"
#include "core/media/printed_page.h"
#include "core/media/save_file.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace quillon {
namespace {

// Qt's print dialog opens the file it is to print to before it closes, to see that it can
// be written: a named pipe holds it there, and the window with it, until something reads
// the pipe. A file that is not a regular one is refused, and the dialog stays open, before
// the dialog's own check of its fields gets to it.
void refuseSpecialTargets(QPrintDialog& dialog, const CanvasPrinting::Failure& failed)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !file ||
        !QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields())))
        return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file, failed] {
        if (file->isEnabled()) {
            if (const std::optional<QString> why = whyNotReplaced(file->text())) {
                failed(file->text(), *why);
                return;
            }
        }
        QMetaObject::invokeMethod(&dialog, "_q_checkFields");
    });
}

// The same for the print dialog that the print preview opens for a printer, once it is
// made.
class PreviewPrintDialogs : public QObject {
public:
    PreviewPrintDialogs(QObject* preview, CanvasPrinting::Failure failed)
        : QObject(preview), failed_(std::move(failed))
    {
        preview->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(static_cast<QChildEvent*>(event)->child()))
                refuseSpecialTargets(*dialog, failed_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CanvasPrinting::Failure failed_;
};

} // namespace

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
    // The dialogs and the preview's pictures of pages are painted by the raster engine.
    needPaintingThreads("quillon");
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
    refuseSpecialTargets(dialog, failed_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    prints_captions_ = captions->isChecked();
    printTo(printer());
}

void CanvasPrinting::preview()
{
    needPaintingThreads("quillon");
    QPrintPreviewDialog dialog(&printer(), window_);
    new PreviewPrintDialogs(&dialog, failed_);
    // The preview draws on pictures of its pages; its print button asks for the page on
    // the printer itself, which goes as a print from the print dialog does (a PDF file
    // is written beside its name and renamed).
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, window_,
                     [this](QPrinter* target) {
                         if (target->paintEngine()->type() != QPaintEngine::Picture) {
                             printTo(*target);
                             return;
                         }
                         QString reason;
                         if (!paintDocument(*target, messages::PrintNotStarted,
                                            messages::PrintNotFinished, &reason,
                                            [&](QPainter& painter) {
                                                paintPrintedPage(painter, drawing_(),
                                                                 target->pageLayout(),
                                                                 target->resolution(), captions());
                                                return true;
                                            }))
                             failed_(target->outputFileName().isEmpty() ? target->printerName()
                                                                        : target->outputFileName(),
                                     reason);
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
    if (!paintDocument(target, messages::PrintNotStarted, messages::PrintNotFinished, &reason,
                       [&](QPainter& painter) {
                           paintPrintedPage(painter, drawing_(), target.pageLayout(),
                                            target.resolution(), captions());
                           return true;
                       })) {
        failed_(target.printerName(), reason);
        return false;
    }
    return true;
}

} // namespace quillon
