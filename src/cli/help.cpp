/*
 * Writes the command-line help of quillon-plot to a text stream the caller supplies. The short
 * usage block comes first, then prose on options, sessions, worksheets, batches and typed
 * formulas, then a list built from the plot catalogue, and last the file rules, exit statuses and
 * examples. Control runs straight down printHelp, with printAccessHelp called in the middle for
 * its own section. No state is kept between calls, but the order of the writes is the order of the
 * page, and the stream's field width, changed for the catalogue, has to be put back.
 */
#include "cli/help.h"

#include "catalog/plot_catalog.h"
#include "cli/access_flags.h"
#include "cli/request.h"
#include "core/media/sheet.h"
#include "core/plot/formula.h"
#include "core/plot/work_budget.h"
#include "core/view/session_checks.h"

#include <QTextStream>

namespace quillon::cli {

// Reads as a small grammar: each "where" or "and" line defines a capital word used above it. The
// two --open forms differ by what the opened file holds: draw() asks IsSheetSessionFile, and
// drawSheetSession answers plots given beside a sheet session with BadUsage, so that form shows no
// PLOT. --line-width and the step options stand under both VIEW and SHEET because a single picture
// and a sheet each take them. The last line matches drawDocument, which returns Written after the
// CSV files when there is no output name. The text ends in a newline, which printHelp builds on.
const char* const Synopsis =
    "Usage: quillon-plot -o FILE [--size N] [VIEW]... PLOT [-- PLOT]...\n"
    "       quillon-plot --open SESSION -o FILE [VIEW]... [PLOT [-- PLOT]...]\n"
    "       quillon-plot --sheet COLSxROWS [--page PAGE] [SHEET]... -o FILE [--size N]\n"
    "                    PANEL [// PANEL]...\n"
    "       quillon-plot --open SHEET.quillon -o FILE\n"
    "       quillon-plot --batch FILE\n"
    "  where PLOT is  COMMAND [FIELD=TEXT]... [--option NAME] [--overlay] [--no-axes]\n"
    "  and PANEL is   PLOT [-- PLOT]...\n"
    "  and VIEW is    --view XMIN,XMAX,YMIN,YMAX | --fit | --ticks | --grid | --distinct\n"
    "                 | --key-points | --scale N | --line-width W | --x-step STEP\n"
    "                 | --y-step STEP\n"
    "  and SHEET is   --title TEXT | --name-line | --answers | --student-blank | --plain\n"
    "                 | --line-width W | --radians | --x-step STEP | --y-step STEP\n"
    "                 | --facts | --reference PLOT\n"
    "  and --points FILE.csv and --table FILE.csv may stand beside -o FILE or for it\n";

namespace {

// The texts a click or typing puts into fields, after what says when.
QString presetWords(const char* lead, const std::vector<FieldPreset>& presets)
{
    // Each preset brings its own leading space, so lead is passed without a trailing one: "sets"
    // with txtA=1 and txtB=2 gives "sets txtA=1 txtB=2". The two-argument arg() fills both places
    // in one pass, so a preset text that itself contains %1 or %2 is left as it is. Field names
    // are read as Latin-1, the texts as UTF-8, since a text may hold signs such as π.
    QString words = QLatin1String(lead);
    for (const FieldPreset& preset : presets)
        words += QStringLiteral(" %1=%2").arg(QLatin1String(preset.field), QString::fromUtf8(preset.text));
    // With no presets this is the bare lead, so a caller that wants silence in that case has to
    // test for it first. No punctuation or newline is added; the callers close the line.
    return words;
}

} // namespace

// Writes to out and reports nothing back; choosing the stream and the exit status is left to the
// caller. Expects the stream's field width to be 0 on entry, as a wider one would pad each piece
// of text, and leaves it at 0. The left alignment set in the field list does stay on the stream
// afterwards.
void printHelp(QTextStream& out)
{
    // Limits held in constants, such as MaxSize and MaxScale, are streamed in, so they follow a
    // change by themselves. Numbers typed in the prose, such as the 60 s of sound or the 25 mm
    // panel, must be edited by hand. The paragraph on --open restates drawDocument: marks are
    // joined with the session's, its view is taken when neither --view nor --fit is given, and its
    // pace gives way to --sound-speed. Adjacent literals are joined without a break, so a line
    // that loses its \n runs into the next. The doubled backslashes print as one, as in \input.
    out << Synopsis
        << "\n"
           "Draws one or more of Quillon's plots without a window, on one canvas, and writes\n"
           "the canvas to FILE. Each plot takes the fields of its dialog, by their names;\n"
           "a field not given keeps the dialog's default text, unless a field given fills\n"
           "it as typing that field in the dialog does (shown after the field below), and\n"
           "each text reads as in the dialog: a number, or a whole formula of numbers,\n"
           "pi or π, e, √, °, + - * / ^ and brackets (π/3, 2π, 1/2, √2, 3/4π,\n"
           "60°, full-width digits, the minus sign −); in a field in degrees π is\n"
           "180 (txtFi=π/3 is 60). Other text reads as its leading number, 0 without one,\n"
           "with a warning on standard error (sin: warning: 初相 Fi 读作 0). The plots\n"
           "run in order and share one plot state, as the dialogs of one session do.\n"
           "\n"
           "Options:\n"
           "  -o, --output FILE  the picture to write, replacing FILE; its extension gives\n"
           "                     the format: .bmp, .png, .svg or .pdf (vectors); or .wav,\n"
           "                     the curves as sound (44.1 kHz, 16-bit, stereo): time\n"
           "                     follows each curve as drawn, pitch its height, balance its x;\n"
           "                     60 s at most, all of it played faster when it would be longer;\n"
           "                     or .quillon, the session of the presses, with the view and\n"
           "                     its options, as the window's 保存图集… writes it; or .tex,\n"
           "                     the view as a TikZ picture for \\input in a LaTeX document\n"
           "                     (\\usepackage{tikz}): axes, ticks, curves as coordinates,\n"
           "                     key points and a legend with those options, captions in\n"
           "                     math mode. An SVG's title and a PDF's give the\n"
           "                     formulas, their description what a screen reader says\n"
           "  --size N           the canvas's interior in pixels, 1 to "
        << MaxSize << " (default " << PictureInteriorPixels
        << ",\n"
           "                     the window's)\n"
           "  -h, --help         show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Sessions and the view, as in the window's 视图 and 图集 menus (one canvas):\n"
           "  --open SESSION     replay a .quillon session first; the plots given follow it\n"
           "                     on the same canvas and plot state; its view applies\n"
           "                     unless --view or --fit is given, its view options and\n"
           "                     sound options with those given (--sound-speed over its\n"
           "                     pace)\n"
           "  --view XMIN,XMAX,YMIN,YMAX\n"
           "                     the frame shown; the plots are drawn again in it, not\n"
           "                     scaled. Each edge within 1e30 of 0, each side at least\n"
           "                     1e-30 and 1e-5 of its farther edge's size, as the canvas\n"
           "                     and the window's zoom hold it\n"
           "  --fit              the frame that holds every curve over its stated range\n"
           "                     and the values it takes there, poles left out (适合范围)\n"
           "  --ticks            tick marks with numbers on both axes (刻度)\n"
           "  --grid             light grid lines at the ticks (网格)\n"
           "  --distinct         each curve in its own colour or dash, with a legend\n"
           "                     (区分曲线)\n"
           "  --key-points       each key point ringed and labelled exactly, asymptotes\n"
           "                     and directrices dashed (关键点)\n"
           "  --scale N          a .png or .bmp at N times the size, 1 to "
        << MaxScale << ", anti-aliased\n"
           "                     when N > 1\n"
           "  --line-width W     the curves' width: pixels at scale 1 in a .png or .bmp\n"
           "                     (then anti-aliased), points in a PDF, SVG or sheet; up to "
        << MaxLineWidth << "\n"
           "The marks are not available in a --batch. Where no font is found, or none with\n"
           "Chinese, a picture with text is still written, with a warning that its text\n"
           "will be missing. A .quillon written here reads back: a field over "
        << MaxFieldText << "\n"
           "characters is refused when it is written, not when it is opened.\n"
           "\n"
           "The mathematics of the plots (one canvas), as CSV in UTF-8; - for standard\n"
           "output:\n"
           "  --points FILE.csv  the key points of every plot drawn, one a row, under the\n"
           "                     header graph,kind,x,y,exact: graph counted from 1 in\n"
           "                     drawing order; kind one of zero, y-intercept, maximum,\n"
           "                     minimum (the greatest and least value over the range),\n"
           "                     local maximum, local minimum (other turns), vertex,\n"
           "                     centre, focus, asymptote, directrix,\n"
           "                     intersection (where a curve meets one of the 20 drawn\n"
           "                     last before it, found to better than 1e-9); x and y to\n"
           "                     15 significant\n"
           "                     digits, empty for a line's other coordinate; exact as\n"
           "                     the program writes it: (π/2, 1), x = π/2, (√3, 0),\n"
           "                     (≈ 0.3473, 0) where no exact form is found\n"
           "  --table FILE.csv   the table of values of the last plot, x,y,exact: the five\n"
           "                     points of one period of a sine or cosine, else x at its\n"
           "                     key points and in 10 even steps over its range, with\n"
           "                     every y the curve has there; y empty and exact (π/2,\n"
           "                     无定义) where a function has no value\n"
           "\n"
           "Worksheets: several canvases on paper, each with a caption under it that gives\n"
           "the formula of every plot on it with its coefficients and range. Panels are\n"
           "separated by the word //, the plots of one panel by --; each panel starts from\n"
           "a fresh plot state. The panels fill the pages row by row: squares as large as\n"
           "the page allows, spread evenly over it, numbered （1）（2）… before their\n"
           "captions, each fitted to its plots' stated ranges (适合范围) unless --view is\n"
           "given among its words, with ticks, a grid and curves told apart with a legend\n"
           "(刻度, 网格, 区分曲线).\n"
           "  --sheet COLSxROWS  columns and rows of panels to a page, e.g. 3x2; the panels\n"
           "                     must stay at least 25 mm wide, and a caption lists as many\n"
           "                     formulas as leave them so, counting the rest (另有 N 条曲线);\n"
           "                     FILE is .pdf (as many pages\n"
           "                     as the panels need) or .png (one page at "
        << SheetPngResolution
        << " dpi), or .quillon: the sheet\n"
           "                     session, which --open SHEET.quillon -o FILE.pdf turns\n"
           "                     into the same sheet (the 作业 window saves one too)\n"
           "  --page PAGE        a3, a4 (default), a5, letter, b5 (176 x 250 mm), 16k\n"
           "                     (195 x 270 mm) or 8k (270 x 390 mm), portrait; add\n"
           "                     -landscape for landscape, e.g. a4-landscape\n"
           "  --plain            panels without ticks, grid and legend; --ticks, --grid or\n"
           "                     --distinct with it bring back the one named\n"
           "  --title TEXT       a heading on every page, cut short with … (and said so)\n"
           "                     where it is wider than the page\n"
           "  --name-line        lines for 姓名, 班级 and 日期 under the heading\n"
           "  --answers          after the students' pages the same pages again as the\n"
           "                     answer key, headed 答案, with each panel's key points\n"
           "                     marked and listed under its caption (.pdf only)\n"
           "  --student-blank    the students' panels show the axes, ticks and grid with\n"
           "                     the caption, no curve, to sketch on (the reference stays)\n"
           "  --radians          the trigonometric captions in π: y = 2sin(2x + π/3)，\n"
           "                     x ∈ [0, 2π], and their facts without degrees\n"
           "  --x-step STEP, --y-step STEP\n"
           "                     the ticks' and the grid's step, a number (0.5) or a\n"
           "                     fraction of π (π/6, pi/12, 2π); a step in π is for an x\n"
           "                     axis in π, a number for a plain one; every second or\n"
           "                     third tick is numbered where the numbers would crowd.\n"
           "                     Also for one picture with --ticks or --grid\n"
           "  --facts            the answer key lists each curve's facts under its panel\n"
           "                     (振幅, 周期, 初相, 对称轴, 离心率 …; with --answers)\n"
           "  --reference PLOT   a thin grey curve on every panel, the students' too: one\n"
           "                     plot with its fields in one word, e.g. --reference 'sin'\n"
           "\n";
    // Ends the previous statement because this section writes to the stream itself. The text
    // before it closes with a blank line, while the text after it starts straight at "Batches", so
    // the spacing between the two sections depends on how this call ends its output.
    printAccessHelp(out);
    out << "Batches: many pictures from one run.\n"
           "  --batch FILE       runs one job for each line of FILE (- for standard input):\n"
           "                     the arguments of one call, -o FILE [--size N] PLOT\n"
           "                     [-- PLOT]..., quoted as a shell quotes them (no\n"
           "                     expansions); blank lines and # comments are skipped.\n"
           "                     Each job starts from a fresh plot state and canvas. A\n"
           "                     failed job is reported as FILE:LINE: message and the\n"
           "                     batch goes on; on a terminal, a batch longer than a second\n"
           "                     shows its progress. FILE is read a line at a time, in\n"
           "                     the same memory however long it is (from a pipe it is\n"
           "                     kept in an unnamed temporary file while its lines are\n"
           "                     checked)\n"
           "\n"
           "Options of one plot, as the main window's check boxes would be set for it:\n"
           "  --overlay          draw into the coordinate system already on the canvas,\n"
           "                     without clearing it or drawing axes; on the first plot\n"
           "                     that is the canvas's initial one, in twips, y down\n"
           "  --no-axes          draw no axes\n"
           "  --option NAME      the option button to select (the first one if not given);\n"
           "                     it does what its click in the dialog does, before the\n"
           "                     fields given are applied: it may fill fields (shown\n"
           "                     after its formula below)\n"
           "\n"
           "The typed function, func, takes a formula in txtExpr as a textbook writes it:\n"
           "numbers as the dialogs read them, + - * / ^ and parentheses, products left out\n"
           "(2x, 3sin(x), 2(x+1), x(x-1)), |x|, sin cos tan cot asin acos atan sinh cosh\n"
           "tanh sqrt cbrt abs exp ln lg log (base 10) log(b, x) floor ceil sign min max,\n"
           "pi or \u03c0, e, comparisons and if(cond, a, b); -x^2 is -(x^2). The textbook's\n"
           "notation reads too: sin x, sin2x, sin\u00b2x, lgx, log\u2082x, 2\u02e3, x sin x, xe^x, 60\u00b0,\n"
           "[x], \u221bx, x^(p/q) with q odd as a real root, y = or f(x) = before it, pieces\n"
           "{x^2, x<0; 2x, x>=0} and a domain x^2, x>=0 or x\u00b2(x\u22650), drawn only there. Its\n"
           "variable is x, y (Option2), t (Option3: x and y separated by ;) or \u03b8, theta or\n"
           "t (Option4, polar, radians), over txtXMin to txtXMax, which may be formulas\n"
           "such as 2\u03c0; txtYMin and txtYMax fix the vertical axis, else it is fitted to\n"
           "the curve. A formula that cannot be read, or that nests more than "
        << MaxNesting << " levels\n"
           "deep, is refused with the place of the fault, an equation with the form it\n"
           "belongs to.\n"
           "\n"
           "Commands (or window names), fields with defaults and spoken names, options:\n";
    // The list comes from the catalogue itself, in its order, so a plot added there shows up here
    // without an edit. plot.dialog is followed below without a null test: each entry has to carry
    // a dialog record, even one with no rules or options.
    for (const PlotKind& plot : plotCatalog()) {
        // Both names are shown because the heading offers either. The window name is also what
        // pressOf puts into a Press, and what findPlot is given when a session's readings are
        // reported.
        out << "  " << plot.command << " (" << plot.window << ")\n";
        // Fields come before options, and each field's typing rules are printed directly below it,
        // which is why the rules are searched inside this loop.
        for (const PlotField& field : plot.fields) {
            // The width of 20 pads only the NAME=TEXT piece, built as one string so that it is
            // padded as a whole: txtA=2 has 6 characters and gets 14 spaces, which lines up the
            // spoken names. A longer piece is not cut; its spoken name then follows without a gap.
            // The width stays set until changed, so it goes back to 0 before the spoken name, or
            // that, the newline and everything later would be padded too.
            out << "      " << qSetFieldWidth(20) << Qt::left
                << QStringLiteral("%1=%2").arg(QLatin1String(field.name), field.defaultText)
                << qSetFieldWidth(0) << field.spoken << '\n';
            // Rules belong to the dialog, not to the field, so the whole list is scanned for each
            // field. A field without a rule adds no line, and one with several gets a note for
            // each.
            for (const TypingRule& rule : plot.dialog->typing) {
                // Compares the characters, since the two names are held in separate records and
                // equal text need not share an address. The match is on the field typed into, not
                // on those the rule fills.
                if (qstrcmp(rule.field, field.name) == 0) {
                    // One pair of brackets spans two lines: the first for a number below 0, the
                    // second for the rest, which by this wording takes in 0. Neither list is
                    // tested for being empty, so an empty one would leave its lead standing alone.
                    out << "          (" << presetWords("below 0 it sets", rule.negative) << ",\n"
                        << "          " << presetWords("else", rule.otherwise) << ")\n";
                }
            }
        }
        // The order matters to the reader: the help above says that the first option is selected
        // when --option is not given.
        for (const OptionRecord& option : plot.dialog->options) {
            // The line is left open here, as the presets may still follow on it.
            out << "      --option " << option.name << "  " << QString::fromUtf8(option.spoken);
            // Without this test an option that fills no fields would end in a dangling ", sets".
            if (!option.presets.empty())
                out << ", " << presetWords("sets", option.presets);
            // Stands outside the test, so that an option without presets ends its line too.
            out << '\n';
        }
    }
    // The leading newline sets this off from the catalogue. The statuses spell out Written,
    // Refused and BadUsage from draw_request.h in prose, so a change there needs one here. The
    // division is whole-number: a limit of 2'500'000 would print as 2. refuseTooMuchWork tells the
    // same limit in ten thousands, so 50'000'000 would read 50 million here and 5000 万 there. The
    // last examples use flags this function's own text does not describe, such as --tactile and
    // --braille.
    out << "\n"
           "FILE is replaced only once the new file is complete: a write that fails (a full\n"
           "disk) leaves the old one as it was and says why. A symbolic link keeps leading\n"
           "to the new file; a named pipe, device or socket is refused, not replaced, and\n"
           "as a --open SESSION too, without waiting on it. A save stopped between naming\n"
           "its new file and putting it in place (a kill) leaves it beside the old one as\n"
           ".quillon-…; the next save of that file takes it away.\n"
           "\n"
           "Exit status: 0 when the picture (and each CSV asked for) is written; 1 when a plot refuses its input\n"
           "(its dialog's message goes to standard error, nothing is written), the file\n"
           "cannot be written, a .wav would hold no curve, the document is more work\n"
           "than one request may take (about "
        << DocumentWorkLimit / 1'000'000 << " million points or segments in all its\n"
           "drawings, each press a thousand; nothing is written), or memory runs out or a\n"
           "thread cannot start (said on standard error); 2 for a usage error. For a\n"
           "batch, 0 when every job wrote its file, 1 when any job failed, 2 when FILE\n"
           "cannot be read as text or one of its lines cannot be split (an unclosed quote,\n"
           "more than "
        << MaxBatchLine << " characters), and then no job runs.\n"
           "\n"
           "Examples:\n"
           "  quillon-plot -o sine.png sin txtA=2 txtEndAngle=720 -- cos --overlay\n"
           "  quillon-plot --size 600 -o ellipse.svg ellipse txtA=5 txtB=3\n"
           "  quillon-plot -o sine.wav sin\n"

           "  quillon-plot -o sine.pdf sin txtA=2\n"
           "  quillon-plot -o parabola.png func txtExpr='x^2-2x+1' txtXMin=-1 txtXMax=3\n"
           "  quillon-plot -o rose.svg func --option Option4 txtExpr='2sin(3t)'\n"
           "  quillon-plot --sheet 3x2 -o sheet.pdf sin txtA=2 // cos -- sin --overlay //\n"
           "      power // exp // circle txtR=3 // ellipse txtA=5 txtB=4\n"
           "  quillon-plot --sheet 2x3 --title 函数的图像 --name-line --answers -o sheet.pdf\n"
           "      sin txtA=2 // cos -- sin --overlay // power // exp // circle // ellipse\n"
           "  quillon-plot --sheet 2x3 --page 16k --radians --x-step π/6 --facts --answers\n"
           "      --reference sin --student-blank -o sheet.pdf sin txtA=2 txtW=2 txtFi=60\n"
           "      // cos txtA=3 // sin txtW=0.5\n"
           "  quillon-plot --ticks -o sine.tex sin txtA=2\n"
           "  quillon-plot --batch jobs.txt    # lines such as: -o 'sine 2.png' sin txtA=2\n"
           "  quillon-plot -o lesson.quillon sin txtA=2 -- cos --overlay\n"
           "  quillon-plot --open lesson.quillon --fit --ticks --scale 4 -o lesson.png\n"
           "  quillon-plot --view=-1,7,-2.5,2.5 --grid -o sine.svg sin txtA=2\n"
           "  quillon-plot --key-points -o meet.png sin -- cos --overlay\n"
           "  quillon-plot --points - --table table.csv sin txtA=2 txtW=2 txtFi=30\n"

           "  quillon-plot --tactile -o sine-touch.pdf sin txtA=2 -- cos --overlay\n"
           "  quillon-plot --braille --cells 32 -o sine.txt sin\n"
           "  quillon-plot --speak --sound-steps --sound-speed 6 -o sine.wav sin\n";
}


} // namespace quillon::cli
