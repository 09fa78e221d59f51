#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class QPaintDevice;
class QPrinter;
class QWidget;

namespace quillon {

// A page to paint, as the module quillon-print (QtPrintSupport) hands it over: the
// printer, or the print preview's picture of a page, with its layout and resolution.
struct PrintTarget {
    QPaintDevice* device = nullptr;
    QPageLayout layout;
    int resolution = 0;
    // The file of a print to PDF, which is written by the program's own PDF writer; empty
    // for a printer and for the preview's pictures.
    QString pdfFile;
    // Where the page goes, for a failure: the file's path or the printer's name.
    QString where;
};

// Paints the page on its target; whether it was written (a failure is reported).
using PrintPage = std::function<bool(const PrintTarget&)>;
// Whether the file a print dialog is to print to is refused (the refusal is reported).
using PrintFileRefused = std::function<bool(const QString& file)>;

// One printer with the settings its dialogs leave for the next print.
class PrintSetup {
public:
    virtual ~PrintSetup() = default;
    // The print dialog with page as a page of its own; whether it was accepted.
    virtual bool ask(QWidget* window, QWidget* page, const PrintFileRefused& refused) = 0;
    // The print preview dialog, whose pages and own print button paint through paint.
    virtual void preview(QWidget* window, const PrintFileRefused& refused, const PrintPage& paint) = 0;
    virtual QPrinter& printer() = 0;
};

// The printing of the module quillon-print, which its quillonPrintEngine() hands out:
// only a window that prints loads it.
class PrintEngine {
public:
    virtual ~PrintEngine() = default;
    virtual std::unique_ptr<PrintSetup> setup() const = 0;
    // The page on printer through paint.
    virtual bool printOn(QPrinter& printer, const PrintPage& paint) const = 0;
};

} // namespace quillon
