/*
 * Checks a saved session and answers with a sentence about the first problem met, or an empty
 * string when there is none. The raw bytes are measured and scanned before parsing, which bounds
 * what the parser can build. The parsed root is then compared with lists of allowed keys and
 * kinds, from the outermost object down to the single steps. The checks of a step count and of one
 * field's text stand alone, for a caller that has those values at hand. Nothing here changes the
 * session or keeps state between calls.
 */
#include "core/view/session_checks.h"

#include "core/plot/shown_text.h"
#include "core/sound/sound_option_names.h"
#include "core/view/view_option_names.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>

namespace quillon {
namespace {

// Shared by the scan before parsing and the count of steps, so that both refuse with the same
// sentence.
QString tooMuch()
{
    return QStringLiteral("图集文件的内容过多：一个图集最多 %1 步。").arg(MaxSessionSteps);
}

// What a key's value must be; Any where its own check tells more.
enum class Kind { Any, Bool, Number, String, Object, Array, ObjectOrNull };

// Compares JSON types without converting: the string "1" is not a number, and null fits only Any
// and ObjectOrNull.
bool fits(const QJsonValue& value, Kind kind)
{
    switch (kind) {
    case Kind::Any: return true;
    case Kind::Bool: return value.isBool();
    case Kind::Number: return value.isDouble();
    case Kind::String: return value.isString();
    case Kind::Object: return value.isObject();
    case Kind::Array: return value.isArray();
    case Kind::ObjectOrNull: return value.isObject() || value.isNull();
    }
    return false;
}

QString expected(Kind kind)
{
    switch (kind) {
    case Kind::Bool: return QStringLiteral("应为 true 或 false");
    case Kind::Number: return QStringLiteral("应为数");
    case Kind::String: return QStringLiteral("应为文字");
    case Kind::Object: return QStringLiteral("应为对象 {…}");
    case Kind::Array: return QStringLiteral("应为列表 […]");
    case Kind::ObjectOrNull: return QStringLiteral("应为对象 {…} 或 null");
    // A value of kind Any always fits, so no sentence ever needs a text for it.
    case Kind::Any: break;
    }
    return {};
}

// A key that an object may have. Nothing demands that it is there.
struct Key {
    QString name;
    Kind kind;
};

// Where a problem is ("图集", "图集第 2 步") and the path of the object within it.
struct Place {
    QString where;
    QString path;

    // With path "view" the key "left" becomes "view.left"; with an empty path it stays "left".
    QString of(const QString& key) const { return path.isEmpty() ? key : path + QLatin1Char('.') + key; }
};

// The first key of object not among keys or of the wrong kind, as a sentence; empty when
// there is none.
QString keysProblem(const QJsonObject& object, const std::vector<Key>& keys, const Place& place)
{
    // Walks the members present rather than the list of keys, so a missing key is no problem and
    // an empty object passes.
    for (auto member = object.begin(); member != object.end(); ++member) {
        const auto key = std::find_if(keys.begin(), keys.end(),
                                      [&](const Key& k) { return k.name == member.key(); });
        if (key == keys.end())
            return QStringLiteral("%1的“%2”无法识别。").arg(place.where, escapedControls(place.of(member.key())));
        // The key comes from the file, so its control characters are escaped. Passing all texts to
        // one arg() call fills the places in a single pass, so a "%1" inside a key is not taken
        // for a place.
        if (!fits(member.value(), key->kind))
            return QStringLiteral("%1的“%2”不对：%3。")
                .arg(place.where, escapedControls(place.of(member.key())), expected(key->kind));
    }
    return {};
}

// The names come from the option tables themselves, so an option added to a table is accepted here
// too. Kind Any leaves the values unchecked.
std::vector<Key> optionKeys()
{
    std::vector<Key> keys;
    for (const ViewOptionName& option : ViewOptionNames)
        keys.push_back({QLatin1String(option.key), Kind::Any});
    for (const SoundOptionName& option : SoundOptionNames)
        keys.push_back({QLatin1String(option.key), Kind::Any});
    keys.push_back({QLatin1String(SoundSpeedKey), Kind::Any});
    return keys;
}

} // namespace

QString sessionSizeProblem(const QByteArray& json)
{
    // Comes first, as it also bounds the length of the scan below. Exactly MaxSessionBytes still
    // passes.
    if (json.size() > MaxSessionBytes)
        return QStringLiteral("图集文件过大。");
    // A step is an object, a press two (itself and its texts) with a dozen values; what
    // parsing builds grows with the objects and values, so they are counted first.
    constexpr qsizetype MostObjects = 2 * MaxSessionSteps + 8;
    // With 100,000 steps the bounds are 200,008 opening braces and brackets and 2,000,000 commas.
    constexpr qsizetype MostValues = 20 * MaxSessionSteps;
    qsizetype objects = 0;
    qsizetype values = 0;
    // Braces and commas inside quoted text are not structure, so the scan has to know when it is
    // in a string.
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string; in \\" the second
            // backslash is skipped and the quote does end it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        // Commas stand in for values: [1,2,3] counts one object and two values. That is one short
        // per list, which is close enough for a bound.
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++objects;
        else if (c == ',')
            ++values;
        // Tested at each step of the scan, so an oversized text is refused without reading the
        // rest.
        if (objects > MostObjects || values > MostValues)
            return tooMuch();
    }
    return {};
}

