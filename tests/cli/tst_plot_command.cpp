/*
 * Tests the quillon-plot command from its words to the files it writes. Most tests call
 * quillon::cli::run in this process through runPlot; others start the built program, where
 * standard input, exit codes or a missing display matter. Pictures are checked against the library
 * itself: expectedCanvas replays the same presses on one PlotState and Canvas, and both images are
 * compared as RGB32. One test also presses the buttons of the main window to see that its defaults
 * draw the same picture. Files go to temporary folders, and filesIn shows what a run left behind.
 */
#include "app/program_dialogs.h"
#include "catalog/plot_catalog.h"
#include "cli/plot_command.h"
#include "core/plot/canvas.h"
#include "core/plot/messages.h"
#include "core/view/document_view.h"
#include "core/view/session_file.h"
#include "shell/frm_main.h"
#include "support/pdf_pages.h"
#include "support/plot_fixture.h"
#include "support/wav_file.h"

#include <QProcess>
#include <QPushButton>
#include <QAction>
#include <QtTest>

using quillon::Canvas;
using quillon::findPlot;
using quillon::PlotInput;
using quillon::PlotOptions;
using quillon::PlotState;
using quillon::test::MessageLog;

namespace {

// What a run in this process gives back, standing in for an exit code and the two output streams
// of a program.
struct Outcome {
    int status;
    QString out;
    QString err;
};

// Runs the command without a process of its own, so a crash in it ends the test program too.
Outcome runPlot(const QStringList& arguments)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = quillon::cli::run(arguments, outStream, errStream);
    // QTextStream holds text back in a buffer; without the flushes the strings could be copied
    // before the last words reach them.
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

// The words of a command line, with OUT standing for the output file's path.
QStringList words(const QString& line, const QString& out)
{
    // Splitting comes before OUT is replaced, so a path with spaces stays one word. Empty parts
    // are dropped, so an empty line gives an empty list, not a list with one empty word. Quotes
    // mean nothing here.
    QStringList list = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : list)
        word.replace(QLatin1String("OUT"), out);
    return list;
}

// One press of OK as the test expects it to reach the catalog.
struct Press {
    const char* command;
    // First the texts by field name, then the name of the chosen option button; {} gives neither.
    PlotInput input;
    PlotOptions options;
};

// The canvas that the presses draw, one after another on one plot state.
std::unique_ptr<Canvas> expectedCanvas(const std::vector<Press>& presses, int size = 196)
{
    // Null comes back for an unknown command and for a press that the catalog refuses, so a
    // mistake in the expected presses does not pass for an empty picture. 196 is the side of the
    // picture that the command draws when no --size is given.
    auto canvas = std::make_unique<Canvas>(QSize(size, size));
    // One state serves the whole loop because a plot can depend on what the one before it left, as
    // plotStateIsShared shows.
    PlotState state;
    MessageLog messages;
    for (const Press& press : presses) {
        const quillon::PlotKind* kind = findPlot(QString::fromLatin1(press.command));
        if (!kind || !kind->plot(press.input, {state, *canvas, messages, press.options}))
            return nullptr;
    }
    return canvas;
}

// A file that is missing or cannot be read gives a null image.
QImage readBack(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The same conversion as in readBack, since images in different formats do not compare equal.
QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// entryList sorts by name, so callers can compare with a list written in that order. Folders count
// as well as files.
QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
}

// The main window's function buttons, in the catalog's order.
const char* const FunctionButtons[] = {"cmdSin",  "cmdCos",  "cmdTg",      "cmdCtg",
                                       "cdmXmn",  "cmdAx",   "cmdLogx",    "cmdYuan",
                                       "cmdTuoYuan", "cmdShuanQuXian", "cmdPaoWuXian"};

// Hidden windows are passed over, so the result is also null once a dialog has closed; the window
// test uses it both to find a dialog and to wait for its end.
QWidget* topLevelNamed(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

// Lets a test table carry the presses as a column. The macro specialises a Qt template and so has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<Press>)

class TestPlotCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void help_data();
    void help();
    void badUsage_data();
    void badUsage();
    void refusals_data();
    void refusals();
    void drawsWhatTheCatalogDraws_data();
    void drawsWhatTheCatalogDraws();
    void plotStateIsShared();
    void writesSvg();
    void failedWrite();
    void writesTheSineAsSound();
    void defaultsMatchTheWindow_data();
    void defaultsMatchTheWindow();
    void program_data();
    void program();
    void batchRunsEveryJob();
    void batchFromStandardInput();
    void sheetOfSixCaptionedPanels();
    void badInput_data();
    void badInput();
    void viewFitAndScale_data();
    void viewFitAndScale();
    void sessionWrittenAndOpened();
    void sessionsSoundOptions();
    void keyPointsAndTableAsCsv_data();
    void keyPointsAndTableAsCsv();
};

void TestPlotCommand::help_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("--help") << "--help";
    QTest::newRow("-h") << "-h";
    // The help wins over the plot before it, so x.png is not drawn.
    QTest::newRow("after a plot") << "-o x.png sin --help";
}

void TestPlotCommand::help()
{
    QFETCH(QString, line);
    const Outcome outcome = runPlot(words(line, QString()));
    // Help that was asked for is a success: it goes to standard output with nothing on the error
    // stream, whereas usage after a mistake goes to the error stream.
    QCOMPARE(outcome.status, quillon::cli::Written);
    QCOMPARE(outcome.err, QString());
    QVERIFY(outcome.out.startsWith(QLatin1String("Usage: quillon-plot")));
    // Every plot with its fields and their defaults, from the catalog.
    for (const quillon::PlotKind& kind : quillon::plotCatalog()) {
        // The expected text is built from the catalog, so a plot or field added there must show up
        // in the help without a change here.
        QVERIFY2(outcome.out.contains(QStringLiteral("  %1 (%2)\n").arg(kind.command, kind.window)),
                 kind.command);
        for (const quillon::PlotField& field : kind.fields) {
            const QString given = QStringLiteral("%1=%2").arg(field.name, field.defaultText);
            QVERIFY2(outcome.out.contains(given), qPrintable(given));
        }
    }
}

