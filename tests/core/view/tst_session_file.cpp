/*
 * Checks that a session survives being written and read back, and that faulty session text is
 * turned away with a message naming the fault. Small builders set one fragment into otherwise
 * valid text, so a table row can carry little more than the fault and the wording it should bring.
 * The refusal table goes straight to readSession in memory, while the round trips pass through
 * SaveSession and LoadSession with a file in a temporary folder. The reading calls are given
 * pressProblem to judge the plots, and sameSession then compares what came back with what was
 * meant.
 */
#include "catalog/plot_catalog.h"
#include "core/view/session_file.h"

#include <QtTest>

using namespace quillon;

namespace {

// Goes field by field with exact equality, doubles included, so a number that loses its last digit
// on the way through the file fails the test. A field added to Session has to be added here too,
// or the round trips pass without looking at it.
bool sameSession(const Session& a, const Session& b)
{
    // Two absent views are equal: once has_value agrees, !x ends the test before either optional
    // is dereferenced.
    const auto sameView = [](const std::optional<WorldFrame>& x, const std::optional<WorldFrame>& y) {
        return x.has_value() == y.has_value() &&
               (!x || (x->left == y->left && x->right == y->right && x->bottom == y->bottom &&
                       x->top == y->top));
    };
    // The four-iterator form of std::equal returns false for lists of different length, so a lost
    // or an extra slider is noticed. Sliders are matched by position, which makes their order part
    // of the session.
    return a.presses == b.presses && sameView(a.view, b.view) &&
           a.options.ticks == b.options.ticks && a.options.grid == b.options.grid &&
           a.options.distinct == b.options.distinct && a.sound.speak == b.sound.speak &&
           a.sound.secondsAcross == b.sound.secondsAcross && a.sound.reference == b.sound.reference &&
           a.sound.steps == b.sound.steps &&
           std::equal(a.sliders.begin(), a.sliders.end(), b.sliders.begin(), b.sliders.end(),
                      [](const SliderSetting& x, const SliderSetting& y) {
                          return x.step == y.step && x.field == y.field && x.range == y.range &&
                                 x.seconds == y.seconds && x.mode == y.mode && x.value == y.value;
                      });
}

// A file of the version written, whose one step is a sine with this slider.
QByteArray withSlider(const QByteArray& slider)
{
    // The sine is step 1 and the fragment its slider 1, which are the numbers the expected
    // messages quote. The fragment goes in unescaped and must be a whole JSON object.
    return "{\"format\": \"quillon-session\", \"version\": 2, \"presses\": [{\"plot\": \"frmSin\", "
           "\"sliders\": [" + slider + "]}]}";
}

// A valid file's text with these options.
QByteArray withOptions(const QByteArray& options)
{
    // The list of steps is empty, so a refusal can come only from the options. The fragment is one
    // or more key and value pairs without the outer braces.
    return "{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], \"options\": {" +
           options + "}}";
}

// A valid file's text with one step replaced.
QByteArray withStep(const QByteArray& step)
{
    // A valid sine comes first, so the fragment is step 2. A message naming 第 2 步 thus shows that
    // the reader counts from 1 and got past the good step.
    return "{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [{\"plot\": \"frmSin\"}, " +
           step + "]}";
}

// A JSON list of count copies of item.
QByteArray listOf(const QByteArray& item, qsizetype count)
{
    // For item "0" and count 3 this gives "[0,0,0]".
    QByteArray list = "[";
    // Room for every item with a comma, and for the two brackets: (1 + 1) * 3 + 2 = 8 bytes in
    // that example, one more than needed because the first item has no comma. The tables ask for
    // up to 20 * MaxSessionSteps + 2 items, so growing step by step is worth avoiding.
    list.reserve((item.size() + 1) * count + 2);
    for (qsizetype i = 0; i < count; ++i)
        list += (i ? "," : "") + item;
    return list + "]";
}

} // namespace

class TestSessionFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    // Qt Test pairs a slot with the one of the same name ending in _data, runs that first to fill
    // the table, then calls the test once per row. Renaming one of a pair without the other leaves
    // the test without its rows.
    void invalidFilesAreRefused_data();
    void invalidFilesAreRefused();
    void whatIsWrittenReadsBack_data();
    void whatIsWrittenReadsBack();
};

