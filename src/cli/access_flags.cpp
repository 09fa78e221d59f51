/*
 * Turns the words for touch, braille and sound into fields of a Request, checks them together, and
 * writes the tactile or braille file. Each setter stores one flag as it is read and judges no more
 * than its own value, since the flags may come in any order. checkAccess then compares the flags
 * with each other and with the output's suffix, and fills request.layout for a tactile graph.
 * writeAccessible relies on that, so it must run after a checkAccess that returned no message.
 */
#include "cli/access_flags.h"

#include "core/access/braille.h"
#include "core/access/tactile.h"
#include "core/sound/graph_sound.h"
#include "core/media/picture_export.h"
#include "core/sound/sound_option_names.h"
#include "core/sound/sound_steps.h"
#include "core/sound/speech.h"

#include <QFileInfo>
#include <QTextStream>

#include <cmath>

namespace quillon::cli {
namespace {

// The value goes unnamed because the table marks this flag as taking none; the parameter is there
// so that every setter has the same signature.
std::optional<QString> setTactile(Request& request, const QString&)
{
    request.tactile = true;
    return std::nullopt;
}

std::optional<QString> setBraille(Request& request, const QString&)
{
    request.braille = true;
    return std::nullopt;
}

// Zero, negative numbers, fractions and words are all refused, and request.cells then keeps what
// it had. Left empty, it lets writeAccessible fall back on DefaultBrailleCells.
std::optional<QString> setCells(Request& request, const QString& value)
{
    bool ok = false;
    const int cells = value.toInt(&ok);
    // The user's text is put in last, so a %1 or %2 typed in it is not taken for a placeholder.
    if (!ok || cells < 1 || cells > MaxBrailleCells)
        return QStringLiteral("--cells takes a whole number of cells from 1 to %1, not '%2'")
            .arg(MaxBrailleCells)
            .arg(value);
    request.cells = cells;
    return std::nullopt;
}

// A sound option that is on or off.
template <bool SoundOptions::*member>
std::optional<QString> setSound(Request& request, const QString&)
{
    // Sets the chosen option and soundAsked together; the latter makes checkAccess insist on a
    // sound file.
    request.sound.*member = request.soundAsked = true;
    return std::nullopt;
}

std::optional<QString> setSpeed(Request& request, const QString& value)
{
    bool ok = false;
    const double seconds = value.toDouble(&ok);
    if (!ok || !(seconds >= FastestSoundSeconds && seconds <= SlowestSoundSeconds))
        return QStringLiteral("--sound-speed takes the seconds across the canvas, %1 to %2, not '%3'")
            .arg(FastestSoundSeconds)
            .arg(SlowestSoundSeconds)
            .arg(value);
    request.sound.secondsAcross = seconds;
    // Recorded even when the speed given equals the default, so the flag still counts as asked
    // for.
    request.soundAsked = request.speedAsked = true;
    return std::nullopt;
}

// Each row holds the word without its dashes, whether a value follows, and the setter. The sound
// rows take key and member from the same SoundOptionNames entry, so a word cannot set another
// word's option; a new entry there needs its own row here.
constexpr RequestFlag Flags[] = {
    {"tactile", false, setTactile},
    {"braille", false, setBraille},
    {"cells", true, setCells},
    {SoundOptionNames[0].key, false, setSound<SoundOptionNames[0].member>},
    {SoundOptionNames[1].key, false, setSound<SoundOptionNames[1].member>},
    {SoundOptionNames[2].key, false, setSound<SoundOptionNames[2].member>},
    {SoundSpeedKey, true, setSpeed},
};

// Lower case lets "GRAPH.SVG" pass as svg. A name without a dot gives an empty suffix, which
// neither --tactile nor --braille accepts.
QString suffixOf(const Request& request)
{
    return QFileInfo(request.output).suffix().toLower();
}

} // namespace

const RequestFlag* findAccessFlag(const QString& word)
{
    return findFlag(Flags, word);
}

// The order matters: the sound and --cells checks come before the early return because they also
// apply to requests that write an ordinary picture. The request is not const because the page
// found is stored in it.
std::optional<QString> checkAccess(Request& request)
{
    const QString suffix = suffixOf(request);
    if (request.soundAsked && !isSoundFile(request.output))
        return QStringLiteral("--speak, --sound-speed, --sound-reference and --sound-steps are for "
                              "a .wav, not '%1'")
            .arg(request.output);
    // Also catches --cells beside --tactile, which would otherwise be silently ignored.
    if (request.cells && !request.braille)
        return QStringLiteral("--cells is for --braille");
    if (!writesAccessible(request))
        return std::nullopt;
    if (request.sheet)
        return QStringLiteral("--tactile and --braille are for one canvas, not a --sheet");
    // writeAccessible looks at tactile first, so without this check a request for both would lose
    // its braille.
    if (request.tactile && request.braille)
        return QStringLiteral("--tactile and --braille write different files; give one");
    // Braille has no page, so this branch returns without touching request.layout.
    if (request.braille) {
        if (request.page)
            return QStringLiteral("--page is for a --sheet or --tactile");
        if (suffix != QLatin1String("txt"))
            return QStringLiteral("--braille writes a .txt, not '%1'").arg(request.output);
        return std::nullopt;
    }
    if (suffix != QLatin1String("svg") && suffix != QLatin1String("pdf"))
        return QStringLiteral("--tactile writes a .svg or .pdf, not '%1'").arg(request.output);
    const QString pageName = request.page.value_or(QLatin1String(DefaultTactilePage));
    request.layout = sheetPage(pageName);
    // Both texts go into a single arg call, so a "%2" inside the page name stays as typed.
    if (!request.layout)
        return QStringLiteral("unknown page '%1'; the pages are %2, each also as NAME-landscape")
            .arg(pageName, sheetPageNames().join(QLatin1Char(' ')));
    return std::nullopt;
}

// Anything not tactile is taken for braille, so callers ask writesAccessible first. The layout is
// dereferenced unchecked: checkAccess has either filled it or refused the request. The result and
// the reason come straight from the exporter.
bool writeAccessible(const Request& request, const Canvas& canvas, const ViewOptions& marks,
                     QString* reason)
{
    if (request.tactile)
        return ExportTactile(canvas, marks, *request.layout, request.output, reason);
    return ExportBrailleView(canvas, request.cells.value_or(DefaultBrailleCells), marks, request.output,
                             reason);
}

// Limits, defaults and names are streamed from the constants, several of which the setters and
// checks use too, so the help follows when one changes. Sizes in millimetres are plain text and
// must be edited by hand.
void printAccessHelp(QTextStream& out)
{
    out << "For the fingers and the ears (one canvas):\n"
           "  --tactile          FILE (.svg or .pdf) is the graph for touch, for swell paper\n"
           "                     or an embosser: on a page (--page, default "
        << DefaultTactilePage
        << "), black only,\n"
           "                     curves 1.5 mm wide, solid, dashed, dotted in turn, the axes\n"
           "                     0.5 mm, ticks at least 6 mm apart, with --key-points a\n"
           "                     symbol for each kind of key point, and braille of standard\n"
           "                     size (dots 1.5 mm, 2.5 mm apart, cells 6 mm, lines 10 mm)\n"
           "                     for the title, the numbers, the axis letters and a key of\n"
           "                     each curve's texture and formula and each symbol's kind,\n"
           "                     under the graph or on the next pages of a PDF; symbols and\n"
           "                     braille 3 mm apart; every SVG shape has a <title>\n"
           "  --braille          FILE (.txt) is the view in 8-dot Unicode braille, each cell\n"
           "                     2 x 4 dots of the picture, overlaid curves solid, dashed,\n"
           "                     dotted in turn, then the canvas's description in braille\n"
           "                     (each curve's pattern; with --key-points its key points and\n"
           "                     period) and a line of what one cell spans in x and y, for\n"
           "                     braille displays and embossers (复制盲文图)\n"
           "  --cells N          the braille view's width in cells, 1 to "
        << MaxBrailleCells << " (default " << DefaultBrailleCells
        << ")\n"
           "                     Braille is translated with liblouis's table "
        << BrailleTable
        << "\n"
           "                     (Chinese current braille, with its digits and signs for\n"
           "                     the formulas)\n"
           "  --speak            a .wav introduces each curve in Mandarin first: function,\n"
           "                     formula and range (espeak-ng, voice "
        << SpeechVoice
        << ") (朗读说明)\n"
           "  --sound-speed S    seconds a curve takes across the canvas, "
        << FastestSoundSeconds << " to " << SlowestSoundSeconds << " (default "
        << DefaultSoundSeconds
        << ")\n"
           "                     (速度)\n"
           "  --sound-reference  a soft steady tone at y = 0 under each curve (参考音)\n"
           "  --sound-steps      discrete notes, one each "
        << NoteSeconds
        << " s on the semitones, instead\n"
           "                     of a glide (分级音)\n"
           "\n";
}

} // namespace quillon::cli