void TestPlotCommand::badUsage_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("complaint");
    // The line has no words at all, and the complaint is about the plot before it is about the
    // output file.
    QTest::newRow("nothing") << "" << "no plot given";
    QTest::newRow("no plot") << "-o OUT.png" << "no plot given";
    QTest::newRow("no output") << "sin" << "no output file given";
    QTest::newRow("output without its value") << "sin -o" << "-o needs a value";
    QTest::newRow("unknown format") << "-o OUT.jpg sin" << "cannot tell the format";
    // OUT becomes a path that ends in "plot", without an extension to tell the format from.
    QTest::newRow("no extension") << "-o OUT sin" << "cannot tell the format";
    QTest::newRow("unknown plot") << "-o OUT.png sine" << "unknown plot 'sine'";
    QTest::newRow("field of another plot") << "-o OUT.png sin txtR=2" << "sin has no field 'txtR'";
    QTest::newRow("word without =") << "-o OUT.png sin 2"
                                    << "expected FIELD=TEXT after sin, not '2'";
    // sin has no option buttons at all, while power in the next row has some but no Option3; the
    // messages differ.
    QTest::newRow("option where there is none") << "-o OUT.png sin --option Option1"
                                                << "sin has no options";
    QTest::newRow("unknown option button") << "-o OUT.png power --option Option3"
                                           << "power has no option 'Option3'";
    QTest::newRow("empty plot before --") << "-o OUT.png -- sin" << "before '--'";
    QTest::newRow("empty plot at the end") << "-o OUT.png sin --" << "after the last '--'";
    QTest::newRow("check box without a plot") << "-o OUT.png sin -- --overlay"
                                              << "after the last '--'";
    // A word that starts with two hyphens is taken as an option even after a plot, not as a
    // malformed field.
    QTest::newRow("unknown option") << "-o OUT.png sin --overlays" << "unknown option --overlays";
    QTest::newRow("flag with a value") << "-o OUT.png sin --no-axes=1"
                                       << "--no-axes takes no value";
    QTest::newRow("size 0") << "--size 0 -o OUT.png sin" << "--size takes a whole number";
    // One more than the largest size, 4096, given in the attached form with an equals sign.
    QTest::newRow("size too large") << "--size=4097 -o OUT.png sin" << "not '4097'";
    QTest::newRow("size not a number") << "--size 2x -o OUT.png sin" << "not '2x'";
    QTest::newRow("view of three") << "--view 0,1,2 -o OUT.png sin" << "--view takes XMIN,XMAX,YMIN,YMAX";
    // XMIN is 1 and XMAX 0; a range that runs backwards is refused and not turned round.
    QTest::newRow("view turned round") << "--view=1,0,0,1 -o OUT.png sin" << "not '1,0,0,1'";
    QTest::newRow("view and fit") << "--view=0,1,0,1 --fit -o OUT.png sin" << "give one";
    QTest::newRow("scale 9") << "--scale 9 -o OUT.png sin" << "--scale takes a whole number from 1 to 8";
    QTest::newRow("scale of vectors") << "--scale 2 -o OUT.svg sin" << "--scale is for .png and .bmp";
    // Both numbers are allowed alone, but 1000 × 5 = 5000 pixels is more than 4096: the limit is
    // on the product.
    QTest::newRow("scale too large") << "--size 1000 --scale 5 -o OUT.png sin" << "at most 4096";
    QTest::newRow("view on a sheet") << "--sheet 1x1 --fit -o OUT.pdf sin" << "not a --sheet";
    QTest::newRow("points of a sheet") << "--sheet 1x1 --points - -o OUT.pdf sin" << "not a --sheet";
    QTest::newRow("points without a file") << "sin --points" << "--points needs a value";
}

void TestPlotCommand::badUsage()
{
    QFETCH(QString, line);
    QFETCH(QString, complaint);
    QTemporaryDir dir;
    const Outcome outcome = runPlot(words(line, dir.filePath(QStringLiteral("plot"))));
    QCOMPARE(outcome.status, quillon::cli::BadUsage);
    QCOMPARE(outcome.out, QString());
    // The complaint comes first and the usage text after it, so the start, the complaint and the
    // usage line are checked one by one.
    QVERIFY2(outcome.err.startsWith(QLatin1String("quillon-plot: ")), qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(complaint), qPrintable(outcome.err));
    QVERIFY(outcome.err.contains(QLatin1String("\nUsage: quillon-plot")));
    // Words are checked before anything is drawn or written, so no output file may be there.
    QCOMPARE(filesIn(dir), QStringList());
}

void TestPlotCommand::refusals_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("start above end") << "-o OUT.png sin txtStartAngle=100 txtEndAngle=0"
                                     << "sin: 起始角度大于终止角度！请检查";
    // The sine is fine, but one refused plot spoils the picture: nothing is written. The message
    // carries the name of the plot that was refused.
    QTest::newRow("in the second plot, after a good one")
        << "-o OUT.png sin -- power txtMin=3 txtMax=-3"
        << QStringLiteral("power: ") + QString::fromUtf8(quillon::messages::MinAboveMax);
    // A logarithm to the base 1 does not exist, as 1 to any power stays 1.
    QTest::newRow("invalid base") << "-o OUT.bmp log txtD=1"
                                  << QStringLiteral("log: ") +
                                         QString::fromUtf8(quillon::messages::InvalidBase);
    QTest::newRow("range too large") << "-o OUT.svg sin txtEndAngle=1e9"
                                     << QStringLiteral("sin: ") +
                                            QString::fromUtf8(quillon::messages::RangeTooLarge);
}

void TestPlotCommand::refusals()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const Outcome outcome = runPlot(words(line, dir.filePath(QStringLiteral("plot"))));
    QCOMPARE(outcome.status, quillon::cli::Refused);
    // The whole error text is compared: a refusal is one line and, unlike bad usage, is not
    // followed by the usage text.
    QCOMPARE(outcome.err, QStringLiteral("quillon-plot: ") + message + QLatin1Char('\n'));
    QCOMPARE(outcome.out, QString());
    QCOMPARE(filesIn(dir), QStringList());
}

