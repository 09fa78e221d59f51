/*
 * Checks that a worksheet document survives its own JSON, and that bad values are refused on
 * reading and on writing. The tests start from the one model in lesson, which sets grid, page,
 * options, reference and two panels. The refusal table replaces or adds a single top-level key in
 * that model's JSON, while the writing test spoils the document itself and expects no file. Plots
 * are judged by onlySine, so the outcome does not depend on a plot catalogue.
 */
#include "core/view/sheet_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillon;

namespace {

// The one dialog these sessions may name.
QString onlySine(const Press& press)
{
    // An empty string means the press is accepted; otherwise the text ends up inside the reader's
    // message, after the panel and step numbers.
    return press.plot == QLatin1String("frmSin") ? QString() : QStringLiteral("没有这个图形。");
}

SheetDocument lesson()
{
    SheetDocument sheet;
    const Press sine{QStringLiteral("frmSin"), {{QStringLiteral("txtA"), QStringLiteral("2")}}, {}, {}};
    // The first panel has no frame of its own; the second has one, and a clear between two sines,
    // so both forms of each optional go through the file.
    sheet.panels = {{{sine}, std::nullopt}, {{sine, std::nullopt, sine}, WorldFrame{-1, 7, -3, 3}}};
    sheet.grid = {2, 1};
    sheet.page = QStringLiteral("16k-landscape");
    // Sets the whole options object, so it has to come before the single fields below or it would
    // undo them.
    sheet.options = handoutOptions(false);
    sheet.options.title = QStringLiteral("练习");
    sheet.options.answers = true;
    sheet.options.choices = {true, true};
    sheet.options.marks.steps.x = readTickStep(QStringLiteral("π/6"));
    sheet.reference = sine;
    return sheet;
}

QJsonObject lessonJson()
{
    return QJsonDocument::fromJson(sheetSessionJson(lesson())).object();
}

} // namespace

class TestSheetSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsBackWhatItWrote();
    void refuses_data();
    void refuses();
    void whatWouldBeRefusedIsNotWritten();
};

// Documents are compared through their JSON: writing what was read must give the same bytes. That
// cannot show a value the writer leaves out, so a few are also looked at directly.
void TestSheetSession::readsBackWhatItWrote()
{
    const QByteArray json = sheetSessionJson(lesson());
    QVERIFY(isSheetSession(json));
    QString problem;
    const std::optional<SheetDocument> read = readSheetSession(json, onlySine, &problem);
    QVERIFY2(read, qPrintable(problem));
    QCOMPARE(sheetSessionJson(*read), json);
    QCOMPARE(read->panels.at(1).presses.size(), std::size_t(3));
    QVERIFY(!read->panels.at(1).presses.at(1)); // the clear between
    // The step keeps the text it was typed as, not just its number, or the axis setting would come
    // back as 0.5235….
    QCOMPARE(read->options.marks.steps.x->text, QStringLiteral("π/6"));
}

void TestSheetSession::refuses_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("problem");
    QTest::newRow("the window's session") << "format" << QJsonValue(QStringLiteral("quillon-session"))
                                          << "这不是 Quillon 的作业文件。";
    // This format counts its versions apart from the window's session, where 2 is accepted.
    QTest::newRow("a later version") << "version" << QJsonValue(2)
                                     << "作业文件的格式版本“2”无法识别，本程序读取版本 1。";
    QTest::newRow("an unknown key") << "colour" << QJsonValue(true) << "作业文件的“colour”无法识别。";
    QTest::newRow("a key of the wrong kind") << "answers" << QJsonValue(1) << "作业文件的“answers”的值不对。";
    QTest::newRow("no columns") << "columns" << QJsonValue(0) << "作业文件的行数、列数或画布大小不对。";
    QTest::newRow("half a row") << "rows" << QJsonValue(1.5) << "作业文件的行数、列数或画布大小不对。";
    QTest::newRow("a step that is none") << "xStep" << QJsonValue(QStringLiteral("半"))
                                         << "作业文件的刻度间隔不对：应为正数或 π 的分数，如 π/6、0.5。";
    QTest::newRow("an unknown paper") << "page" << QJsonValue(QStringLiteral("b4")) << "纸张“b4”无法识别。";
    // 100 is a valid count, unlike 0 above, and fails only because so many columns do not fit the
    // model's page.
    QTest::newRow("too fine a grid") << "columns" << QJsonValue(100) << "放不下";
    QTest::newRow("no panels") << "panels" << QJsonValue(QJsonArray()) << "作业里还没有图形。";
    // The message is built in layers: the panel, then the step, then the words from onlySine.
    QTest::newRow("a plot no dialog has")
        << "panels" << QJsonValue(QJsonArray{QJsonObject{{"presses", QJsonArray{QJsonObject{{"plot", "frmCos"}}}}}})
        << "作业第 1 题：图集第 1 步：没有这个图形。";
    // Left 1 lies beyond right 0. The empty list of steps is no fault here, so the view is what
    // gets reported.
    QTest::newRow("a panel's frame upside down")
        << "panels"
        << QJsonValue(QJsonArray{QJsonObject{{"presses", QJsonArray{}},
                                             {"view", QJsonObject{{"left", 1}, {"right", 0}, {"bottom", 0}, {"top", 1}}}}})
        << "作业第 1 题：视图范围不对。";
    QTest::newRow("too wide a line") << "lineWidth" << QJsonValue(50) << "作业文件的线宽不对：应为 0 到 20 磅。";
    // A clear is a proper step within a panel, but there is no curve in it to refer to.
    QTest::newRow("a clear for the reference") << "reference" << QJsonValue(QJsonObject{{"clear", true}})
                                               << "作业文件的参考曲线不是图形。";
}

void TestSheetSession::refuses()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, problem);
    QJsonObject root = lessonJson();
    // Insert replaces the value if the key exists and adds it otherwise, so one line serves both
    // wrong values and unknown keys.
    root.insert(key, value);
    QString said;
    QVERIFY(!readSheetSession(QJsonDocument(root).toJson(), onlySine, &said));
    QVERIFY2(said.contains(problem), qPrintable(said));
}

void TestSheetSession::whatWouldBeRefusedIsNotWritten()
{
    SheetDocument sheet = lesson();
    // Indexes 1 and 2 count from 0; the message counts from 1 and says panel 2, step 3. That step
    // must be a press and not the clear, since the arrow dereferences an optional.
    sheet.panels.at(1).presses.at(2)->texts[QStringLiteral("txtA")] = QString(MaxFieldText + 1, QLatin1Char('1'));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.quillon"));
    QString reason;
    QVERIFY(!SaveSheetSession(sheet, path, &reason));
    QVERIFY2(reason.startsWith(QStringLiteral("作业第 2 题：图集第 3 步：文本框“txtA”的文字过长")), qPrintable(reason));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestSheetSession)
#include "tst_sheet_session.moc"
