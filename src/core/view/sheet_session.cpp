/*
 * Turns a sheet into JSON text and back, and carries that text to and from a file. Saving tests
 * the step count and the panels' texts in memory first, then builds the JSON and writes it.
 * Loading reads the file's text and takes it through checks in a fixed order: size, parsing,
 * format, version, the root's keys, then the values. The first check that fails puts its sentence
 * in the caller's string and ends the reading, so a half-read sheet is not returned. Writer and
 * reader share the format name, the version and the table of mark names, and must change together.
 */
#include "core/view/sheet_session.h"

#include "core/plot/frame_limits.h"
#include "core/plot/shown_text.h"
#include "core/view/session_checks.h"
#include "core/view/view_option_names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

const QLatin1String SheetFormatName("quillon-sheet");
constexpr int MostGrid = 100; // columns or rows, as quillon-plot takes them

QJsonObject frameJson(const WorldFrame& frame)
{
    return {{QStringLiteral("left"), frame.left},
            {QStringLiteral("right"), frame.right},
            {QStringLiteral("bottom"), frame.bottom},
            {QStringLiteral("top"), frame.top}};
}

// The keys of a sheet session and what each holds.
enum class Holds { Bool, Number, String, Object, Array, Any };

struct SheetKey {
    const char* name;
    Holds holds;
};

// A root key that sheetSessionJson writes must stand here too, or rootProblem refuses the
// program's own files. The format and version take any kind because readSheetSession has tested
// both before it consults this table.
constexpr SheetKey SheetKeys[] = {
    {"format", Holds::Any},       {"version", Holds::Any},    {"columns", Holds::Number},
    {"rows", Holds::Number},      {"page", Holds::String},    {"size", Holds::Number},
    {"title", Holds::String},     {"nameLine", Holds::Bool},  {"answers", Holds::Bool},
    {"studentBlank", Holds::Bool}, {"numbered", Holds::Bool}, {"marks", Holds::Object},
    {"xStep", Holds::String},     {"yStep", Holds::String},   {"radians", Holds::Bool},
    {"facts", Holds::Bool},       {"lineWidth", Holds::Number}, {"reference", Holds::Object},
    {"panels", Holds::Array},
};

bool holds(const QJsonValue& value, Holds kind)
{
    switch (kind) {
    case Holds::Bool: return value.isBool();
    // JSON has one kind of number, so 3 and 2.5 both pass here; wholeNumber later refuses the 2.5
    // where a count is needed.
    case Holds::Number: return value.isDouble();
    case Holds::String: return value.isString();
    case Holds::Object: return value.isObject();
    case Holds::Array: return value.isArray();
    case Holds::Any: return true;
    }
    return false;
}

// The first key of the root that a sheet session has not, or whose value is of the wrong
// kind, as a sentence; empty when there is none.
QString rootProblem(const QJsonObject& root)
{
    // A QJsonObject is walked in the order of its keys, so the problem named is the first by key,
    // not by place in the file. Only members that are present are seen: a missing key passes, and
    // the reader decides on a default or a refusal.
    for (auto member = root.begin(); member != root.end(); ++member) {
        const SheetKey* key = std::find_if(std::begin(SheetKeys), std::end(SheetKeys), [&](const SheetKey& k) {
            return member.key() == QLatin1String(k.name);
        });
        if (key == std::end(SheetKeys))
            return QStringLiteral("作业文件的“%1”无法识别。").arg(escapedControls(member.key()));
        if (!holds(member.value(), key->holds))
            return QStringLiteral("作业文件的“%1”的值不对。").arg(escapedControls(member.key()));
    }
    return {};
}

// A missing key gives no step and leaves valid alone; a text that is no step clears it. The flag
// is only ever cleared here, so calls for both axes can share it: xStep "0" clears it, and a good
// yStep after that does not set it again.
std::optional<TickStep> readStep(const QJsonObject& root, const char* key, bool* valid)
{
    const QJsonValue value = root.value(QLatin1String(key));
    if (value.isUndefined())
        return std::nullopt;
    std::optional<TickStep> step = readTickStep(value.toString());
    *valid = *valid && step.has_value();
    return step;
}

