/*
 * Turns a session into JSON text and back, and moves that text to and from disk. Saving goes from
 * SaveSession through the limits on steps and texts and sessionJson to saveSessionText, which
 * calls saveFile. Loading goes from LoadSession through readSessionFile to readSession, which
 * tests size, syntax, format and version before it reads the steps, the view and the options.
 * Reading stops at the first problem, with a message set, so a caller gets a whole session or
 * none. A step's index in presses ties it to its sliders.
 */
#include "core/view/session_file.h"

#include "core/media/file_kind.h"
#include "core/plot/frame_limits.h"
#include "core/plot/shown_text.h"
#include "core/sound/sound_option_names.h"
#include "core/view/session_sliders.h"
#include "core/view/view_option_names.h"

#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace quillon {
namespace {

// Written by sessionJson and compared exactly by readSession, so changing it makes files already
// saved unreadable.
const QLatin1String FormatName("quillon-session");

} // namespace

QJsonObject pressJson(const std::optional<Press>& press)
{
    // A clear is an object holding only clear: true, the key readPress looks for before the
    // others.
    if (!press)
        return {{QStringLiteral("clear"), true}};
    QJsonObject texts;
    for (const auto& [name, text] : press->texts)
        texts.insert(name, text);
    QJsonObject object{{QStringLiteral("plot"), press->plot},
                       {QStringLiteral("texts"), texts},
                       {QStringLiteral("overlay"), press->options.overlay},
                       {QStringLiteral("noAxes"), press->options.noAxes}};
    // An empty option is left out; readPress reads the missing key back as an empty string.
    if (!press->option.isEmpty())
        object.insert(QStringLiteral("option"), press->option);
    return object;
}

// One step of the file, or nothing with the problem set.
std::optional<std::optional<Press>> readPress(const QJsonValue& value, std::size_t step,
                                              const PressCheck& check, QString* problem)
{
    const QString where = QStringLiteral("图集第 %1 步").arg(step);
    const QJsonObject object = value.toObject();
    if (!value.isObject()) {
        *problem = where + QStringLiteral("的格式不对。");
        return std::nullopt;
    }
    // The kinds of the step's values are checked with the file's shape.
    if (object.value(QStringLiteral("clear")).toBool())
        return std::optional<Press>();
    const QJsonValue plot = object.value(QStringLiteral("plot"));
    if (!plot.isString()) {
        *problem = where + QStringLiteral("的格式不对。");
        return std::nullopt;
    }
    Press press{plot.toString(), {}, object.value(QStringLiteral("option")).toString(),
                {object.value(QStringLiteral("overlay")).toBool(),
                 object.value(QStringLiteral("noAxes")).toBool()}};
    const QJsonObject fields = object.value(QStringLiteral("texts")).toObject();
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        if (!field.value().isString()) {
            *problem = where + QStringLiteral("：文本框“%1”的内容不是文字。")
                                   .arg(escapedControls(field.key()));
            return std::nullopt;
        }
        const QString text = field.value().toString();
        // The same function serves tooLongToRead, so saving and loading hold a field's text to one
        // limit.
        if (QString tooLong = fieldTextProblem(step, field.key(), text); !tooLong.isEmpty()) {
            *problem = tooLong;
            return std::nullopt;
        }
        press.texts[field.key()] = text;
    }
    // check runs last because it takes the whole press, texts included. Its answer is the reason
    // for a refusal, empty when the press is accepted.
    if (const QString wrong = check(press); !wrong.isEmpty()) {
        *problem = where + QStringLiteral("：") + wrong;
        return std::nullopt;
    }
    // The outer optional says whether the step could be read, the inner one whether it is a press.
    // A failure returns std::nullopt, a clear returns a filled outer optional around an empty
    // inner one, and a press fills both.
    return std::optional<Press>(std::move(press));
}

std::optional<WorldFrame> readView(const QJsonValue& value, bool* valid)
{
    *valid = true;
    // A missing or null view is valid and means no frame, so the caller must look at valid as well
    // as at the result.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    double edges[4] = {};
    const char* names[] = {"left", "right", "bottom", "top"};
    for (int i = 0; i < 4; ++i) {
        const QJsonValue edge = object.value(QLatin1String(names[i]));
        // A bad edge only sets valid to false and the loop goes on. A frame is still returned at
        // the end, so it may be used only when valid is true.
        if (!edge.isDouble() || !std::isfinite(edge.toDouble()))
            *valid = false;
        edges[i] = edge.toDouble();
    }
    // The edges must be strictly ordered: left 0 with right 0 is refused, and so is left 5 with
    // right 2.
    if (!value.isObject() || !(edges[0] < edges[1]) || !(edges[2] < edges[3]))
        *valid = false;
    return WorldFrame{edges[0], edges[1], edges[2], edges[3]};
}