// Values are picked to be awkward in JSON: a leading space, quotes and a backslash that need
// escaping, an empty text that must not vanish, and a full-width digit that must come back as
// typed.
void TestSessionFile::roundTrip()
{
    Session session;
    session.presses.push_back(Press{QStringLiteral("frmXmn"),
                                    {{QStringLiteral("txtK"), QStringLiteral(" 1/3 \"x\"\\")},
                                     {QStringLiteral("txtMin"), QString()}},
                                    QStringLiteral("Option2"),
                                    {false, true}});
    // A step without a press is a clear. It takes a place in the list, so the press after it has
    // index 2, and the sliders below refer to it by that number.
    session.presses.push_back(std::nullopt);
    session.presses.push_back(Press{QStringLiteral("frmSin"), {{QStringLiteral("txtA"), QStringLiteral("２")}}, {}, {true, false}});
    // 1e-300 would become 0 in single precision, so the edges have to be written and read as full
    // doubles, although the reader also refuses views that single precision cannot show.
    session.view = WorldFrame{-0.1, 1e-300, -3.5, 1e17};
    session.options = {true, false, true};
    session.sound = {true, 7.5, false, true}; // a pace only the command line gives
    // Sliders on the first and last presses, none on the clear between.
    session.sliders = {{0, QStringLiteral("txtK"), {-2, 2, 0.25}, 20, SweepMode::Once, -1.75},
                       {2, QStringLiteral("txtA"), {-5, 5, 0.1}, 5, SweepMode::BackAndForth, 2},
                       {2, QStringLiteral("txtFi"), {-360, 360, 15}, 1, SweepMode::Down, 45}};

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.quillon"));
    QString reason;
    // QVERIFY2 evaluates its condition before the message, so reason is already filled in when it
    // is printed.
    QVERIFY2(SaveSession(session, path, &reason), qPrintable(reason));
    QString problem;
    const std::optional<Session> read = LoadSession(path, pressProblem, &problem);
    QVERIFY2(read, qPrintable(problem));
    QVERIFY(sameSession(*read, session));

    // The plots' own frame, options off and the usual sound are the defaults a file may
    // leave out.
    const std::optional<Session> bare = readSession(
        "{\"format\": \"quillon-session\", \"version\": 1, \"presses\": []}", pressProblem, &problem);
    // Guards the defaults: if Session{} changes, files that leave these keys out would open
    // differently.
    QVERIFY(bare && sameSession(*bare, Session{}));
}

