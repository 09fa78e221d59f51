/*
 * Turns the words of a command line into a checked request. Words are consumed one at a time: a
 * plot gathers in plot_ with its fields until a separator or the end of the words closes it. The
 * checks that span several options wait until the last word is read, since a later word can change
 * what an earlier one applies to. A step that fails records its message and returns false straight
 * up to parseRequest, so the first problem found is the one reported. For a sheet, the last checks
 * also settle the page layout the request carries.
 */
#include "cli/request_parser.h"

#include "cli/access_flags.h"
#include "cli/param_flags.h"
#include "cli/sheet_flags.h"
#include "cli/slider_flags.h"
#include "cli/vary_flags.h"
#include "cli/request_words.h"
#include "core/media/picture_export.h"
#include "core/sound/graph_sound.h"
#include "core/media/tikz_export.h"

#include <QFileInfo>

namespace quillon::cli {
namespace parsing {

// Converts byte by byte, so a UTF-8 π passed here would come out as two characters: give it ASCII
// text.
QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

QString commandList()
{
    QStringList names;
    for (const PlotKind& plot : plotCatalog())
        names << latin(plot.command);
    return names.join(QLatin1Char(' '));
}

// A word is tried as a separator, then as an option, then as a field of the open plot, and last as
// a plot's name. In "sin cos" the second word is therefore read as a field of sin; a second plot
// needs a separator first. The request must arrive with its first panel in place, as front() is
// taken without a test.
bool Parser::parse(Request* request)
{
    while (next_ < words_.size()) {
        advance();
        // Tested before isOption(), which would take "--" for an option as well.
        if (word_ == QLatin1String("--") || word_ == QLatin1String(PanelSeparator)) {
            if (!closePlot(request, false))
                return false;
            if (word_ == QLatin1String(PanelSeparator)) {
                // Panels and views grow together, so that views[i] stays the frame of panels[i];
                // sheetDocumentOf indexes both with one counter.
                request->panels.emplace_back();
                request->views.emplace_back();
            }
        } else if (isOption()) {
            bool done = false;
            if (!option(request, &done))
                return false;
            // An option can settle the call by itself: the words after it stay unread and the
            // checks below are skipped.
            if (done)
                return true;
        } else if (plot_.kind) {
            if (!addField(word_))
                return false;
        } else if (!(plot_.kind = findPlot(word_))) {
            return fail(QStringLiteral("unknown plot '%1'; the commands are %2")
                            .arg(word_, commandList()));
        }
    }
    // The last plot is not closed yet at this point, so plot_.kind has to be tested besides the
    // first panel.
    if (request->batch) {
        if (plot_.kind || !request->panels.front().empty() || !request->output.isEmpty() ||
            request->sheet)
            return fail(QStringLiteral("--batch takes its jobs from FILE, no other arguments"));
        return true;
    }
    // A session opened may stand for the plots.
    if (request->open && !plot_.kind && request->panels.size() == 1 && request->panels.front().empty())
        return check(request);
    // The plot still being read has to be closed first, because the checks look at the request's
    // panels and not at plot_.
    return closePlot(request, true) && check(request);
}

// The checks of the document's options: what they apply to.
bool Parser::checkDocument(const Request& request)
{
    if (request.sheet) {
        if (request.open || request.fit || request.scale > 1)
            return fail(QStringLiteral("--open, --fit and --scale are for one canvas, not a "
                                       "--sheet (whose panels are fitted unless --view is given "
                                       "among their words)"));
        return true;
    }
    if (request.sheetOptions.answers || request.sheetOptions.studentBlank || request.plain ||
        request.sheetOptions.nameLine || !request.sheetOptions.title.isEmpty())
        return fail(QStringLiteral("--title, --name-line, --answers, --student-blank and --plain "
                                   "are for a --sheet"));
    if (!request.asDocument())
        return true;
    if (request.view() && request.fit)
        return fail(QStringLiteral("--view and --fit both set the frame; give one"));
    // In lower case, so that PLOT.PNG passes too. Without an output file the suffix is empty, and
    // a scale above 1 is refused.
    const QString suffix = QFileInfo(request.output).suffix().toLower();
    if (request.scale > 1 && suffix != QLatin1String("png") && suffix != QLatin1String("bmp") &&
        suffix != QLatin1String("gif"))
        return fail(QStringLiteral("--scale is for .png and .bmp (and a GIF's frames), not '%1'").arg(request.output));
    // The limit is on the product, not on either option: a size of 300 at a scale of 4 counts as
    // 1200 pixels.
    if (request.size * request.scale > MaxSize)
        return fail(QStringLiteral("--size times --scale is %1 pixels; at most %2")
                        .arg(request.size * request.scale)
                        .arg(MaxSize));
    return true;
}

// The checks of a whole request, once every word is read.
bool Parser::check(Request* request)
{
    // The parameters and steps, then the frames: a sheet's checks count the panels they add.
    if (const std::optional<QString> problem = checkParamFlags(*request))
        return fail(*problem);
    if (const std::optional<QString> problem = checkVary(*request))
        return fail(*problem);
    if (const std::optional<QString> problem = checkSliders(*request))
        return fail(*problem);
    // Each of these three can stand in for an output file, so a request with one of them may leave
    // out -o.
    const bool mathFiles = request->points || request->table || request->monotonicity;
    if ((request->points || request->table) && request->sheet)
        return fail(QStringLiteral("--points and --table are for one canvas, not a --sheet"));
    if (request->monotonicity && request->sheet)
        return fail(QStringLiteral("--monotonicity is for one canvas, not a --sheet"));
    if (request->output.isEmpty() && !mathFiles)
        return fail(QStringLiteral("no output file given (-o FILE, --points FILE or --table FILE)"));
    if (!checkDocument(*request))
        return false;
    if (const std::optional<QString> problem = checkAccess(*request))
        return fail(*problem);
    if (const std::optional<QString> problem = checkSheetFlags(*request))
        return fail(*problem);
    if (!request->frames.empty()) // a GIF or numbered pictures, whose names are checked
        return true;
    // Without an output file there is no picture format to judge; the request got this far on
    // --points, --table or --monotonicity alone.
    if (request->output.isEmpty())
        return true;
    // A sheet kept as a session does not leave here: it still needs its page checked and its
    // layout set below.
    if (writesAccessible(*request) || (!request->sheet && request->writesSession()))
        return true;
    if (!request->sheet) {
        if (request->panels.size() > 1)
            return fail(QStringLiteral("'%1' separates the panels of a --sheet")
                            .arg(latin(PanelSeparator)));
        if (request->page)
            return fail(QStringLiteral("--page is for a --sheet"));
        if (!pictureFormatOf(request->output) && !isSoundFile(request->output) &&
            !isTikzFile(request->output))
            return fail(QStringLiteral("cannot tell the format of '%1': name it .bmp, .png, .svg, "
                                       ".pdf, .tex, .wav or .quillon")
                            .arg(request->output));
        return true;
    }
    const QString suffix = QFileInfo(request->output).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png") && !request->writesSession())
        return fail(QStringLiteral("a sheet is written as .pdf or .png, or kept as a .quillon sheet session, not '%1'").arg(request->output));
    if (suffix == QLatin1String("png") && request->sheetOptions.answers)
        return fail(QStringLiteral("--answers adds pages, which a PNG does not have: write a .pdf"));
    const QString pageName = request->page.value_or(QStringLiteral("a4"));
    // Looked up even when --page is missing, since the fit of the grid and the layout both depend
    // on the page.
    const std::optional<QPageLayout> page = sheetPage(pageName);
    if (!page)
        return fail(QStringLiteral("unknown page '%1'; the pages are %2, each also as NAME-landscape")
                        .arg(pageName, sheetPageNames().join(QLatin1Char(' '))));
    if (const std::optional<QString> misfit = sheetMisfit(*request->sheet, *page))
        return fail(*misfit + QStringLiteral(" on %1").arg(pageName));
    // A grid of 2 columns and 3 rows shows 6 panels to a page, so a seventh asks for a second
    // page, which a PNG cannot hold.
    if (suffix == QLatin1String("png") && sheetPages(request->panels.size(), *request->sheet) > 1)
        return fail(QStringLiteral("%1 panels need more than one %2x%3 page; a PNG has one, a PDF "
                                   "as many as needed")
                        .arg(request->panels.size())
                        .arg(request->sheet->columns)
                        .arg(request->sheet->rows));
    request->layout = page;
    return true;
}

} // namespace parsing

bool parseRequest(const QStringList& words, Request* request, QString* error)
{
    // The parser keeps a reference to words, not a copy, so the list has to outlive it. On failure
    // the request may be partly filled; error is written only then.
    parsing::Parser parser(words);
    if (parser.parse(request))
        return true;
    *error = parser.error();
    return false;
}

} // namespace quillon::cli
