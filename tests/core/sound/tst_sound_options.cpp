#include "core/plot/canvas.h"
#include "core/sound/graph_sound.h"
#include "core/sound/sound_steps.h"
#include "core/sound/speech.h"
#include "support/wav_file.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using quillon::Canvas;
using quillon::SoundOptions;
using quillon::test::Signal;
using quillon::test::WavFile;

namespace {

constexpr double Pi = 3.14159265358979323846;
// The default sine's frame: x from -0.5 to 2π + 0.5, y from -π - 1 to π + 1.
constexpr double Left = -0.5, Right = 2 * Pi + 0.5, Top = Pi + 1;

// The pitch that y has in that frame: 220 Hz at the bottom, 1760 Hz at the top.
double pitchOf(double y)
{
    return 220 * std::exp2(3 * (y + Top) / (2 * Top));
}

// The default sine's curve, as its plot draws it.
void addSine(Canvas& canvas)
{
    const auto f = [](double v) { return static_cast<float>(v); };
    canvas.beginGraph({QStringLiteral("正弦函数"), quillon::Formula(QStringLiteral("y = sin(x)")),
                       quillon::GraphRange{QStringLiteral("x"), QStringLiteral("0°"), QStringLiteral("360°")}},
                      true);
    canvas.Line(0, 0, 0, 0);
    for (double x = 0.01; x <= 2 * Pi + 0.005; x += 0.01)
        canvas.LineTo(f(x), f(std::sin(x)), canvas.ForeColor());
}

// The default sine with its axes.
std::unique_ptr<Canvas> sine()
{
    auto canvas = std::make_unique<Canvas>(QSize(quillon::PictureInteriorPixels, quillon::PictureInteriorPixels));
    const auto f = [](double v) { return static_cast<float>(v); };
    canvas->Scale(f(Left), f(Top), f(Right), f(-Top));
    canvas->Line(f(Left), 0, f(Right), 0);
    canvas->Line(0, f(-Top), 0, f(Top));
    addSine(*canvas);
    return canvas;
}

// The default sine drawn over itself, curves times.
std::unique_ptr<Canvas> overlaidSines(int curves)
{
    auto canvas = sine();
    for (int i = 1; i < curves; ++i)
        addSine(*canvas);
    return canvas;
}

// The seconds the sine's tone takes at a pace, seconds across the canvas.
double toneSeconds(double across)
{
    return across * 2 * Pi / (Right - Left);
}

WavFile soundOf(const Canvas& canvas, const SoundOptions& options, QString* reason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound.wav"));
    if (!quillon::ExportSound(canvas, path, reason, options))
        return {};
    return quillon::test::readWav(path);
}

} // namespace

class TestSoundOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void speedSetsTheTime_data();
    void speedSetsTheTime();
    void referenceSoundsAtZero();
    void stepsAreNotesOnSemitones();
    void introductionIsSpokenBeforeTheTone();
    void introductionsStayWithinTheLongestSound();
    void curvesLeftWithoutIntroductionAreTold_data();
    void curvesLeftWithoutIntroductionAreTold();
};

void TestSoundOptions::speedSetsTheTime_data()
{
    QTest::addColumn<double>("across");
    QTest::newRow("fastest") << 1.0;
    QTest::newRow("usual") << 3.0;
    QTest::newRow("slow") << 7.5;
    QTest::newRow("slowest") << 20.0;
}

void TestSoundOptions::speedSetsTheTime()
{
    QFETCH(double, across);
    SoundOptions options;
    options.secondsAcross = across;
    QString reason;
    const WavFile wav = soundOf(*sine(), options, &reason);
    QVERIFY2(wav.error.isEmpty() && wav.rate, qPrintable(reason + wav.error));
    QVERIFY(std::fabs(wav.seconds() - toneSeconds(across)) < 0.02);
    // At a quarter of the way the tone is where the sine is at π/2.
    const Signal left{wav.left, double(wav.rate)};
    const double t = toneSeconds(across) / 4;
    QVERIFY(std::fabs(left.pitch(t - 0.01, t + 0.01) / pitchOf(1) - 1) < 0.03);
}

void TestSoundOptions::referenceSoundsAtZero()
{
    SoundOptions options;
    QString reason;
    const WavFile plain = soundOf(*sine(), options, &reason);
    options.reference = true;
    const WavFile referenced = soundOf(*sine(), options, &reason);
    QVERIFY2(referenced.rate, qPrintable(reason));
    QCOMPARE(referenced.left.size(), plain.left.size());
    // While the sine is high, y = 0 sounds softly under it, and not without the option.
    const double t = toneSeconds(3) / 4, zero = pitchOf(0);
    const Signal with{referenced.left, double(referenced.rate)}, without{plain.left, double(plain.rate)};
    const double tone = with.level(pitchOf(1), t - 0.05, t + 0.05);
    const double reference = with.level(zero, t - 0.05, t + 0.05);
    QVERIFY(reference > 0.15 * tone && reference < 0.4 * tone);
    QVERIFY(without.level(zero, t - 0.05, t + 0.05) < 0.2 * reference);
}

void TestSoundOptions::stepsAreNotesOnSemitones()
{
    SoundOptions options;
    options.steps = true;
    QString reason;
    const WavFile wav = soundOf(*sine(), options, &reason);
    QVERIFY2(wav.rate, qPrintable(reason));
    const Signal left{wav.left, double(wav.rate)};
    const double note = quillon::NoteSeconds;
    // Over the first half, where no noise lies under the tone (y > 0).
    for (int k = 1; k <= 9; ++k) {
        // A steady pitch on a semitone above 220 Hz while the note sounds ...
        const double start = k * note;
        const double pitch = left.pitch(start + 0.02, start + 0.09);
        const double semitones = 12 * std::log2(pitch / 220);
        QVERIFY2(std::fabs(semitones - std::round(semitones)) < 0.1,
                 qPrintable(QStringLiteral("note %1 at %2 Hz").arg(k).arg(pitch)));
        QVERIFY(std::fabs(left.pitch(start + 0.02, start + 0.05) / left.pitch(start + 0.06, start + 0.09) - 1) < 0.005);
        // ... then silence before the next.
        QVERIFY(left.rms(start + 0.105, start + 0.12) < 0.05 * left.rms(start + 0.02, start + 0.09));
    }
}