// Each problem is a piece of the message, looked for with contains, so a row can quote just the
// part that matters. Rows need a single fault, or one that is found before the others, for the
// expected wording to be the one reported.
void TestSessionFile::invalidFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("problem");
    // The text is 11 characters long and stops where a value is due, so the fault is placed at
    // character 12, one past the end.
    QTest::newRow("bad JSON") << QByteArray("{\"format\": ") << QStringLiteral("不是有效的 JSON：第 12 个字符处");
    QTest::newRow("not an object") << QByteArray("[1]") << QStringLiteral("不是 Quillon 的图集文件");
    QTest::newRow("another format") << QByteArray("{\"format\": \"x\", \"version\": 1, \"presses\": []}")
                                    << QStringLiteral("不是 Quillon 的图集文件");
    // Versions 1 and 2 are both read, as the other rows show, so 3 is the first number too new.
    // The message names the newest version known; this row must move on when the format does.
    QTest::newRow("newer version") << QByteArray("{\"format\": \"quillon-session\", \"version\": 3, \"presses\": []}")
                                   << QStringLiteral("格式版本“3”无法识别，本程序读取版本 2");
    // txtR is a field of the circle, as the rows for frmYuan show, so the name exists but not on
    // the sine.
    QTest::newRow("slider on no field") << withSlider("{\"field\": \"txtR\"}")
                                        << QStringLiteral("图集第 1 步的第 1 个滑块不对：没有文本框“txtR”");
    QTest::newRow("slider range backwards") << withSlider("{\"field\": \"txtA\", \"from\": 2, \"to\": 1}")
                                            << QStringLiteral("第 1 个滑块不对：范围应从小到大");
    QTest::newRow("slider step of 0") << withSlider("{\"field\": \"txtA\", \"step\": 0}")
                                      << QStringLiteral("步长大于 0");
    QTest::newRow("slider too slow") << withSlider("{\"field\": \"txtA\", \"seconds\": 21}")
                                     << QStringLiteral("“seconds”应为 1 到 20 的整数");
    QTest::newRow("slider mode") << withSlider("{\"field\": \"txtA\", \"mode\": \"loop\"}")
                                 << QStringLiteral("“mode”应为 back-and-forth、up、down 或 once");
    // No range is given, so 6 is held against the one the reader assumes for this slider, and has
    // to lie outside it.
    QTest::newRow("slider value outside") << withSlider("{\"field\": \"txtA\", \"value\": 6}")
                                          << QStringLiteral("“value”应在范围之内");
    QTest::newRow("slider key") << withSlider("{\"field\": \"txtA\", \"speed\": 1}")
                                << QStringLiteral("第 1 个滑块不对：“speed”无法识别");
    // The list is empty and still refused: on a clear it is the key itself that is wrong.
    QTest::newRow("slider on a clear")
        << QByteArray("{\"format\": \"quillon-session\", \"version\": 2, \"presses\": [{\"clear\": true, \"sliders\": []}]}")
        << QStringLiteral("图集第 1 步是清屏，没有滑块");
    QTest::newRow("version as text") << QByteArray("{\"format\": \"quillon-session\", \"version\": \"1\", \"presses\": []}")
                                     << QStringLiteral("格式版本“1”无法识别");
    QTest::newRow("no presses") << QByteArray("{\"format\": \"quillon-session\", \"version\": 1}")
                                << QStringLiteral("缺少步骤列表");
    QTest::newRow("unknown plot") << withStep("{\"plot\": \"frmTable\"}") << QStringLiteral("图集第 2 步：未知的函数“frmTable”");
    // Files name a plot by its dialog; the short name is no substitute.
    QTest::newRow("command name") << withStep("{\"plot\": \"sin\"}") << QStringLiteral("图集第 2 步：未知的函数“sin”");
    QTest::newRow("unknown field") << withStep("{\"plot\": \"frmYuan\", \"texts\": {\"txtA\": \"1\"}}")
                                   << QStringLiteral("图集第 2 步：圆没有文本框“txtA”");
    QTest::newRow("unknown option") << withStep("{\"plot\": \"frmXmn\", \"option\": \"Option3\"}")
                                    << QStringLiteral("图集第 2 步：幂函数没有选项“Option3”");
    // One character over the limit. A text of exactly MaxFieldText is accepted, as
    // whatIsWrittenReadsBack checks.
    QTest::newRow("text too long") << withStep("{\"plot\": \"frmYuan\", \"texts\": {\"txtR\": \"" +
                                               QByteArray(MaxFieldText + 1, '1') + "\"}}")
                                   << QStringLiteral("文本框“txtR”的文字过长（超过 32767 个字符）");
    QTest::newRow("number for text") << withStep("{\"plot\": \"frmYuan\", \"texts\": {\"txtR\": 1}}")
                                     << QStringLiteral("文本框“txtR”的内容不是文字");
    QTest::newRow("step not an object") << withStep("\"frmYuan\"") << QStringLiteral("图集第 2 步的格式不对");
    QTest::newRow("empty view") << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], "
                                              "\"view\": {\"left\": 1, \"right\": 1, \"bottom\": 0, \"top\": 1}}")
                                << QStringLiteral("视图范围不对");
    // As doubles the edges differ by the last bit, so a plain left < right would let them through.
    // Rounded to float both are 3 and the width is 0.
    QTest::newRow("view equal in single precision")
        << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], "
                      "\"view\": {\"left\": 3, \"right\": 3.0000000000000004, \"bottom\": -1, \"top\": 1}}")
        << QStringLiteral("图集的视图横轴范围太窄");
    // The largest float is about 3.4e38, so 1e39 is a good double but infinite in single
    // precision.
    QTest::newRow("view past the single range")
        << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], "
                      "\"view\": {\"left\": -1, \"right\": 1, \"bottom\": -1e39, \"top\": 1e39}}")
        << QStringLiteral("图集的视图超出可以显示的范围");
    QTest::newRow("sound option as text") << withOptions("\"speak\": \"true\"")
                                          << QStringLiteral("图集的声音选项“speak”不对：应为 true 或 false");
    // The first option is valid and stands before the bad one, so the message has to single out
    // the second key.
    QTest::newRow("pace too fast") << withOptions("\"sound-steps\": true, \"sound-speed\": 0.5")
                                   << QStringLiteral("图集的声音选项“sound-speed”不对：应为 1 到 20 秒");
    QTest::newRow("pace as text") << withOptions("\"sound-speed\": \"3\"")
                                  << QStringLiteral("声音选项“sound-speed”不对");
    QTest::newRow("view option as text") << withOptions("\"ticks\": \"yes\"")
                                         << QStringLiteral("图集的视图选项“ticks”不对：应为 true 或 false");
    // A number is not taken for a truth value, not even 1.
    QTest::newRow("view option as number") << withOptions("\"key-points\": 1")
                                           << QStringLiteral("图集的视图选项“key-points”不对");
    // A misspelt key is refused instead of being ignored, so a setting cannot be lost unnoticed.
    QTest::newRow("unknown option") << withOptions("\"tick\": true")
                                    << QStringLiteral("图集的“options.tick”无法识别");
    QTest::newRow("options as a list")
        << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], \"options\": [1, 2]}")
        << QStringLiteral("图集的“options”不对：应为对象 {…}");
    QTest::newRow("presses as an object")
        << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": {}}")
        << QStringLiteral("图集的“presses”不对：应为列表 […]");
    QTest::newRow("unknown key at the top")
        << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], \"colour\": 1}")
        << QStringLiteral("图集的“colour”无法识别");
    QTest::newRow("view edge as text") << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], "
                                                     "\"view\": {\"left\": \"0\", \"right\": 1, \"bottom\": 0, \"top\": 1}}")
                                       << QStringLiteral("图集的“view.left”不对：应为数");
    QTest::newRow("unknown view key") << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], "
                                                    "\"view\": {\"left\": 0, \"right\": 1, \"bottom\": 0, \"top\": 1, \"z\": 0}}")
                                      << QStringLiteral("图集的“view.z”无法识别");
    QTest::newRow("overlay as text") << withStep("{\"plot\": \"frmSin\", \"overlay\": \"yes\"}")
                                     << QStringLiteral("图集第 2 步的“overlay”不对：应为 true 或 false");
    QTest::newRow("option as number") << withStep("{\"plot\": \"frmXmn\", \"option\": 2}")
                                      << QStringLiteral("图集第 2 步的“option”不对：应为文字");
    QTest::newRow("texts as a list") << withStep("{\"plot\": \"frmYuan\", \"texts\": [\"1\"]}")
                                     << QStringLiteral("图集第 2 步的“texts”不对：应为对象 {…}");
    QTest::newRow("clear as text") << withStep("{\"clear\": \"yes\"}")
                                   << QStringLiteral("图集第 2 步的“clear”不对：应为 true 或 false");
    QTest::newRow("unknown key in a step") << withStep("{\"plot\": \"frmSin\", \"colour\": \"red\"}")
                                           << QStringLiteral("图集第 2 步的“colour”无法识别");
    QTest::newRow("unknown key beside a clear") << withStep("{\"clear\": true, \"then\": 1}")
                                                << QStringLiteral("图集第 2 步的“then”无法识别");
    // Each would take far more memory once parsed than its bytes: refused before that.
    QTest::newRow("more clears than a session holds")
        << "{\"format\": \"quillon-session\", \"version\": 1, \"presses\": " +
               listOf("{\"clear\": true}", MaxSessionSteps + 1) + "}"
        << QStringLiteral("图集文件的内容过多：一个图集最多 100000 步");
    // The key x is itself unknown, yet the message is about the amount: the count has to come
    // before the keys are looked at. With the limit of 100000 steps this is 200008 empty lists.
    QTest::newRow("objects past the steps' share")
        << withStep("{\"plot\": \"frmSin\", \"x\": " + listOf("[]", 2 * MaxSessionSteps + 8) + "}")
        << QStringLiteral("图集文件的内容过多");
    QTest::newRow("values past the steps' share")
        << withStep("{\"plot\": \"frmSin\", \"x\": " + listOf("0", 20 * MaxSessionSteps + 2) + "}")
        << QStringLiteral("图集文件的内容过多");
    // The reverse of the rows above: brackets within a text must not be counted. The text opens
    // with an escaped quote, so a counter that took it for the end of the text would see 200008
    // objects and give the wrong message.
    QTest::newRow("braces in a text are no objects")
        << withStep("{\"plot\": \"frmSin\", \"x\": \"\\\"" + QByteArray(2 * MaxSessionSteps + 8, '{') + "\"}")
        << QStringLiteral("图集第 2 步的“x”无法识别");
    // The text alone fills MaxSessionBytes and the wrapping goes over it. The field is too long as
    // well, but the size of the file is reported first.
    QTest::newRow("more bytes than a session holds")
        << withStep("{\"plot\": \"frmSin\", \"texts\": {\"txtA\": \"" + QByteArray(MaxSessionBytes, '1') + "\"}}")
        << QStringLiteral("图集文件过大");
}

