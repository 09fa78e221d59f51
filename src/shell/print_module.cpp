// The module quillon-print: Qt's printer, print dialog and print preview behind
// PrintEngine, loaded the first time the window prints or previews a print.
#include "shell/print_engine.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace quillon {
namespace {

// Qt's print dialog opens the file it is to print to before it closes, to see that it can
// be written: a named pipe holds it there, and the window with it, until something reads
// the pipe. A file that is not a regular one is refused, and the dialog stays open, before
// the dialog's own check of its fields gets to it.
void refuseSpecialTargets(QPrintDialog& dialog, const PrintFileRefused& refused)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !file ||
        !QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields())))
        return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file, refused] {
        if (file->isEnabled() && refused(file->text()))
            return;
        QMetaObject::invokeMethod(&dialog, "_q_checkFields");
    });
}

// The same for the print dialog that the print preview opens for a printer, once it is
// made.
class PreviewPrintDialogs : public QObject {
public:
    PreviewPrintDialogs(QObject* preview, PrintFileRefused refused)
        : QObject(preview), refused_(std::move(refused))
    {
        preview->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(static_cast<QChildEvent*>(event)->child()))
                refuseSpecialTargets(*dialog, refused_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    PrintFileRefused refused_;
};

// The printer as a page to paint: a print to a PDF file goes to its file.
PrintTarget targetOf(QPrinter& printer)
{
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    return {&printer, printer.pageLayout(), printer.resolution(),
            pdf ? printer.outputFileName() : QString(),
            pdf ? printer.outputFileName() : printer.printerName()};
}

class Setup : public PrintSetup {
public:
    bool ask(QWidget* window, QWidget* page, const PrintFileRefused& refused) override
    {
        QPrintDialog dialog(&printer_, window);
        dialog.setOptionTabs({page});
        refuseSpecialTargets(dialog, refused);
        return dialog.exec() == QDialog::Accepted;
    }

    void preview(QWidget* window, const PrintFileRefused& refused, const PrintPage& paint) override
    {
        QPrintPreviewDialog dialog(&printer_, window);
        new PreviewPrintDialogs(&dialog, refused);
        // The preview draws on pictures of its pages; its print button asks for the page on
        // the printer itself, which goes as a print from the print dialog does.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, window, [&paint](QPrinter* target) {
            if (target->paintEngine()->type() != QPaintEngine::Picture) {
                paint(targetOf(*target));
                return;
            }
            paint({target, target->pageLayout(), target->resolution(), QString(),
                   target->outputFileName().isEmpty() ? target->printerName() : target->outputFileName()});
        });
        dialog.exec();
    }

    QPrinter& printer() override { return printer_; }

private:
    QPrinter printer_{QPrinter::HighResolution};
};

class Engine : public PrintEngine {
public:
    std::unique_ptr<PrintSetup> setup() const override { return std::make_unique<Setup>(); }

    bool printOn(QPrinter& printer, const PrintPage& paint) const override
    {
        return paint(targetOf(printer));
    }
};

} // namespace
} // namespace quillon

extern "C" Q_DECL_EXPORT const quillon::PrintEngine* quillonPrintEngine()
{
    static const quillon::Engine engine;
    return &engine;
}