void TestSoundOptions::introductionIsSpokenBeforeTheTone()
{
    QString why;
    if (!quillon::speak(QStringLiteral("正弦"), &why))
        QSKIP(qPrintable(QStringLiteral("no Mandarin speech here: ") + why));
    SoundOptions options;
    QString reason;
    const WavFile plain = soundOf(*sine(), options, &reason);
    options.speak = true;
    const WavFile spoken = soundOf(*sine(), options, &reason);
    QVERIFY2(spoken.rate, qPrintable(reason));
    // The introduction comes first, and the tone as it was after it.
    const double speech = spoken.seconds() - plain.seconds();
    QVERIFY2(speech > 2 && speech < 15, qPrintable(QString::number(speech)));
    const Signal voice{spoken.left, double(spoken.rate)}, tone{plain.left, double(plain.rate)};
    for (const double t : {0.3, 0.9, 1.3, 2.2}) {
        QVERIFY(std::fabs(voice.pitch(speech + t - 0.01, speech + t + 0.01) /
                              tone.pitch(t - 0.01, t + 0.01) - 1) < 0.01);
    }
    // Speech is loud, and rough beside a tone: a voice with its many harmonics.
    QVERIFY(voice.rms(0, speech - 0.3) > 0.02);
    QVERIFY(voice.roughness(0, speech - 0.3) > 3 * tone.roughness(0.1, toneSeconds(3) / 2 - 0.1));
    // Both channels say it alike, and it ends before the tone begins.
    QCOMPARE(spoken.left.size(), spoken.right.size());
    QVERIFY(voice.rms(speech - 0.25, speech - 0.02) < 0.01);
}

void TestSoundOptions::introductionsStayWithinTheLongestSound()
{
    QString why;
    if (!quillon::speak(QStringLiteral("正弦"), &why))
        QSKIP(qPrintable(QStringLiteral("no Mandarin speech here: ") + why));
    // 30 sines take about 90 s at the usual pace, and their introductions as long again.
    const auto canvas = overlaidSines(30);
    SoundOptions options;
    options.speak = true;
    // The curves have half the time they have without introductions: twice as fast.
    const double plain = quillon::GraphScore(*canvas).speedUp();
    QVERIFY(plain > 1.2);
    QVERIFY(std::fabs(quillon::GraphScore(*canvas, options).speedUp() / plain - 2) < 1e-9);
    QString reason;
    const WavFile wav = soundOf(*canvas, options, &reason);
    QVERIFY2(wav.rate, qPrintable(reason));
    QVERIFY2(wav.seconds() <= quillon::LongestSoundSeconds + 0.01, qPrintable(QString::number(wav.seconds())));
    // Both halves are used: the curves' 30 s and most of the introductions'.
    QVERIFY2(wav.seconds() > quillon::LongestSoundSeconds - 6, qPrintable(QString::number(wav.seconds())));
}

void TestSoundOptions::curvesLeftWithoutIntroductionAreTold_data()
{
    QTest::addColumn<int>("heard");   // curves with a start
    QTest::addColumn<int>("unheard"); // then curves without one, never introduced
    QTest::newRow("one curve") << 1 << 0;
    QTest::newRow("more curves than the time holds") << 30 << 0;
    QTest::newRow("and some not heard at all") << 30 << 3;
}

// The curves whose introductions the time did not hold are counted, those never heard are
// not, and the file's note says how many.
void TestSoundOptions::curvesLeftWithoutIntroductionAreTold()
{
    QFETCH(int, heard);
    QFETCH(int, unheard);
    QString why;
    if (!quillon::speak(QStringLiteral("正弦"), &why))
        QSKIP(qPrintable(QStringLiteral("no Mandarin speech here: ") + why));
    const QString text = quillon::spokenIntroduction(
        {QStringLiteral("正弦函数"), quillon::Formula(QStringLiteral("y = sin(x)")),
         quillon::GraphRange{QStringLiteral("x"), QStringLiteral("0°"), QStringLiteral("360°")}});
    std::vector<std::optional<double>> starts(static_cast<std::size_t>(heard), 0.0);
    starts.resize(static_cast<std::size_t>(heard + unheard));
    const std::optional<quillon::Introductions> said = quillon::introduce(
        std::vector<QString>(starts.size(), text), starts, {}, &why);
    QVERIFY(said);
    const auto silent = static_cast<std::size_t>(
        std::count_if(said->speech.begin(), said->speech.end(), [](const auto& speech) { return speech.empty(); }));
    QCOMPARE(said->unintroduced, silent - static_cast<std::size_t>(unheard));
    QCOMPARE(said->unintroduced > 0, heard > 1);

    if (unheard > 0)
        return;
    SoundOptions options;
    options.speak = true;
    QTemporaryDir dir;
    QString reason, note = QStringLiteral("left over");
    QVERIFY2(quillon::ExportSound(*overlaidSines(heard), dir.filePath(QStringLiteral("s.wav")), &reason, options, &note),
             qPrintable(reason));
    QCOMPARE(note, quillon::unintroducedSentence(said->unintroduced));
    QCOMPARE(note.isEmpty(), heard == 1);
}

QTEST_GUILESS_MAIN(TestSoundOptions)
#include "tst_sound_options.moc"