namespace {

// The switches of one menu among the options, off where they are left out; false, with
// the problem set, when one is not a switch. kind names the menu's options.
template <typename Options, typename Names>
bool readSwitches(const QJsonObject& options, const Names& names, const QString& kind,
                  Options* into, QString* problem)
{
    // names pairs JSON keys with pointers to members of Options, so an option added to the table
    // is read without a change here. Switches before a bad one are already set when this returns
    // false, so callers drop the result.
    for (const auto& option : names) {
        const QJsonValue value = options.value(QLatin1String(option.key));
        if (!(value.isBool() || value.isUndefined())) {
            *problem = QStringLiteral("图集的%1“%2”不对：应为 true 或 false。")
                           .arg(kind, QLatin1String(option.key));
            return false;
        }
        into->*option.member = value.toBool();
    }
    return true;
}

// The sound options among the options, the defaults where they are left out; nothing,
// with the problem set, when one is not what the 声音 menu or a flag could give.
std::optional<SoundOptions> readSound(const QJsonObject& options, QString* problem)
{
    SoundOptions sound;
    if (!readSwitches(options, SoundOptionNames, QStringLiteral("声音选项"), &sound, problem))
        return std::nullopt;
    const QJsonValue speed = options.value(QLatin1String(SoundSpeedKey));
    if (speed.isUndefined())
        return sound;
    // A missing speed has already kept the default; one that is given may equal either limit.
    if (!(speed.toDouble() >= FastestSoundSeconds && speed.toDouble() <= SlowestSoundSeconds)) {
        *problem = QStringLiteral("图集的声音选项“%1”不对：应为 %2 到 %3 秒。")
                       .arg(QLatin1String(SoundSpeedKey))
                       .arg(FastestSoundSeconds)
                       .arg(SlowestSoundSeconds);
        return std::nullopt;
    }
    sound.secondsAcross = speed.toDouble();
    return sound;
}

// Why the reader would refuse the session for its number of steps or a field's text;
// empty when it would not.
QString tooLongToRead(const Session& session)
{
    QString problem = stepCountProblem(session.presses.size());
    // The test of problem ends this loop once a text is refused, since the break below leaves only
    // the inner one. Index 0 is reported as step 1, as in readPress.
    for (std::size_t i = 0; i < session.presses.size() && problem.isEmpty(); ++i) {
        if (!session.presses[i])
            continue;
        for (const auto& [field, text] : session.presses[i]->texts) {
            problem = fieldTextProblem(i + 1, field, text);
            if (!problem.isEmpty())
                break;
        }
    }
    return problem;
}

} // namespace

Session sessionOf(const PressDocument& document, std::optional<WorldFrame> view,
                  const ViewOptions& options, const SoundOptions& sound)
{
    // sliders stays empty here; a caller with sliders to keep must add them, with step counting
    // the document's entries from 0.
    Session session{{}, view, options, sound};
    for (std::size_t i = 0; i < document.size(); ++i)
        session.presses.push_back(document.entry(i).press);
    return session;
}

QByteArray sessionJson(const Session& session)
{
    QJsonArray presses;
    for (std::size_t i = 0; i < session.presses.size(); ++i) {
        QJsonObject step = pressJson(session.presses[i]);
        // The session holds the sliders of all steps in one list, so each step picks out its own
        // by index. A step with none gets no sliders key, which readSliders takes as an empty
        // list.
        if (const QJsonArray sliders = slidersJson(session.sliders, i); !sliders.isEmpty())
            step.insert(QStringLiteral("sliders"), sliders);
        presses.append(step);
    }
    // View switches, sound switches and the sound speed share this object, so their keys must all
    // differ: a later insert would replace an earlier value.
    QJsonObject options;
    for (const ViewOptionName& option : ViewOptionNames)
        options.insert(QLatin1String(option.key), session.options.*option.member);
    for (const SoundOptionName& option : SoundOptionNames)
        options.insert(QLatin1String(option.key), session.sound.*option.member);
    options.insert(QLatin1String(SoundSpeedKey), session.sound.secondsAcross);
    QJsonObject root{{QStringLiteral("format"), FormatName},
                     {QStringLiteral("version"), SessionVersion},
                     {QStringLiteral("presses"), presses},
                     {QStringLiteral("options"), options}};
    if (const auto& v = session.view) {
        root.insert(QStringLiteral("view"), QJsonObject{{QStringLiteral("left"), v->left},
                                                        {QStringLiteral("right"), v->right},
                                                        {QStringLiteral("bottom"), v->bottom},
                                                        {QStringLiteral("top"), v->top}});
    }
    return QJsonDocument(root).toJson();
}

