#pragma once

#include "core/plot/formula.h"
#include "core/media/stroke_painter.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace quillon {

class PrintEngine;
class PrintSetup;
struct PrintTarget;

// Prints a canvas and previews its print through Qt's own dialogs, which the module
// quillon-print brings the first time they are used. The printer is made then too, not at
// start, and keeps the dialog's settings for the next print.
class CanvasPrinting {
public:
    // failed is told where the print went (a file's path or the printer's name) and why
    // it could not be written.
    using Failure = std::function<void(const QString& where, const QString& reason)>;

    // drawing: what the page shows, made when it is printed; captions: the lines under it.
    using Source = std::function<Drawing()>;
    using Captions = std::function<std::vector<Formula>()>;
    CanvasPrinting(QWidget* window, Source drawing, Failure failed, Captions captions = {});
    ~CanvasPrinting();
    CanvasPrinting(const CanvasPrinting&) = delete;
    CanvasPrinting& operator=(const CanvasPrinting&) = delete;

    // The print dialog, then the print if it is accepted.
    void print();
    // The print preview dialog, from which the page can be printed too.
    void preview();
    // Prints the page on the printer; printing to a PDF file replaces the file only once
    // it is complete. A failure is reported; returns whether the page was written.
    bool printTo(QPrinter& printer);

    // Whether the captions go under the picture: the print dialog's 公式 page sets it, and
    // the preview and the next print keep it.
    bool printsCaptions() const { return prints_captions_; }
    void setPrintsCaptions(bool prints) { prints_captions_ = prints; }

private:
    // The printer, made on the first print; null, the failure reported, when the module
    // cannot be loaded.
    PrintSetup* setup();
    const PrintEngine* engine();
    bool printPage(const PrintTarget& target);
    bool refused(const QString& file) const;
    std::vector<Formula> captions() const;

    QWidget* window_;
    Source drawing_;
    Failure failed_;
    std::unique_ptr<PrintSetup> setup_;
    Captions captions_;
    bool prints_captions_ = true;
};

} // namespace quillon
