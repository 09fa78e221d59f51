#include "catalog/plot_catalog.h"
#include "core/view/session_file.h"

#include <QtTest>

using namespace quillon;

namespace {

bool sameSession(const Session& a, const Session& b)
{
    const auto sameView = [](const std::optional<WorldFrame>& x, const std::optional<WorldFrame>& y) {
        return x.has_value() == y.has_value() &&
               (!x || (x->left == y->left && x->right == y->right && x->bottom == y->bottom &&
                       x->top == y->top));
    };
    return a.presses == b.presses && sameView(a.view, b.view) &&
           a.options.ticks == b.options.ticks && a.options.grid == b.options.grid &&
           a.options.distinct == b.options.distinct && a.sound.speak == b.sound.speak &&
           a.sound.secondsAcross == b.sound.secondsAcross && a.sound.reference == b.sound.reference &&
           a.sound.steps == b.sound.steps;
}

// A valid file's text with these options.
QByteArray withOptions(const QByteArray& options)
{
    return "{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], \"options\": {" +
           options + "}}";
}

// A valid file's text with one step replaced.
QByteArray withStep(const QByteArray& step)
{
    return "{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [{\"plot\": \"frmSin\"}, " +
           step + "]}";
}

} // namespace

class TestSessionFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void invalidFilesAreRefused_data();
    void invalidFilesAreRefused();
};

void TestSessionFile::roundTrip()
{
    Session session;
    session.presses.push_back(Press{QStringLiteral("frmXmn"),
                                    {{QStringLiteral("txtK"), QStringLiteral(" 1/3 \"x\"\\")},
                                     {QStringLiteral("txtMin"), QString()}},
                                    QStringLiteral("Option2"),
                                    {false, true}});
    session.presses.push_back(std::nullopt);
    session.presses.push_back(Press{QStringLiteral("frmSin"), {{QStringLiteral("txtA"), QStringLiteral("２")}}, {}, {true, false}});
    session.view = WorldFrame{-0.1, 1e-300, -3.5, 1e17};
    session.options = {true, false, true};
    session.sound = {true, 7.5, false, true}; // a pace only the command line gives

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.quillon"));
    QString reason;
    QVERIFY2(SaveSession(session, path, &reason), qPrintable(reason));
    QString problem;
    const std::optional<Session> read = LoadSession(path, pressProblem, &problem);
    QVERIFY2(read, qPrintable(problem));
    QVERIFY(sameSession(*read, session));

    // The plots' own frame, options off and the usual sound are the defaults a file may
    // leave out.
    const std::optional<Session> bare = readSession(
        "{\"format\": \"quillon-session\", \"version\": 1, \"presses\": []}", pressProblem, &problem);
    QVERIFY(bare && sameSession(*bare, Session{}));
}

void TestSessionFile::invalidFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("problem");
    QTest::newRow("bad JSON") << QByteArray("{\"format\": ") << QStringLiteral("不是有效的 JSON：第 12 个字符处");
    QTest::newRow("not an object") << QByteArray("[1]") << QStringLiteral("不是 Quillon 的图集文件");
    QTest::newRow("another format") << QByteArray("{\"format\": \"x\", \"version\": 1, \"presses\": []}")
                                    << QStringLiteral("不是 Quillon 的图集文件");
    QTest::newRow("newer version") << QByteArray("{\"format\": \"quillon-session\", \"version\": 2, \"presses\": []}")
                                   << QStringLiteral("格式版本“2”无法识别");
    QTest::newRow("version as text") << QByteArray("{\"format\": \"quillon-session\", \"version\": \"1\", \"presses\": []}")
                                     << QStringLiteral("格式版本“1”无法识别");
    QTest::newRow("no presses") << QByteArray("{\"format\": \"quillon-session\", \"version\": 1}")
                                << QStringLiteral("缺少步骤列表");
    QTest::newRow("unknown plot") << withStep("{\"plot\": \"frmTable\"}") << QStringLiteral("图集第 2 步：未知的函数“frmTable”");
    QTest::newRow("command name") << withStep("{\"plot\": \"sin\"}") << QStringLiteral("图集第 2 步：未知的函数“sin”");
    QTest::newRow("unknown field") << withStep("{\"plot\": \"frmYuan\", \"texts\": {\"txtA\": \"1\"}}")
                                   << QStringLiteral("图集第 2 步：圆没有文本框“txtA”");
    QTest::newRow("unknown option") << withStep("{\"plot\": \"frmXmn\", \"option\": \"Option3\"}")
                                    << QStringLiteral("图集第 2 步：幂函数没有选项“Option3”");
    QTest::newRow("text too long") << withStep("{\"plot\": \"frmYuan\", \"texts\": {\"txtR\": \"" +
                                               QByteArray(MaxFieldText + 1, '1') + "\"}}")
                                   << QStringLiteral("文本框“txtR”的文字过长（超过 32767 个字符）");
    QTest::newRow("number for text") << withStep("{\"plot\": \"frmYuan\", \"texts\": {\"txtR\": 1}}")
                                     << QStringLiteral("文本框“txtR”的内容不是文字");
    QTest::newRow("step not an object") << withStep("\"frmYuan\"") << QStringLiteral("图集第 2 步的格式不对");
    QTest::newRow("empty view") << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], "
                                              "\"view\": {\"left\": 1, \"right\": 1, \"bottom\": 0, \"top\": 1}}")
                                << QStringLiteral("视图范围不对");
    QTest::newRow("view equal in single precision")
        << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], "
                      "\"view\": {\"left\": 3, \"right\": 3.0000000000000004, \"bottom\": -1, \"top\": 1}}")
        << QStringLiteral("图集的视图横轴范围太窄");
    QTest::newRow("view past the single range")
        << QByteArray("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], "
                      "\"view\": {\"left\": -1, \"right\": 1, \"bottom\": -1e39, \"top\": 1e39}}")
        << QStringLiteral("图集的视图超出可以显示的范围");
    QTest::newRow("sound option as text") << withOptions("\"speak\": \"true\"")
                                          << QStringLiteral("图集的声音选项“speak”不对：应为 true 或 false");
    QTest::newRow("pace too fast") << withOptions("\"sound-steps\": true, \"sound-speed\": 0.5")
                                   << QStringLiteral("图集的声音选项“sound-speed”不对：应为 1 到 20 秒");
    QTest::newRow("pace as text") << withOptions("\"sound-speed\": \"3\"")
                                  << QStringLiteral("声音选项“sound-speed”不对");
}

void TestSessionFile::invalidFilesAreRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, problem);
    QString said;
    QVERIFY(!readSession(json, pressProblem, &said));
    QVERIFY2(said.contains(problem), qPrintable(said));
}

QTEST_GUILESS_MAIN(TestSessionFile)
#include "tst_session_file.moc"