// A row holds a command line and the presses that it must amount to. Together the rows go through
// the ways of writing options: before or after the plot, attached or apart, short or long.
void TestPlotCommand::drawsWhatTheCatalogDraws_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::vector<Press>>("presses");
    QTest::addColumn<int>("size");
    // Shortens the rows whose press has field texts but no option button.
    const auto texts = [](std::map<QString, QString> given) { return PlotInput{given, {}}; };
    // The first flag is --overlay and the second --no-axes.
    const PlotOptions overlay{true, false};
    const PlotOptions noAxes{false, true};

    QTest::newRow("sine, then cosine overlaid")
        << "-o OUT.png sin txtA=2 txtEndAngle=720 -- cos --overlay"
        << std::vector<Press>{{"sin", texts({{"txtA", "2"}, {"txtEndAngle", "720"}}), {}},
                              {"cos", {}, overlay}}
        << 196;
    QTest::newRow("check box before the command, output last")
        << "--no-axes circle txtR=5 --output OUT.bmp"
        << std::vector<Press>{{"circle", texts({{"txtR", "5"}}), noAxes}} << 196;
    // The output path is attached to -o, and the plot is named by its window, frmXmn, where other
    // rows say power.
    QTest::newRow("window name and option button")
        << "-oOUT.png frmXmn --option Option2 txtMin=0"
        << std::vector<Press>{{"power", PlotInput{{{"txtMin", "0"}}, "Option2"}, {}}} << 196;
    // Choosing Option2 also sets the range to 0…3, so the expected press must spell out both
    // fields.
    QTest::newRow("option fills the range as its click does")
        << "-o OUT.png power --option Option2"
        << std::vector<Press>{{"power", PlotInput{{{"txtMin", "0"}, {"txtMax", "3"}}, "Option2"}, {}}}
        << 196;
    // txtMax=1 stands before --option and still wins over the 3 that the option fills in; the
    // order of the words does not matter. txtMin keeps the option's 0.
    QTest::newRow("given fields go over the option's")
        << "-o OUT.png power txtMax=1 --option Option2"
        << std::vector<Press>{{"power", PlotInput{{{"txtMin", "0"}, {"txtMax", "1"}}, "Option2"}, {}}}
        << 196;
    QTest::newRow("attached option, both check boxes")
        << "--output=OUT.png ellipse -- hyperbola --option=Option2 --no-axes --overlay"
        << std::vector<Press>{{"ellipse", {}, {}},
                              {"hyperbola", PlotInput{{}, "Option2"}, {true, true}}}
        << 196;
    // Of two texts for one field the later counts, even when it is empty: the field reaches the
    // catalog as an empty text and does not fall back on its default.
    QTest::newRow("empty text, later text wins")
        << "-o OUT.png sin txtA=5 txtA= txtW=2"
        << std::vector<Press>{{"sin", texts({{"txtA", ""}, {"txtW", "2"}}), {}}} << 196;
    QTest::newRow("overlay first: the initial twips") << "-o OUT.png --overlay circle txtR=900"
                                                      << std::vector<Press>{
                                                             {"circle", texts({{"txtR", "900"}}),
                                                              overlay}}
                                                      << 196;
    QTest::newRow("size") << "--size 333 -o OUT.png parabola --option Option2"
                          << std::vector<Press>{{"parabola", PlotInput{{}, "Option2"}, {}}}
                          << 333;
}

void TestPlotCommand::drawsWhatTheCatalogDraws()
{
    QFETCH(QString, line);
    QFETCH(std::vector<Press>, presses);
    QFETCH(int, size);
    QTemporaryDir dir;
    const Outcome outcome = runPlot(words(line, dir.filePath(QStringLiteral("plot"))));
    QVERIFY2(outcome.status == quillon::cli::Written, qPrintable(outcome.err));
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.out, QString());
    // The rows write .png or .bmp, so the file's name is taken from the folder. There must be just
    // one.
    const QStringList files = filesIn(dir);
    QCOMPARE(files.size(), 1);
    const std::unique_ptr<Canvas> expected = expectedCanvas(presses, size);
    // Null would mean that the row's own presses were refused.
    QVERIFY(expected);
    const QImage written = readBack(dir.filePath(files.constFirst()));
    QCOMPARE(written.size(), QSize(size, size));
    QVERIFY(written == rgb(expected->Image()));
}

void TestPlotCommand::plotStateIsShared()
{
    // With both angles 0 the sine's frame comes from the SpanX that the plot before
    // it left, so it differs after a default sine.
    QTemporaryDir dir;
    const QString alone = dir.filePath(QStringLiteral("alone.png"));
    const QString after = dir.filePath(QStringLiteral("after.png"));
    QCOMPARE(runPlot({"-o", alone, "sin", "txtStartAngle=0", "txtEndAngle=0"}).status, 0);
    QCOMPARE(runPlot({"-o", after, "sin", "--", "sin", "txtStartAngle=0", "txtEndAngle=0"}).status,
             0);
    // If the two pictures were alike, the comparisons below could not tell a shared state from a
    // fresh one.
    QVERIFY(readBack(alone) != readBack(after));
    const PlotInput zero{{{"txtStartAngle", "0"}, {"txtEndAngle", "0"}}, {}};
    // The first picture is one press on a new state, the second the same press after a default
    // sine; this ties the difference to the state and to nothing else.
    QVERIFY(readBack(alone) == rgb(expectedCanvas({{"sin", zero, {}}})->Image()));
    QVERIFY(readBack(after) == rgb(expectedCanvas({{"sin", {}, {}}, {"sin", zero, {}}})->Image()));
}

void TestPlotCommand::writesSvg()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.svg"));
    QCOMPARE(runPlot({"--size", "300", "-o", path, "tan", "--", "cot", "--overlay"}).status, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    const std::unique_ptr<Canvas> expected =
        expectedCanvas({{"tan", {}, {}}, {"cot", {}, {true, false}}}, 300);
    // The canvas size becomes the coordinate system of the drawing, so the expected canvas is made
    // with 300 as well.
    QVERIFY(svg.contains("viewBox=\"0 0 300 300\""));
    // One polyline stands for one stroke of the canvas; an axis or a branch of a curve that was
    // lost would change the count.
    QCOMPARE(svg.count("<polyline"), qsizetype(expected->strokes().size()));
}

