/*
 * Checks that a plot varied over a range of field values yields the same pictures as pressing each
 * value by hand. The varied line and its plain counterparts go through runPlotWords into one
 * temporary folder; the results are read back as RGB32 images, with giflib for a GIF and QImage
 * for numbered PNGs, and compared pixel by pixel. Other tests cover GIF timing and looping, the
 * palette limit, sheets with one panel a value, and refusals. An exit code of 1 stands for a plot
 * that refuses and 2 for wrong usage.
 */
#include "plot_words.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <gif_lib.h>

#include <cstring>

namespace {

using quillon::test::runPlotWords;

// A GIF read back with giflib: its frames as images, their delays in hundredths of a
// second, and whether it asks to loop.
struct ReadGif {
    std::vector<QImage> frames;
    // One for each frame, in the same order; -1 where a frame has no control block.
    std::vector<int> delays;
    bool loops = false;
};

// Appends to *gif, so the caller passes an empty one. False means the file did not open or did not
// decode, and then no frame is added.
bool readGif(const QString& path, ReadGif* gif)
{
    int error = 0;
    GifFileType* file = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!file)
        return false;
    // DGifSlurp decodes the whole file into memory that belongs to file. After a failure the loop
    // is skipped, but the file is still closed.
    const bool read = DGifSlurp(file) == GIF_OK;
    for (int i = 0; read && i < file->ImageCount; ++i) {
        const SavedImage& saved = file->SavedImages[i];
        // A frame's own colour table takes precedence over the one shared by the file.
        const ColorMapObject* map = saved.ImageDesc.ColorMap ? saved.ImageDesc.ColorMap : file->SColorMap;
        // The frame is taken at its own size and its offset is not read, so a frame stored as a
        // smaller partial update would not equal the plain picture.
        QImage frame(saved.ImageDesc.Width, saved.ImageDesc.Height, QImage::Format_RGB32);
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const GifColorType c = map->Colors[saved.RasterBits[y * frame.width() + x]];
                frame.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
        }
        gif->frames.push_back(frame);
        GraphicsControlBlock control{};
        gif->delays.push_back(DGifSavedExtensionToGCB(file, i, &control) == GIF_OK ? control.DelayTime : -1);
        // giflib keeps the blocks read before a frame with that frame, so a loop request ahead of
        // the first one turns up here. The name is 11 bytes without a terminating zero, hence
        // memcmp after a check of the length; the repeat count is not looked at.
        for (int e = 0; e < saved.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = saved.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
                gif->loops = true;
        }
    }
    // Closing frees the saved frames, so their pixels are copied out before it.
    DGifCloseFile(file, &error);
    return read;
}

// The picture of one plain press, or a null image when the press fails. Each call overwrites
// plain.png, which is loaded whole before returning. RGB32 matches what readGif makes, since
// QImage's == also compares formats.
QImage plainPicture(const QTemporaryDir& dir, const QString& plot)
{
    const QString path = dir.filePath(QStringLiteral("plain.png"));
    const quillon::test::PlotOutcome outcome = runPlotWords(QStringLiteral("-o OUT ") + plot, path);
    if (outcome.status != 0)
        return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestVaryFrames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framesArePlainPresses_data();
    void framesArePlainPresses();
    void warningSaidOnce();
    void gifLoopsAtItsSpeed();
    void manyColoursKeepTheCommonOnes();
    void refusedFrameWritesNoGif();
    void sheetHasAPanelEachValue();
    void usageErrors_data();
    void usageErrors();
};

void TestVaryFrames::framesArePlainPresses_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("output"); // the file name, %03d numbering
    QTest::addColumn<QStringList>("plain"); // each frame as a plain press
    // Both ends count: (2 - 0.5) / 0.5 + 1 = 4 frames.
    QTest::newRow("gif of amplitudes")
        << "--vary txtA=0.5:2:0.5 sin" << "sine.gif"
        << QStringList{"sin txtA=0.5", "sin txtA=1", "sin txtA=1.5", "sin txtA=2"};
    // A degree field reads π as 180; sums of steps land on their values.
    QTest::newRow("numbered phases in π")
        << "--vary txtFi=0:π:π/2 sin txtA=2" << "phase-%03d.png"
        << QStringList{"sin txtA=2 txtFi=0", "sin txtA=2 txtFi=90", "sin txtA=2 txtFi=180"};
    // In doubles 0.1 + 0.1 + 0.1 is 0.30000000000000004, past 0.3, so plain adding would lose the
    // last of the three frames.
    QTest::newRow("tenths to the end")
        << "--vary txtA=0.1:0.3:0.1 cos" << "tenth-%d.png"
        << QStringList{"cos txtA=0.1", "cos txtA=0.2", "cos txtA=0.3"};
    // The first --vary slowest; only the last plot varies.
    QTest::newRow("two fields, the last plot")
        << "--vary txtA=1:2:1 --vary txtW=1:2:1 cos -- sin --overlay" << "both.gif"
        << QStringList{"cos -- sin --overlay txtA=1 txtW=1", "cos -- sin --overlay txtA=1 txtW=2",
                       "cos -- sin --overlay txtA=2 txtW=1", "cos -- sin --overlay txtA=2 txtW=2"};
    // The step is negative, so the frames run 3, 2, 1; the plain lines repeat --scale so that the
    // sizes agree.
    QTest::newRow("descending, scaled")
        << "--scale 2 --vary txtR=3:1:-1 circle" << "circle.gif"
        << QStringList{"--scale 2 circle txtR=3", "--scale 2 circle txtR=2", "--scale 2 circle txtR=1"};
}