std::optional<Session> readSession(const QByteArray& json, const PressCheck& check,
                                   QString* problem)
{
    // Refused before it is parsed: what parsing builds grows with the file's objects.
    if (QString tooMuch = sessionSizeProblem(json); !tooMuch.isEmpty()) {
        *problem = tooMuch;
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        *problem = QStringLiteral("图集文件不是有效的 JSON：第 %1 个字符处有误（%2）。")
                       .arg(error.offset + 1)
                       .arg(error.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != FormatName) {
        *problem = QStringLiteral("这不是 Quillon 的图集文件。");
        return std::nullopt;
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    // toInt(-1) gives -1 for a missing version, a string or a fraction, which is below the oldest
    // version. With 1 and 2 allowed, 2 passes, while 3, 1.5 and "2" are refused.
    if (version.toInt(-1) < OldestSessionVersion || version.toInt(-1) > SessionVersion ||
        version.toDouble() != version.toInt(-1)) {
        *problem = QStringLiteral("图集文件的格式版本“%1”无法识别，本程序读取版本 %2。")
                       .arg(escapedControls(version.toVariant().toString()))
                       .arg(SessionVersion);
        return std::nullopt;
    }
    Session session;
    const QJsonValue presses = root.value(QStringLiteral("presses"));
    if (presses.isUndefined()) {
        *problem = QStringLiteral("图集文件缺少步骤列表。");
        return std::nullopt;
    }
    // The shape is tested before the steps are read because toArray, toObject and toString turn a
    // value of the wrong kind into an empty one without an error.
    if (QString shape = sessionShapeProblem(root); !shape.isEmpty()) {
        *problem = shape;
        return std::nullopt;
    }
    const QJsonArray steps = presses.toArray();
    if (QString tooMany = stepCountProblem(static_cast<std::size_t>(steps.size())); !tooMany.isEmpty()) {
        *problem = tooMany;
        return std::nullopt;
    }
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const auto step = static_cast<std::size_t>(i);
        // readPress counts steps from 1 for its messages; readSliders below takes the index from
        // 0, which it also stores in each slider.
        auto press = readPress(steps.at(i), step + 1, check, problem);
        if (!press)
            return std::nullopt;
        const QJsonValue sliders = steps.at(i).toObject().value(QStringLiteral("sliders"));
        // A clear has no fields to put a slider on, so even an empty sliders list is refused.
        if (!*press && !sliders.isUndefined()) {
            *problem = QStringLiteral("图集第 %1 步是清屏，没有滑块。").arg(step + 1);
            return std::nullopt;
        }
        if (*press) {
            // The sliders are tested against the press of their own step, so this must come before
            // the press is moved into the session.
            const auto kept = readSliders(sliders, step, **press, check, problem);
            if (!kept)
                return std::nullopt;
            session.sliders.insert(session.sliders.end(), kept->begin(), kept->end());
        }
        // Clears are pushed too, as empty presses, so that an index in presses equals the step
        // stored in a slider.
        session.presses.push_back(std::move(*press));
    }
    bool viewValid = true;
    session.view = readView(root.value(QStringLiteral("view")), &viewValid);
    if (!viewValid) {
        *problem = QStringLiteral("图集的视图范围不对。");
        return std::nullopt;
    }
    if (const std::optional<QString> why = session.view ? whyFrameUnusable(*session.view) : std::nullopt) {
        *problem = QStringLiteral("图集的") + *why;
        return std::nullopt;
    }
    const QJsonObject options = root.value(QStringLiteral("options")).toObject();
    if (!readSwitches(options, ViewOptionNames, QStringLiteral("视图选项"), &session.options, problem))
        return std::nullopt;
    const std::optional<SoundOptions> sound = readSound(options, problem);
    if (!sound)
        return std::nullopt;
    session.sound = *sound;
    return session;
}

bool SaveSession(const Session& session, const QString& path, QString* reason)
{
    // What is written must read back: the reader's limits hold here.
    if (QString tooLong = tooLongToRead(session); !tooLong.isEmpty()) {
        *reason = tooLong;
        return false;
    }
    // The size of the JSON is known only once it is built, so saveSessionText tests that limit,
    // still before saveFile is called.
    return saveSessionText(sessionJson(session), path, reason);
}

bool saveSessionText(const QByteArray& json, const QString& path, QString* reason)
{
    if (QString tooMuch = sessionSizeProblem(json); !tooMuch.isEmpty()) {
        *reason = tooMuch;
        return false;
    }
    return saveFile(path, reason, [&json](QIODevice& file, QString* why) {
        // write returns the number of bytes taken, or -1 on an error, so comparing with the full
        // size catches a short write as well as a failed one.
        if (file.write(json) == json.size())
            return true;
        *why = file.errorString();
        return false;
    });
}

std::optional<Session> LoadSession(const QString& path, const PressCheck& check,
                                   QString* problem)
{
    const std::optional<QByteArray> json = readSessionFile(path, problem);
    if (!json)
        return std::nullopt;
    return readSession(*json, check, problem);
}

std::optional<QByteArray> readSessionFile(const QString& path, QString* problem)
{
    QFile file;
    QString reason;
    if (!openRegularFile(file, path, &reason)) {
        *problem = QStringLiteral("无法打开图集文件：") + reason;
        return std::nullopt;
    }
    if (file.size() > MaxSessionBytes) {
        *problem = QStringLiteral("图集文件过大。");
        return std::nullopt;
    }
    // One byte more than the limit is asked for, so a file that grew after size() was called shows
    // up as too long. Reading only MaxSessionBytes would cut it short and pass it on as if whole.
    const QByteArray json = file.read(MaxSessionBytes + 1);
    if (json.size() > MaxSessionBytes) {
        *problem = QStringLiteral("图集文件过大。");
        return std::nullopt;
    }
    return json;
}

} // namespace quillon