void TestPlotCommand::failedWrite()
{
    QTemporaryDir dir;
    // The folder "missing" does not exist, so the picture can be drawn but not saved.
    const QString path = dir.filePath(QStringLiteral("missing/plot.png"));
    const Outcome outcome = runPlot({"-o", path, "sin"});
    QCOMPARE(outcome.status, quillon::cli::Refused);
    // The first line is the general message; the second starts with the path in the system's own
    // form and goes on with the reason.
    const QString firstLines = QStringLiteral("quillon-plot: %1\n%2: ")
                                   .arg(QString::fromUtf8(quillon::messages::SaveFailed),
                                        QDir::toNativeSeparators(path));
    QVERIFY2(outcome.err.startsWith(firstLines), qPrintable(outcome.err));
    // The 1 is for the closing newline, so there must be at least one more character: the reason
    // itself.
    QVERIFY(outcome.err.size() > firstLines.size() + 1); // the reason
    QCOMPARE(filesIn(dir), QStringList());
}

void TestPlotCommand::writesTheSineAsSound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sine.wav"));
    QCOMPARE(runPlot({"-o", path, "sin"}).status, 0);
    const quillon::test::WavFile wav = quillon::test::readWav(path);
    QVERIFY2(wav.error.isEmpty(), qPrintable(wav.error));
    // One turn from left to right, evenly in time: about 3 s for the frame's width.
    const double length = wav.seconds();
    QVERIFY(length > 2 && length < 3.2);
    std::vector<double> mono;
    // The sound moves from one channel to the other, so the channels are added to measure pitch
    // without regard to where it is heard.
    for (std::size_t i = 0; i < wav.left.size(); ++i)
        mono.push_back(wav.left[i] + wav.right[i]);
    const quillon::test::Signal sound{mono, double(wav.rate)};
    // Measures the pitch in a window of 30 ms around a share of the whole length; share 0.25 is
    // the sine's peak.
    const auto pitchAt = [&](double share) {
        return sound.pitch(share * length - 0.015, share * length + 0.015);
    };
    // Rising to the peak at a quarter of the turn and falling again, as heights above the
    // axis (below it the noise would blur the count).
    QVERIFY(pitchAt(0.25) > 1.1 * pitchAt(1.0 / 12));
    // At 1/12 and 5/12 of the turn the angles are 30° and 150°, where the sine is 1/2 both times.
    // The pitches there must agree within 2 percent, and both lie clearly below the peak.
    QVERIFY(pitchAt(5.0 / 12) < pitchAt(0.25) / 1.1);
    QVERIFY(std::fabs(pitchAt(1.0 / 12) - pitchAt(5.0 / 12)) < 0.02 * pitchAt(1.0 / 12));
    // From the left to the right.
    const quillon::test::Signal left{wav.left, double(wav.rate)};
    const quillon::test::Signal right{wav.right, double(wav.rate)};
    // In the first tenth of a second the left channel is more than three times as strong as the
    // right, and in the last tenth the other way round.
    QVERIFY(left.rms(0, 0.1) > 3 * right.rms(0, 0.1));
    QVERIFY(right.rms(length - 0.1, length) > 3 * left.rms(length - 0.1, length));
}

void TestPlotCommand::defaultsMatchTheWindow_data()
{
    QTest::addColumn<int>("index");
    // The rows come from the catalog by index, because the test needs the position to find the
    // matching button.
    for (std::size_t i = 0; i < quillon::plotCatalog().size(); ++i)
        QTest::newRow(quillon::plotCatalog()[i].command) << int(i);
}

// Compares two ways to the same picture: the command with no fields given, and OK pressed in a
// dialog whose fields were left alone.
void TestPlotCommand::defaultsMatchTheWindow()
{
    QFETCH(int, index);
    const quillon::PlotKind& kind = quillon::plotCatalog()[std::size_t(index)];
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.png"));
    QCOMPARE(runPlot({"-o", path, QLatin1String(kind.command)}).status, 0);

    // The same press in the program: its button, then OK in the dialog it opens.
    quillon::frmMain main(quillon::programDialogs());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The eleven buttons, then the canvas's entries of the typed function and the relation.
    if (std::size_t(index) < std::size(FunctionButtons)) {
        // Works only while FunctionButtons keeps the catalog's order; a plot put in between would
        // press the wrong button.
        auto* button = main.findChild<QPushButton*>(QLatin1String(FunctionButtons[index]));
        QVERIFY(button);
        button->click();
    } else {
        // Past the buttons, "relation" has its own action and any other command is taken for the
        // typed function. A further plot in the catalog would need its own case here.
        const bool relation = qstrcmp(kind.command, "relation") == 0;
        auto* entry = main.findChild<QAction*>(relation ? QStringLiteral("actRelation") : QStringLiteral("actFunc"));
        QVERIFY(entry);
        entry->trigger();
    }
    // The dialog is looked for as soon as the click returns, so it must open without blocking.
    QWidget* dialog = topLevelNamed(QLatin1String(kind.window));
    QVERIFY(dialog);
    QPushButton* ok = nullptr;
    // The button is found by its label, 确定 (OK).
    for (QPushButton* candidate : dialog->findChildren<QPushButton*>()) {
        if (candidate->text() == QStringLiteral("确定"))
            ok = candidate;
    }
    QVERIFY(ok);
    ok->click();
    // Lets events run until the dialog has gone, so that the canvas is read after the press is
    // finished.
    QTRY_VERIFY(!topLevelNamed(QLatin1String(kind.window)));
    QVERIFY(readBack(path) == rgb(main.canvas().Image()));
}

// "err" is the beginning of the expected error output; an empty text means that there must be
// none.
void TestPlotCommand::program_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    QTest::newRow("writes") << "-o OUT.png sin -- cos --overlay" << 0 << "";
    QTest::newRow("refuses") << "-o OUT.png cot txtStartAngle=1 txtEndAngle=0" << 1
                             << "quillon-plot: cot: 起始角度大于终止角度！请检查\n";
    // The usage text follows this line, so only the start is given.
    QTest::newRow("bad usage") << "-o OUT.png" << 2 << "quillon-plot: no plot given";
}