void TestVaryFrames::framesArePlainPresses()
{
    QFETCH(QString, line);
    QFETCH(QString, output);
    QFETCH(QStringList, plain);
    QTemporaryDir dir;
    const QString path = dir.filePath(output);
    const quillon::test::PlotOutcome outcome = runPlotWords(QStringLiteral("-o OUT ") + line, path);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    std::vector<QImage> frames;
    if (output.endsWith(QLatin1String(".gif"))) {
        ReadGif gif;
        QVERIFY(readGif(path, &gif));
        frames = gif.frames;
    } else {
        // Numbers start at 1, and one past the expected count is tried as well: with three plain
        // presses, files 1 to 4 are looked for, and a fourth would make the count wrong. A missing
        // number is skipped and leaves the count short.
        for (int i = 1; i <= plain.size() + 1; ++i) {
            const QString name = output.contains(QLatin1String("%03d"))
                                     ? QString(output).replace(QLatin1String("%03d"), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')))
                                     : QString(output).replace(QLatin1String("%d"), QString::number(i));
            if (QFile::exists(dir.filePath(name)))
                frames.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
        }
    }
    QCOMPARE(static_cast<qsizetype>(frames.size()), plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QImage expected = plainPicture(dir, plain[i]);
        QVERIFY2(!expected.isNull(), qPrintable(plain[i]));
        QVERIFY2(frames[i] == expected, qPrintable(QStringLiteral("frame %1 is not %2").arg(i + 1).arg(plain[i])));
    }
    // Each frame is its own picture.
    QVERIFY(frames.front() != frames.back());
}

void TestVaryFrames::warningSaidOnce()
{
    QTemporaryDir dir;
    // A field that does not vary reads the same in every frame: its warning comes once.
    const quillon::test::PlotOutcome outcome =
        runPlotWords(QStringLiteral("--vary txtW=1:3:1 -o OUT sin txtA=2q"), dir.filePath(QStringLiteral("sine.gif")));
    // Three frames are drawn, so a warning given for each would show three times; the whole text
    // is compared.
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, QStringLiteral("quillon-plot: sin: warning: 振幅 A 读作 2\n"));
}

void TestVaryFrames::gifLoopsAtItsSpeed()
{
    QTemporaryDir dir;
    // The delay is in hundredths of a second: 100 / 4 = 25 for --fps 4, and 10, ten frames a
    // second, when no speed is given.
    for (const auto& [fps, delay] : {std::pair{QString(), 10}, std::pair{QStringLiteral("--fps 4 "), 25}}) {
        const QString path = dir.filePath(QStringLiteral("sine.gif"));
        QCOMPARE(runPlotWords(fps + QStringLiteral("--vary txtW=1:3:1 -o OUT sin"), path).status, 0);
        ReadGif gif;
        QVERIFY(readGif(path, &gif));
        QVERIFY(gif.loops);
        QCOMPARE(gif.delays, (std::vector<int>{delay, delay, delay}));
    }
}

void TestVaryFrames::manyColoursKeepTheCommonOnes()
{
    QTemporaryDir dir;
    // Anti-aliased coloured curves over a light grid: more colours than a GIF frame holds.
    const QString marks = QStringLiteral("--scale 2 --distinct --grid ");
    const QString path = dir.filePath(QStringLiteral("marks.gif"));
    QCOMPARE(runPlotWords(marks + QStringLiteral("--vary txtA=2:3:1 -o OUT sin -- cos --overlay"), path).status, 0);
    ReadGif gif;
    QVERIFY(readGif(path, &gif));
    QCOMPARE(gif.frames.size(), std::size_t{2});
    // The frames are txtA=2 and txtA=3, so this is the counterpart of gif.frames[1].
    const QImage plain = plainPicture(dir, marks + QStringLiteral("sin -- cos --overlay txtA=3"));
    QSet<QRgb> colours;
    // Counts the pixels the GIF kept exactly. More than 99 in 100 must match: of 1000 by 1000
    // pixels, over 990000.
    qsizetype same = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            colours.insert(plain.pixel(x, y));
            same += plain.pixel(x, y) == gif.frames[1].pixel(x, y) ? 1 : 0;
        }
    }
    // Holds up the premise: a GIF colour table has at most 256 entries, so with fewer colours
    // nothing would have had to give way.
    QVERIFY(colours.size() > 256);
    // The background, the grid, the axes and the curves' own colours stay exact; only the
    // rarest shades of their edges move to their nearest.
    QVERIFY2(same > plain.width() * plain.height() * 99 / 100,
             qPrintable(QStringLiteral("%1 of %2 pixels kept").arg(same).arg(plain.width() * plain.height())));
}