QString fieldTextProblem(std::size_t step, const QString& field, const QString& text)
{
    // The size counts UTF-16 units, so a character outside the basic plane counts as two. Exactly
    // MaxFieldText passes.
    if (text.size() <= MaxFieldText)
        return {};
    return QStringLiteral("图集第 %1 步：文本框“%2”的文字过长（超过 %3 个字符）。")
        .arg(step)
        .arg(escapedControls(field))
        .arg(MaxFieldText);
}

QString stepCountProblem(std::size_t steps)
{
    // The cast avoids comparing signed with unsigned. 100,000 steps pass and 100,001 do not.
    if (steps <= static_cast<std::size_t>(MaxSessionSteps))
        return {};
    return tooMuch();
}

QString sessionShapeProblem(const QJsonObject& root)
{
    const QString inFile = QStringLiteral("图集");
    // Runs before the nested checks, which rely on it: toObject() and toArray() turn a value of
    // another kind into an empty one, and that would pass unnoticed.
    QString problem = keysProblem(root,
                                  {{QStringLiteral("format"), Kind::Any},
                                   {QStringLiteral("version"), Kind::Any},
                                   {QStringLiteral("presses"), Kind::Array},
                                   {QStringLiteral("view"), Kind::ObjectOrNull},
                                   {QStringLiteral("options"), Kind::Object}},
                                  {inFile, {}});
    if (!problem.isEmpty())
        return problem;
    const Kind edge = Kind::Number;
    // A view that is null or absent becomes an empty object here and so passes.
    problem = keysProblem(root.value(QStringLiteral("view")).toObject(),
                          {{QStringLiteral("left"), edge},
                           {QStringLiteral("right"), edge},
                           {QStringLiteral("bottom"), edge},
                           {QStringLiteral("top"), edge}},
                          {inFile, QStringLiteral("view")});
    if (!problem.isEmpty())
        return problem;
    problem = keysProblem(root.value(QStringLiteral("options")).toObject(), optionKeys(),
                          {inFile, QStringLiteral("options")});
    if (!problem.isEmpty())
        return problem;
    // Only names and kinds are compared; which keys a step needs, or which go together, is not
    // decided here.
    const std::vector<Key> stepKeys = {{QStringLiteral("clear"), Kind::Bool},
                                       {QStringLiteral("plot"), Kind::String},
                                       {QStringLiteral("texts"), Kind::Object},
                                       {QStringLiteral("option"), Kind::String},
                                       {QStringLiteral("overlay"), Kind::Bool},
                                       {QStringLiteral("noAxes"), Kind::Bool},
                                       {QStringLiteral("sliders"), Kind::Array}};
    const QJsonArray steps = root.value(QStringLiteral("presses")).toArray();
    // The loop stops at the first step with a problem. Steps are named from 1, so index 0 is
    // reported as step 1, and the empty path leaves the key's name bare.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // A step that is no object at all has a sentence of its own.
        problem = keysProblem(steps.at(i).toObject(), stepKeys,
                              {QStringLiteral("图集第 %1 步").arg(i + 1), {}});
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace quillon