void TestPlotCommand::program()
{
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(QString, err);
    QTemporaryDir dir;
    // Without any display: the program must not need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, as a platform set for the tests would otherwise be handed down and
    // hide a need for a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM),
                  words(line, dir.filePath(QStringLiteral("plot"))));
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    const QString written = QString::fromUtf8(process.readAllStandardError());
    // Every text starts with the empty one, so startsWith alone would let errors through in the
    // row that expects none.
    QVERIFY2(err.isEmpty() ? written.isEmpty() : written.startsWith(err), qPrintable(written));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(filesIn(dir).size(), status == 0 ? 1 : 0);
    if (status == 0) {
        // One row alone has status 0, so its presses are written here and not in the table;
        // another successful row would need its own.
        const std::unique_ptr<Canvas> expected =
            expectedCanvas({{"sin", {}, {}}, {"cos", {}, {true, false}}});
        QVERIFY(readBack(dir.filePath(QStringLiteral("plot.png"))) == rgb(expected->Image()));
    }
}

void TestPlotCommand::batchRunsEveryJob()
{
    QTemporaryDir dir;
    const QString batch = dir.filePath(QStringLiteral("jobs.txt"));
    QFile file(batch);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("# the sine first\n"
               "-o OUT/first.png sin\n"
               "\n"
               "   # an indented comment\n"
               "-o OUT/refused.png sin txtStartAngle=100 txtEndAngle=0\n"
               "-o 'OUT/with space.png' sin txtStartAngle=0 txtEndAngle=0   # a fresh state\n"
               "-o OUT/bad.png sine\n"
               "-o OUT/missing/x.png sin\n"
               "--size 300 -o \"OUT/last.svg\" tan -- cot --overlay\r\n")
                   .replace("OUT", dir.path().toUtf8()));
    file.close();

    const Outcome outcome = runPlot({"--batch", batch});
    QCOMPARE(outcome.status, quillon::cli::Refused);
    QCOMPARE(outcome.out, QString());
    const QString where = batch + QLatin1Char(':');
    const QStringList lines = outcome.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], where + QStringLiteral("5: sin: 起始角度大于终止角度！请检查"));
    QVERIFY2(lines[1].startsWith(where + QStringLiteral("7: unknown plot 'sine'")), qPrintable(lines[1]));
    QCOMPARE(lines[2], where + QStringLiteral("8: ") + QString::fromUtf8(quillon::messages::SaveFailed));
    QVERIFY(lines[3].startsWith(QDir::toNativeSeparators(dir.filePath(QStringLiteral("missing/x.png")))));

    // The jobs after the failed ones were done, and the failed ones left nothing. The batch file
    // itself is in the list because it lies in the same folder.
    QCOMPARE(filesIn(dir), QStringList({"first.png", "jobs.txt", "last.svg", "with space.png"}));
    QVERIFY(readBack(dir.filePath(QStringLiteral("first.png"))) ==
            rgb(expectedCanvas({{"sin", {}, {}}})->Image()));
    // As a call of its own, not after the sine before it.
    const PlotInput zero{{{"txtStartAngle", "0"}, {"txtEndAngle", "0"}}, {}};
    QVERIFY(readBack(dir.filePath(QStringLiteral("with space.png"))) ==
            rgb(expectedCanvas({{"sin", zero, {}}})->Image()));
    QFile svg(dir.filePath(QStringLiteral("last.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains("viewBox=\"0 0 300 300\""));
}

void TestPlotCommand::batchFromStandardInput()
{
    QTemporaryDir dir;
    QProcess process;
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM), {"--batch", "-"});
    // Writing has to wait until the process runs.
    QVERIFY(process.waitForStarted());
    process.write(QStringLiteral("-o %1 sin\n-o %2 cos --bad\n")
                      .arg(dir.filePath(QStringLiteral("a.png")), dir.filePath(QStringLiteral("b.png")))
                      .toUtf8());
    // Closing the channel is the end of the input; without it the program could go on waiting for
    // more lines and the test would run out of time.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    // The complaint is the whole error output: standard input is named in brackets in place of a
    // file, with the number of the line.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("(standard input):2: unknown option --bad\n"));
    // The first job was done although the second was wrong.
    QCOMPARE(filesIn(dir), QStringList({"a.png"}));
}

void TestPlotCommand::sheetOfSixCaptionedPanels()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    // Three by two gives six panels, parted by //. The second one holds two plots, cos and an
    // overlaid sin, so it has two captions.
    const Outcome outcome =
        runPlot(words("--sheet 3x2 -o OUT sin txtA=2 txtW=2 txtFi=30 // cos -- sin --overlay // "
                      "power // exp // circle // ellipse txtA=5 txtB=4",
                      path));
    QVERIFY2(outcome.status == quillon::cli::Written, qPrintable(outcome.err));
    const quillon::test::PdfInfo info = quillon::test::pdfInfo(path);
    QCOMPARE(info.pages, 1);
    // A4 upright in points: 210 mm is about 595 and 297 mm about 842. No --page is given, so this
    // is the default.
    QCOMPARE(info.pageSize.toSize(), QSize(595, 842));
    // The captions are text in the PDF, one line for each plot.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString captions = QString::fromUtf8(text.readAllStandardOutput());
    // The last two belong to the one panel with two plots. The first shows how the fields are
    // written out: A = 2, W = 2 and Fi = 30 give 2sin(2x + 30°).
    for (const QString& caption : {QStringLiteral("y = 2sin(2x + 30°)，0° ≤ x ≤ 360°"),
                                   QStringLiteral("y = cos(x)，0° ≤ x ≤ 360°"),
                                   QStringLiteral("y = sin(x)，0° ≤ x ≤ 360°")})
        QVERIFY2(captions.contains(caption), qPrintable(captions));
}