void TestVaryFrames::refusedFrameWritesNoGif()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.gif"));
    // The base runs 3, 2, 1: the last frame's plot refuses, as its dialog would.
    const quillon::test::PlotOutcome outcome = runPlotWords(QStringLiteral("--vary txtD=3:1:-1 -o OUT log"), path);
    QCOMPARE(outcome.status, 1);
    QVERIFY2(outcome.err.contains(QStringLiteral("log: 底数为无效数据")), qPrintable(outcome.err));
    // The frames for 3 and 2 come before the refused one, yet not even an unfinished file may
    // remain.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestVaryFrames::sheetHasAPanelEachValue()
{
    QTemporaryDir dir;
    const QString varied = dir.filePath(QStringLiteral("varied.png"));
    const QString typed = dir.filePath(QStringLiteral("typed.png"));
    // The panels before the last stay; the last one comes once a value, captioned with it.
    const quillon::test::PlotOutcome outcome =
        runPlotWords(QStringLiteral("--sheet 2x2 -o OUT cos // sin --vary txtW=1:3:1 txtA=2 -- cos --overlay"), varied);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    // The typed sheet spells out what the varied one should unfold to: cos, then a panel for each
    // of the three values, four in all, which just fills 2x2.
    QCOMPARE(runPlotWords(QStringLiteral("--sheet 2x2 -o OUT cos // sin txtA=2 -- cos --overlay txtW=1 // "
                                         "sin txtA=2 -- cos --overlay txtW=2 // sin txtA=2 -- cos --overlay txtW=3"),
                          typed)
                 .status,
             0);
    QCOMPARE(QImage(varied), QImage(typed));
    // More panels than a PNG's one page holds is refused before anything is drawn.
    const QString over = dir.filePath(QStringLiteral("over.png"));
    // Five values make five panels for the four places of 2x2, which counts as wrong usage.
    QCOMPARE(runPlotWords(QStringLiteral("--sheet 2x2 --vary txtW=1:5:1 -o OUT sin"), over).status, 2);
    QVERIFY(!QFile::exists(over));
}

void TestVaryFrames::usageErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("said");
    QTest::newRow("step of 0") << "--vary txtA=1:2:0 -o OUT.gif sin" << "the step is 0";
    QTest::newRow("away from TO") << "--vary txtA=1:2:-0.5 -o OUT.gif sin" << "does not lead from 1 to 2";
    // Both ends count, so 0 to 1000 by 1 is 1001 frames, one too many.
    QTest::newRow("too many frames") << "--vary txtA=0:1000:1 -o OUT.gif sin" << "makes 1001 frames; at most 1000";
    // Neither field is over the limit alone, but their product counts: 40 x 30 = 1200.
    QTest::newRow("too many together") << "--vary txtA=1:40:1 --vary txtW=1:30:1 -o OUT-%03d.png sin"
                                       << "make 1200 frames together";
    QTest::newRow("unknown field") << "--vary txtR=1:2:1 -o OUT.gif sin" << "sin has no field 'txtR'";
    QTest::newRow("not a number") << "--vary txtA=1:2x:1 -o OUT.gif sin" << "'2x' is not a number";
    QTest::newRow("no range") << "--vary txtA=1:2 -o OUT.gif sin" << "FIELD=FROM:TO:STEP";
    QTest::newRow("twice") << "--vary txtA=1:2:1 --vary txtA=3:4:1 -o OUT.gif sin" << "txtA is varied twice";
    QTest::newRow("one picture") << "--vary txtA=1:2:1 -o OUT.png sin" << "NAME-%03d.png";
    QTest::newRow("a sound") << "--vary txtA=1:2:1 -o OUT-%d.wav sin" << "--vary makes";
    QTest::newRow("fps without a gif") << "--vary txtA=1:2:1 --fps 5 -o OUT-%d.png sin" << "--fps is the speed of a GIF";
    QTest::newRow("fps out of range") << "--vary txtA=1:2:1 --fps 0 -o OUT.gif sin" << "--fps takes";
    QTest::newRow("gif without frames") << "-o OUT.gif sin" << "give one";
}

void TestVaryFrames::usageErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, said);
    QTemporaryDir dir;
    // The path has no ending; the rows write .gif, .png or .wav after OUT to choose the kind of
    // output.
    const quillon::test::PlotOutcome outcome = runPlotWords(line, dir.filePath(QStringLiteral("frames")));
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.err.contains(said), qPrintable(outcome.err));
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_MAIN(TestVaryFrames)
#include "tst_vary_frames.moc"