// A whole number from low to high, or nothing.
std::optional<int> wholeNumber(const QJsonValue& value, int low, int high)
{
    // A missing or non-numeric value becomes -1, which lies below the low end of 1 that the
    // callers pass, and so is refused. The range is tested before the cast because converting a
    // double that an int cannot hold is undefined.
    const double number = value.toDouble(-1);
    if (number != std::floor(number) || number < low || number > high)
        return std::nullopt;
    return static_cast<int>(number);
}

QString panelWhere(qsizetype panel)
{
    // Panels are indexed from 0 but told to the user from 1: index 2 is named as 3.
    return QStringLiteral("作业第 %1 题：").arg(panel + 1);
}

// Whether a parsed file is a sheet: read once, whoever parsed it.
bool isSheetDocument(const QJsonDocument& document)
{
    return document.isObject() && document.object().value(QStringLiteral("format")).toString() == SheetFormatName;
}

} // namespace

QByteArray sheetSessionJson(const SheetDocument& sheet)
{
    const SheetOptions& options = sheet.options;
    QJsonObject marks;
    // The marks are written through the table's member pointers, and the reader walks the same
    // table, so an entry added there is both saved and read.
    for (const ViewOptionName& mark : ViewOptionNames)
        marks.insert(QLatin1String(mark.key), options.marks.*mark.member);
    QJsonArray panels;
    for (const SheetPanelPresses& panel : sheet.panels) {
        QJsonArray presses;
        // An empty press is handed on as well, not skipped, so the presses after it keep their
        // places in the list.
        for (const std::optional<Press>& press : panel.presses)
            presses.append(pressJson(press));
        QJsonObject object{{QStringLiteral("presses"), presses}};
        if (panel.view)
            object.insert(QStringLiteral("view"), frameJson(*panel.view));
        panels.append(object);
    }
    QJsonObject root{{QStringLiteral("format"), SheetFormatName},
                     {QStringLiteral("version"), SheetSessionVersion},
                     {QStringLiteral("columns"), sheet.grid.columns},
                     {QStringLiteral("rows"), sheet.grid.rows},
                     {QStringLiteral("page"), sheet.page},
                     {QStringLiteral("size"), sheet.canvasSize},
                     {QStringLiteral("title"), options.title},
                     {QStringLiteral("nameLine"), options.nameLine},
                     {QStringLiteral("answers"), options.answers},
                     {QStringLiteral("studentBlank"), options.studentBlank},
                     {QStringLiteral("numbered"), options.numbered},
                     {QStringLiteral("marks"), marks},
                     {QStringLiteral("radians"), options.choices.radians},
                     {QStringLiteral("facts"), options.choices.facts},
                     {QStringLiteral("lineWidth"), options.linePoints},
                     {QStringLiteral("panels"), panels}};
    // The typed text is saved rather than the value: "π/6" read back is again an exact fraction of
    // π, where 0.5235… would become a plain step that no longer suits an axis in π.
    if (options.marks.steps.x)
        root.insert(QStringLiteral("xStep"), options.marks.steps.x->text);
    if (options.marks.steps.y)
        root.insert(QStringLiteral("yStep"), options.marks.steps.y->text);
    // Without a reference the key is left out, not written as null: rootProblem accepts nothing
    // but an object under it.
    if (sheet.reference)
        root.insert(QStringLiteral("reference"), pressJson(sheet.reference));
    return QJsonDocument(root).toJson();
}

bool isSheetSession(const QByteArray& json)
{
    // Text that does not parse gives a null document, which is no object, so the answer is false.
    return isSheetDocument(QJsonDocument::fromJson(json));
}