void TestPlotCommand::badInput_data()
{
    // IN stands for a file the row prepares, OUT for the output folder.
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("complaint");
    // Rows that need no file still get an empty one, so that the folder's contents can be checked
    // in the same way.
    const QByteArray none;
    QTest::newRow("missing batch") << none << "--batch OUT/none.txt" << 2 << "No such file";
    QTest::newRow("batch is a folder") << none << "--batch OUT" << 2 << "is a folder";
    // The length is given because the text holds a zero byte, at which QByteArray would otherwise
    // stop.
    QTest::newRow("binary batch") << QByteArray("-o a.png sin\0\x01\x02", 16) << "--batch IN" << 2
                                  << "is not a text file";
    QTest::newRow("line of a megabyte")
        << QByteArray("-o OUT/a.png sin\n-o OUT/b.png sin txtA=") + QByteArray(1 << 20, '1')
        << "--batch IN" << 2 << "IN:2: the line is longer than";
    // In the second line the hyphen, the o and the space take columns 1 to 3, so the quote is at
    // 4. The job before it is not run either.
    QTest::newRow("unclosed quote, nothing runs")
        << QByteArray("-o OUT/a.png sin\n-o 'OUT/b.png sin\n") << "--batch IN" << 2
        << "IN:2: the quote ' at column 4 is not closed";
    QTest::newRow("batch with a plot") << none << "--batch IN sin" << 2 << "no other arguments";
    QTest::newRow("sheet of 0x3") << none << "--sheet 0x3 -o OUT/s.pdf sin" << 2 << "not '0x3'";
    QTest::newRow("sheet of 1000x1000") << none << "--sheet 1000x1000 -o OUT/s.pdf sin" << 2
                                        << "not '1000x1000'";
    QTest::newRow("sheet too fine for its page") << none << "--sheet 8x8 --page a5 -o OUT/s.pdf sin"
                                                 << 2 << "do not fit on the page";
    QTest::newRow("unknown page") << none << "--sheet 2x2 --page b4 -o OUT/s.pdf sin" << 2
                                  << "unknown page 'b4'";
    QTest::newRow("page without a sheet") << none << "--page a4 -o OUT/s.pdf sin" << 2
                                          << "--page is for a --sheet";
    QTest::newRow("panels without a sheet") << none << "-o OUT/s.pdf sin // cos" << 2
                                            << "separates the panels of a --sheet";
    QTest::newRow("empty panel") << none << "--sheet 2x1 -o OUT/s.pdf sin // // cos" << 2
                                 << "expected a plot command before '//'";
    QTest::newRow("sheet as SVG") << none << "--sheet 2x1 -o OUT/s.svg sin" << 2
                                  << "a sheet is written as .pdf or .png";
    // Eight rows on a page leave low panels, and the two plots of panel 2 need two captions.
    QTest::newRow("sheet panel squeezed by its captions")
        << none << "--sheet 1x8 --page a3 -o OUT/s.pdf sin // ellipse -- ellipse --overlay txtA=3"
        << 2 << "panel 2 does not fit";
    QTest::newRow("PNG sheet overflows") << none << "--sheet 1x1 -o OUT/s.png sin // cos" << 2
                                         << "a PNG has one";
    // The command line is right and the failure comes with the writing, so the status is 1 and not
    // 2.
    QTest::newRow("PDF in a missing folder") << none << "-o OUT/missing/a.pdf sin" << 1
                                             << "No such file or directory";
    QTest::newRow("sheet in a missing folder") << none << "--sheet 1x1 -o OUT/missing/a.pdf sin"
                                               << 1 << "No such file or directory";
    // The path lies outside the temporary folder, in /proc, where no file can be created.
    QTest::newRow("folder that cannot be written") << none << "-o /proc/quillon.pdf sin" << 1
                                                   << QString::fromUtf8(quillon::messages::SaveFailed);
}

void TestPlotCommand::badInput()
{
    QFETCH(QByteArray, in);
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(QString, complaint);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.txt"));
    // The batch's own text can name the output folder too, so OUT is replaced in the bytes before
    // they are written.
    in.replace("OUT", dir.path().toUtf8());
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(in) == in.size());
    file.close();
    // IN stands alone: the temporary folder's own name may hold those letters.
    QStringList arguments = words(line, dir.path());
    for (QString& word : arguments) {
        if (word == QLatin1String("IN"))
            word = input;
    }
    const Outcome outcome = runPlot(arguments);
    QCOMPARE(outcome.status, status);
    // A complaint that holds IN expects the full path of the prepared file, as the messages name
    // it.
    QVERIFY2(outcome.err.contains(complaint.replace(QLatin1String("IN"), input)), qPrintable(outcome.err));
    // Only the prepared file may remain, in the rows of status 1 as in those of status 2.
    QCOMPARE(filesIn(dir), QStringList({"in.txt"}));
}

void TestPlotCommand::viewFitAndScale_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("scale");
    // Empty when the row asks for no fixed view; the test then leaves the frame alone or fits it,
    // as the line says.
    QTest::addColumn<QVector<double>>("view");
    QTest::newRow("view") << "--view=-0.5,3.5,-2.5,1 -o OUT sin txtA=2" << 1
                          << QVector<double>{-0.5, 3.5, -2.5, 1};
    QTest::newRow("fit") << "--fit -o OUT power txtK=2 txtMin=-2 txtMax=2" << 1 << QVector<double>{};
    QTest::newRow("scale 3") << "--scale=3 -o OUT sin txtA=2" << 3 << QVector<double>{};
}

