#include "cli/draw_request.h"

#include "cli/draw_frames.h"
#include "cli/draw_session.h"
#include "cli/sheet_flags.h"

#include "core/media/formula_painter.h"
#include "core/media/sheet_heading.h"
#include "core/media/unsaved_messages.h"
#include "core/plot/messages.h"
#include "core/view/sheet_session.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>


namespace quillon::cli {

void warnOfMissingText(QTextStream& err, const QString& where)
{
    switch (missingText()) {
    case MissingText::All:
        err << where << "warning: no fonts found; the picture's text will be missing\n";
        break;
    case MissingText::Chinese:
        err << where << "warning: no Chinese font found; the picture's Chinese text will be missing\n";
        break;
    case MissingText::None:
        break;
    }
}

namespace {

// What writing a sheet came to, as quillon-plot's status: a refused plot has said why, a
// panel too small is a usage error.
int sheetOutcome(const Request& request, QTextStream& err, const QString& where, bool written,
                 SheetFault fault, const QString& reason)
{
    if (written)
        return Written;
    if (fault == SheetFault::PanelRefused)
        return Refused;
    if (fault == SheetFault::PanelTooSmall) {
        err << where << reason << '\n';
        return BadUsage;
    }
    reportNotSaved(err, where, request, reason);
    return Refused;
}

// The sheet a sheet session keeps, written as its picture says: the same sheet as the
// words that made the session, or as the window's 作业 dialog.
int drawSheetSession(const Request& request, QTextStream& err, const QString& where)
{
    if (!request.panels.front().empty()) {
        err << where << "a sheet session holds its own panels: give no plots with --open\n";
        return BadUsage;
    }
    QString problem;
    const std::optional<SheetDocument> sheet = LoadSheetSession(*request.open, pressProblem, &problem);
    if (!sheet) {
        err << where << QDir::toNativeSeparators(*request.open) << ": " << problem << '\n';
        return Refused;
    }
    QString reason;
    if (request.writesSession()) {
        if (SaveSheetSession(*sheet, request.output, &reason))
            return Written;
        reportNotSaved(err, where, request, reason);
        return Refused;
    }
    // The captions need fonts, which only a GUI application brings.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << where << "a sheet session is not drawn here (in a --batch); open it on its own\n";
        return Refused;
    }
    warnOfMissingText(err, where);
    SheetFault fault = SheetFault::NotWritten;
    const bool written = writeSheet(*sheet, runPress, request.output, &reason, &fault, sheetVoice(err, where));
    return sheetOutcome(request, err, where, written, fault, reason);
}

} // namespace

// Draws the request and writes its file; where begins every message.
int draw(const Request& request, QTextStream& err, const QString& where, Flush flush)
{
    // Every single picture, sound or page is the replay of its document, options or not.
    if (!request.sheet) {
        if (!request.frames.empty())
            return drawFrames(request, err, where, flush);
        if (request.open && IsSheetSessionFile(*request.open))
            return drawSheetSession(request, err, where);
        return drawDocument(request, err, where, flush);
    }
    const SheetDocument sheet = sheetDocumentOf(request);
    QString reason;
    if (request.writesSession()) {
        if (SaveSheetSession(sheet, request.output, &reason))
            return Written;
        reportNotSaved(err, where, request, reason);
        return Refused;
    }
    warnOfMissingText(err, where);
    SheetFault fault = SheetFault::NotWritten;
    const bool written = writeSheet(sheet, runPress, request.output, &reason, &fault, sheetVoice(err, where));
    // Written all the same, with the title as far as it goes.
    if (written) {
        if (const std::optional<QString> cut = sheetTitleCut(sheet.options, *request.layout))
            err << where << *cut << '\n';
    }
    return sheetOutcome(request, err, where, written, fault, reason);
}

void reportNotSaved(QTextStream& err, const QString& where, const Request& request,
                    const QString& reason)
{
    const char* what = request.writesSession() ? messages::SessionNotSaved
                       : request.braille        ? messages::BrailleNotSaved
                                                : messages::SaveFailed;
    err << where << QString::fromUtf8(what) << '\n'
        << QDir::toNativeSeparators(request.output) << ": " << reason << '\n';
}


} // namespace quillon::cli