// The caller must pass a real string for problem, as it is written without a test for null. Its
// content counts only when nothing is returned.
std::optional<SheetDocument> readSheetSession(const QByteArray& json, const PressCheck& check,
                                              QString* problem)
{
    // Refused before it is parsed: what parsing builds grows with the file's objects.
    if (QString tooMuch = sessionSizeProblem(json); !tooMuch.isEmpty()) {
        *problem = tooMuch;
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Where parsing failed or the root is an array this is just an empty object, so it can be
    // taken before the error is looked at.
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || !isSheetDocument(document)) {
        *problem = QStringLiteral("这不是 Quillon 的作业文件。");
        return std::nullopt;
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    // A missing version, a string such as "1" or a fraction such as 1.5 falls to -1 and is
    // refused. Testing this before the keys means that a file of another version is told as such,
    // not as one with an unknown key.
    if (version.toInt(-1) != SheetSessionVersion || version.toDouble() != SheetSessionVersion) {
        *problem = QStringLiteral("作业文件的格式版本“%1”无法识别，本程序读取版本 %2。")
                       .arg(escapedControls(version.toVariant().toString()))
                       .arg(SheetSessionVersion);
        return std::nullopt;
    }
    // Past this point each root value is either absent or of its listed kind, so the conversions
    // below cannot quietly turn a wrong kind into a default.
    if (QString wrong = rootProblem(root); !wrong.isEmpty()) {
        *problem = wrong;
        return std::nullopt;
    }
    SheetDocument sheet;
    // The grid and the canvas size have no default: when one is absent, wholeNumber gives nothing
    // and the file is refused.
    const std::optional<int> columns = wholeNumber(root.value(QStringLiteral("columns")), 1, MostGrid);
    const std::optional<int> rows = wholeNumber(root.value(QStringLiteral("rows")), 1, MostGrid);
    const std::optional<int> size = wholeNumber(root.value(QStringLiteral("size")), 1, 4096);
    if (!columns || !rows || !size) {
        *problem = QStringLiteral("作业文件的行数、列数或画布大小不对。");
        return std::nullopt;
    }
    sheet.grid = {*columns, *rows};
    sheet.canvasSize = *size;
    sheet.page = root.value(QStringLiteral("page")).toString(QStringLiteral("a4"));
    SheetOptions& options = sheet.options;
    options.title = root.value(QStringLiteral("title")).toString();
    options.nameLine = root.value(QStringLiteral("nameLine")).toBool();
    options.answers = root.value(QStringLiteral("answers")).toBool();
    options.studentBlank = root.value(QStringLiteral("studentBlank")).toBool();
    // Unlike the other switches, this one is on when its key is absent.
    options.numbered = root.value(QStringLiteral("numbered")).toBool(true);
    options.choices.radians = root.value(QStringLiteral("radians")).toBool();
    options.choices.facts = root.value(QStringLiteral("facts")).toBool();
    options.linePoints = root.value(QStringLiteral("lineWidth")).toDouble();
    // A missing line width has become 0, which is within the range.
    if (!(options.linePoints >= 0 && options.linePoints <= 20)) {
        *problem = QStringLiteral("作业文件的线宽不对：应为 0 到 20 磅。");
        return std::nullopt;
    }
    const QJsonObject marks = root.value(QStringLiteral("marks")).toObject();
    for (const ViewOptionName& mark : ViewOptionNames) {
        const QJsonValue value = marks.value(QLatin1String(mark.key));
        // The key table vouches only for marks being an object, so its values are tested here. An
        // absent mark is off, but an explicit null is refused, since null is not undefined.
        if (!value.isBool() && !value.isUndefined()) {
            *problem = QStringLiteral("作业文件的“marks.%1”不对：应为 true 或 false。").arg(QLatin1String(mark.key));
            return std::nullopt;
        }
        options.marks.*mark.member = value.toBool();
    }
    bool stepsValid = true;
    options.marks.steps = {readStep(root, "xStep", &stepsValid), readStep(root, "yStep", &stepsValid)};
    if (!stepsValid) {
        *problem = QStringLiteral("作业文件的刻度间隔不对：应为正数或 π 的分数，如 π/6、0.5。");
        return std::nullopt;
    }
    if (root.contains(QStringLiteral("reference"))) {
        // The result has two levels: the outer one is empty when the press could not be read, with
        // the reason in problem, and the inner one is empty when it was read but holds no press. A
        // panel may keep the second kind; a reference may not.
        auto reference = readPress(root.value(QStringLiteral("reference")), 1, check, problem);
        if (!reference || !*reference) {
            if (reference)
                *problem = QStringLiteral("作业文件的参考曲线不是图形。");
            else
                *problem = QStringLiteral("作业文件的参考曲线：") + *problem;
            return std::nullopt;
        }
        sheet.reference = std::move(*reference);
    }
    const QJsonArray panels = root.value(QStringLiteral("panels")).toArray();
    std::size_t steps = 0;
    for (qsizetype i = 0; i < panels.size(); ++i) {
        // An entry that is not an object becomes an empty one, so the missing list of presses
        // below refuses it.
        const QJsonObject panel = panels.at(i).toObject();
        const QJsonValue presses = panel.value(QStringLiteral("presses"));
        if (!presses.isArray()) {
            *problem = panelWhere(i) + QStringLiteral("缺少步骤列表。");
            return std::nullopt;
        }
        // The count runs on over all panels, so the limit is one for the whole sheet: panels of 3
        // and 4 presses are tested as 3, then 7. It is tested before this panel's presses are
        // read, so a list over the limit costs no reading.
        steps += static_cast<std::size_t>(presses.toArray().size());
        if (QString tooMany = stepCountProblem(steps); !tooMany.isEmpty()) {
            *problem = tooMany;
            return std::nullopt;
        }
        SheetPanelPresses read;
        const QJsonArray list = presses.toArray();
        for (qsizetype step = 0; step < list.size(); ++step) {
            auto press = readPress(list.at(step), static_cast<std::size_t>(step) + 1, check, problem);
            if (!press) {
                *problem = panelWhere(i) + *problem;
                return std::nullopt;
            }
            read.presses.push_back(std::move(*press));
        }
        bool viewValid = true;
        read.view = readView(panel.value(QStringLiteral("view")), &viewValid);
        // The reason a frame is unusable is only tested for being there; the user gets the same
        // sentence as for a view that could not be read.
        const std::optional<QString> unusable = read.view ? whyFrameUnusable(*read.view) : std::nullopt;
        if (!viewValid || unusable) {
            *problem = panelWhere(i) + QStringLiteral("视图范围不对。");
            return std::nullopt;
        }
        sheet.panels.push_back(std::move(read));
    }
    // The layout check takes the whole sheet, so it has to wait until the grid, the page and all
    // panels are filled in.
    if (const std::optional<QString> layout = sheetLayoutProblem(sheet)) {
        *problem = *layout;
        return std::nullopt;
    }
    return sheet;
}

bool SaveSheetSession(const SheetDocument& sheet, const QString& path, QString* reason)
{
    // What is written must read back: no more steps, and no longer texts, than it reads.
    std::size_t steps = 0;
    for (std::size_t i = 0; i < sheet.panels.size(); ++i) {
        const std::vector<std::optional<Press>>& presses = sheet.panels[i].presses;
        steps += presses.size();
        for (std::size_t step = 0; step < presses.size(); ++step) {
            // An empty press has no texts to test, yet it was counted above, as the reader counts
            // it too.
            if (!presses[step])
                continue;
            for (const auto& [field, text] : presses[step]->texts) {
                if (QString tooLong = fieldTextProblem(step + 1, field, text); !tooLong.isEmpty()) {
                    *reason = panelWhere(static_cast<qsizetype>(i)) + tooLong;
                    return false;
                }
            }
        }
    }
    // The file is not touched until the texts and this count have passed, so a refusal here leaves
    // an existing file as it was.
    if (QString tooMany = stepCountProblem(steps); !tooMany.isEmpty()) {
        *reason = tooMany;
        return false;
    }
    // What is written must read back: the reader's size limits hold there.
    return saveSessionText(sheetSessionJson(sheet), path, reason);
}

std::optional<SheetDocument> LoadSheetSession(const QString& path, const PressCheck& check,
                                              QString* problem)
{
    const std::optional<QByteArray> json = readSessionFile(path, problem);
    if (!json)
        return std::nullopt;
    return readSheetSession(*json, check, problem);
}

bool IsSheetSessionFile(const QString& path)
{
    QString ignored;
    const std::optional<QByteArray> json = readSessionFile(path, &ignored);
    // True tells only that the format matches; LoadSheetSession may still refuse the file for its
    // version or its values.
    return json && isSheetSession(*json);
}

} // namespace quillon