// The picture in the view asked for is the plot's own lines drawn in that frame; the
// fitted frame is the one 适合范围 finds; a scaled picture is the same drawing, larger
// and smooth.
void TestPlotCommand::viewFitAndScale()
{
    QFETCH(QString, line);
    QFETCH(int, scale);
    QFETCH(QVector<double>, view);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("plot.png"));
    const Outcome outcome = runPlot(words(line, out));
    QCOMPARE(outcome.status, quillon::cli::Written);
    const QImage written = readBack(out);
    // The scale multiplies the pixels: 196 × 3 = 588 on a side for the last row.
    QCOMPARE(written.size(), QSize(196, 196) * scale);

    const QStringList plot = words(line, out).mid(3); // after the option, -o and OUT
    const quillon::PlotKind* kind = findPlot(plot.front());
    // This is the library's own Press, which names a window and its texts, and not the struct of
    // the same name above.
    quillon::Press press{QLatin1String(kind->window), {}, {}, {}};
    // The name is what stands before the first equals sign and the text is all that follows it.
    for (const QString& field : plot.mid(1))
        press.texts[field.section(QLatin1Char('='), 0, 0)] = field.section(QLatin1Char('='), 1);
    Canvas expected(QSize(196, 196));
    PlotState state;
    MessageLog messages;
    if (!view.isEmpty()) {
        expected.setViewFrame(quillon::WorldFrame{view[0], view[1], view[2], view[3]});
    } else if (line.startsWith(QLatin1String("--fit"))) {
        // The fit needs a whole document, here one made of the single press, and the canvas size,
        // as the frame depends on both.
        const auto frame = quillon::fittedFrame(
            *quillon::documentOf({press}, quillon::runPress, QSize(196, 196), messages),
            quillon::runPress, QSize(196, 196));
        QVERIFY(frame);
        // y = x² over −2…2 shows to its ends, not only where |x| < 1.87.
        QVERIFY(frame->top >= 4 && frame->left <= -2 && frame->right >= 2);
        expected.setViewFrame(frame);
    }
    // The view frame must be set before the press runs, for the plot is drawn into the frame it
    // finds.
    quillon::runPress(press, {state, expected, messages, {}});
    if (scale == 1) {
        QCOMPARE(written, rgb(expected.Image()));
        return;
    }
    // Anti-aliased: shades between the ink and the paper.
    QSet<QRgb> colours;
    for (int y = 0; y < written.height(); ++y) {
        for (int x = 0; x < written.width(); ++x)
            colours.insert(written.pixel(x, y));
    }
    QVERIFY(colours.size() > 10);
    // At the canvas's size again it is the picture of the same lines.
    const QImage small = written.scaled(QSize(196, 196), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Counts the dark pixels of the plain picture that have no ink near them in the scaled one
    // after it is shrunk back.
    int far = 0;
    const QImage reference = rgb(expected.Image());
    for (int y = 0; y < 196; ++y) {
        for (int x = 0; x < 196; ++x) {
            // Below 128 is dark ink in the plain picture. In the shrunk one 250 is enough, since
            // smoothing spreads a thin line into pale greys.
            const bool inked = qGray(reference.pixel(x, y)) < 128;
            // The pixel itself or one of its four neighbours will do, as shrinking may move a line
            // by a pixel. The tests on x and y keep the neighbours inside the image, whose last
            // index is 195.
            const bool near = qGray(small.pixel(x, y)) < 250 ||
                              (x > 0 && qGray(small.pixel(x - 1, y)) < 250) ||
                              (x < 195 && qGray(small.pixel(x + 1, y)) < 250) ||
                              (y > 0 && qGray(small.pixel(x, y - 1)) < 250) ||
                              (y < 195 && qGray(small.pixel(x, y + 1)) < 250);
            far += inked && !near;
        }
    }
    QCOMPARE(far, 0);
}

// A session written from the command line opens to the same picture, then takes more
// plots; a refused press in it says so and the rest still draws.
void TestPlotCommand::sessionWrittenAndOpened()
{
    QTemporaryDir dir;
    const QString session = dir.filePath(QStringLiteral("two.quillon"));
    // The extension .quillon makes the output a session and not a picture.
    QCOMPARE(runPlot(words(QStringLiteral("-o OUT sin txtA=2 -- cos --overlay"), session)).status,
             quillon::cli::Written);
    const QString opened = dir.filePath(QStringLiteral("opened.png"));
    QCOMPARE(runPlot({QStringLiteral("--open"), session, QStringLiteral("-o"), opened}).status,
             quillon::cli::Written);
    const auto both = expectedCanvas({{"sin", {{{QStringLiteral("txtA"), QStringLiteral("2")}}, {}}, {}},
                                      {"cos", {}, {true, false}}});
    QCOMPARE(readBack(opened), rgb(both->Image()));

    const QString more = dir.filePath(QStringLiteral("more.png"));
    // A plot given after --open is added behind the session's own presses and shares their state,
    // so the circle is laid over the two curves.
    QCOMPARE(runPlot({QStringLiteral("--open"), session, QStringLiteral("-o"), more,
                      QStringLiteral("circle"), QStringLiteral("--overlay")})
                 .status,
             quillon::cli::Written);
    const auto three = expectedCanvas({{"sin", {{{QStringLiteral("txtA"), QStringLiteral("2")}}, {}}, {}},
                                       {"cos", {}, {true, false}},
                                       {"circle", {}, {true, false}}});
    QCOMPARE(readBack(more), rgb(three->Image()));

    QFile file(session);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray json = file.readAll();
    // Changes the sine's text into a start angle of 9 and an end angle of 1, which the plot
    // refuses. The search text must match the way the file is written, blanks included, or nothing
    // is replaced.
    json.replace("\"txtA\": \"2\"", "\"txtStartAngle\": \"9\", \"txtEndAngle\": \"1\"");
    // After readAll the position is at the end; resize(0) empties the file and brings the position
    // back to the start.
    QVERIFY(file.resize(0) && file.write(json) == json.size());
    file.close();
    const Outcome refused = runPlot({QStringLiteral("--open"), session, QStringLiteral("-o"), opened});
    // A refused press inside a session does not fail the run: the cosine is still drawn, and the
    // refusal is reported with the session's path.
    QCOMPARE(refused.status, quillon::cli::Written);
    QVERIFY2(refused.err.contains(session + QStringLiteral(": ")), qPrintable(refused.err));

    // An unknown plot is another matter: the session cannot be read at all, so the run is refused.
    json.replace("frmCos", "frmTable");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(json) == json.size());
    file.close();
    const Outcome invalid = runPlot({QStringLiteral("--open"), session, QStringLiteral("-o"), more});
    QCOMPARE(invalid.status, quillon::cli::Refused);
    QVERIFY2(invalid.err.contains(QStringLiteral("未知的函数“frmTable”")), qPrintable(invalid.err));
}