void TestSessionFile::invalidFilesAreRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, problem);
    QString said;
    QVERIFY(!readSession(json, pressProblem, &said));
    QVERIFY2(said.contains(problem), qPrintable(said));
}

// An empty refused means that the session must be written. The rows stand on both sides of each
// limit, so the writer and the reader cannot drift apart by one.
void TestSessionFile::whatIsWrittenReadsBack_data()
{
    QTest::addColumn<qsizetype>("steps");
    QTest::addColumn<qsizetype>("fieldText"); // the length of the last step's txtA
    QTest::addColumn<QString>("refused");     // what the writer says, as the reader would
    QTest::newRow("at the limits") << MaxSessionSteps << MaxFieldText << QString();
    QTest::newRow("a field too long")
        << qsizetype(3) << MaxFieldText + 1 << QStringLiteral("图集第 3 步：文本框“txtA”的文字过长（超过 32767 个字符）");
    QTest::newRow("a step too many") << MaxSessionSteps + 1 << qsizetype(1)
                                     << QStringLiteral("图集文件的内容过多：一个图集最多 100000 步");
}

// The writer refuses what the reader would, and leaves no file; what it writes it reads.
void TestSessionFile::whatIsWrittenReadsBack()
{
    QFETCH(qsizetype, steps);
    QFETCH(qsizetype, fieldText);
    QFETCH(QString, refused);
    Session session;
    // Resizing fills the list with clears, and the sine pushed next becomes the last step. With
    // steps = 3 there are two clears and the sine is step 3, as the expected message says.
    session.presses.resize(static_cast<std::size_t>(steps - 1));
    session.presses.push_back(Press{QStringLiteral("frmSin"), {{QStringLiteral("txtA"), QString(fieldText, QLatin1Char('1'))}}, {}, {}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.quillon"));
    QString reason;
    const bool written = SaveSession(session, path, &reason);
    QCOMPARE(written, refused.isEmpty());
    // The file must exist exactly when the save succeeded, so a refusal may not leave an empty or
    // partial one.
    QCOMPARE(QFileInfo::exists(path), written);
    if (!written) {
        QVERIFY2(reason.contains(refused), qPrintable(reason));
        return;
    }
    QString problem;
    const std::optional<Session> read = LoadSession(path, pressProblem, &problem);
    QVERIFY2(read, qPrintable(problem));
    QVERIFY(sameSession(*read, session));
}

// Runs on a QCoreApplication, so nothing tested here may need a window system or fonts.
QTEST_GUILESS_MAIN(TestSessionFile)
#include "tst_session_file.moc"