// A session's sound options are the sound's when it is opened, its flags added to the
// command line's, --sound-speed over its pace; and they are kept when it is written again.
void TestPlotCommand::sessionsSoundOptions()
{
    QTemporaryDir dir;
    const QString session = dir.filePath(QStringLiteral("paced.quillon"));
    QFile file(session);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A session with the least it needs: one sine without texts, and two sound options.
    file.write("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [{\"plot\": \"frmSin\"}], "
               "\"options\": {\"sound-steps\": true, \"sound-speed\": 1}}");
    file.close();
    // Gives the bytes of the sound that the arguments produce. Empty bytes mean that the run or
    // the reading failed, so the first result is checked for that. One path serves all calls, each
    // writing over the last.
    const auto bytesOf = [&](const QStringList& arguments) {
        const QString path = dir.filePath(QStringLiteral("sound.wav"));
        if (runPlot(QStringList{QStringLiteral("-o"), path} + arguments).status != quillon::cli::Written)
            return QByteArray();
        QFile wav(path);
        return wav.open(QIODevice::ReadOnly) ? wav.readAll() : QByteArray();
    };
    const QStringList opened{QStringLiteral("--open"), session};
    const QStringList given{QStringLiteral("--sound-steps"), QStringLiteral("sin")};
    const QByteArray fast = bytesOf(opened);
    QVERIFY(!fast.isEmpty());
    // Whole files are compared byte for byte, so equal settings must give exactly equal sound.
    QCOMPARE(fast, bytesOf(given + QStringList{QStringLiteral("--sound-speed"), QStringLiteral("1")}));
    // The pace 2 from the command line takes the place of the session's 1, while the session's
    // steps stay on.
    QCOMPARE(bytesOf(opened + QStringList{QStringLiteral("--sound-speed"), QStringLiteral("2")}),
             bytesOf(given + QStringList{QStringLiteral("--sound-speed"), QStringLiteral("2")}));
    // A flag on the command line comes on top of the session's options: steps and pace 1 are kept
    // and the reference is added.
    QCOMPARE(bytesOf(opened + QStringList{QStringLiteral("--sound-reference")}),
             bytesOf(given + QStringList{QStringLiteral("--sound-speed"), QStringLiteral("1"),
                                         QStringLiteral("--sound-reference")}));

    const QString copy = dir.filePath(QStringLiteral("copy.quillon"));
    // Opened and written again without a change, the session must still hold its sound options.
    QCOMPARE(runPlot(opened + QStringList{QStringLiteral("-o"), copy}).status, quillon::cli::Written);
    QString problem;
    const std::optional<quillon::Session> kept = quillon::LoadSession(copy, quillon::pressProblem, &problem);
    QVERIFY2(kept, qPrintable(problem));
    // The file's "sound-speed" is read into secondsAcross. speak was not in the file and must stay
    // off.
    QVERIFY(kept->sound.steps && !kept->sound.speak && kept->sound.secondsAcross == 1);
}

void TestPlotCommand::keyPointsAndTableAsCsv_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("out");       // standard output
    QTest::addColumn<QString>("csvFile");   // OUT.csv, when the line writes it
    QTest::addColumn<bool>("picture");      // OUT.png
    // The first peak is where 2x + 30° = 90°, so x = 30° = π/6. The next points follow at quarters
    // of the period π, that is π/4 apart: 5π/12, 2π/3, 11π/12 and 7π/6.
    QTest::newRow("table of y = 2sin(2x + 30°) to standard output")
        << "sin txtA=2 txtW=2 txtFi=30 --table -"
        << "x,y,exact\n0.523598775598298,2,\"(π/6, 2)\"\n1.30899693899575,0,\"(5π/12, 0)\"\n"
           "2.09439510239319,-2,\"(2π/3, −2)\"\n2.87979326579064,0,\"(11π/12, 0)\"\n"
           "3.66519142918809,2,\"(7π/6, 2)\"\n"
        << "" << false;
    // With half axes 5 and 4 the foci lie at √(25 − 16) = 3 from the centre. The rows are ordered
    // by x and then by y, so the vertex (0, −4) comes before the centre.
    QTest::newRow("key points of an ellipse, a file beside the picture")
        << "ellipse --points OUT.csv -o OUT.png" << ""
        << "graph,kind,x,y,exact\n1,vertex,-5,0,\"(−5, 0)\"\n1,focus,-3,0,\"(−3, 0)\"\n"
           "1,vertex,0,-4,\"(0, −4)\"\n1,centre,0,0,\"(0, 0)\"\n1,vertex,0,4,\"(0, 4)\"\n"
           "1,focus,3,0,\"(3, 0)\"\n1,vertex,5,0,\"(5, 0)\"\n"
        << true;
    // The asymptote x = 0 has no y, so that column is empty. The base is 2: log₂ 10 ≈ 3.322 and
    // log₂ 0.15 ≈ −2.737, which have no exact form and carry the sign ≈.
    QTest::newRow("lines have one coordinate") << "log --points -"
        << "graph,kind,x,y,exact\n1,asymptote,0,,x = 0\n1,minimum,0.15,-2.73696559416621,\"(0.15, ≈ −2.737)\"\n"
           "1,zero,1,0,\"(1, 0)\"\n1,maximum,10,3.32192809488736,\"(10, ≈ 3.322)\"\n" << "" << false;
    // One place can give two rows: (0, −1) is both the minimum and the y-intercept. At the right
    // end 3² − 1 = 8 is the maximum.
    QTest::newRow("a typed function's points, found on its formula") << "func txtExpr=x^2-1 --points -"
        << "graph,kind,x,y,exact\n1,zero,-1,0,\"(−1, 0)\"\n1,minimum,0,-1,\"(0, −1)\"\n"
           "1,y-intercept,0,-1,\"(0, −1)\"\n1,zero,1,0,\"(1, 0)\"\n1,maximum,3,8,\"(3, 8)\"\n"
        << "" << false;
}

void TestPlotCommand::keyPointsAndTableAsCsv()
{
    QFETCH(QString, line);
    QFETCH(QString, out);
    QFETCH(QString, csvFile);
    QFETCH(bool, picture);
    QTemporaryDir dir;
    QProcess process;
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM), words(line, dir.filePath(QStringLiteral("plot"))));
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // The whole output is compared, so nothing else may be printed beside the table.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), out);
    QFile csv(dir.filePath(QStringLiteral("plot.csv")));
    // Checked in both directions: a table sent to standard output must not leave a file as well.
    QCOMPARE(csv.exists(), !csvFile.isEmpty());
    if (!csvFile.isEmpty()) {
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(csv.readAll()), csvFile);
    }
    // The first, third and fourth rows give no -o; asking for points or a table is enough, and no
    // picture may appear.
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("plot.png"))), picture);
}

// The window test opens real widgets, so this program needs a full application object and not a
// guiless one.
QTEST_MAIN(TestPlotCommand)
#include "tst_plot_command.moc"
