/*
 * Checks that the introductions of plotted curves turn into pinyin without gaps, and that
 * espeak-ng reads that pinyin as Mandarin. Most texts come from running a plot in a fixture,
 * taking the description its curve left on the canvas, and passing it through spokenIntroduction
 * and then speechPinyin, which needs no speech engine. The last test drives espeak-ng itself and
 * goes through the vocabulary entry by entry. The engine is global to the process, so a member
 * flag carries over to the cleanup whether it was started.
 */
#include "catalog/plot_catalog.h"
#include "core/access/spoken_text.h"
#include "core/sound/speech.h"
#include "func/textbook.h"
#include "support/plot_fixture.h"

#include <QRegularExpression>
#include <QtTest>

#include <espeak-ng/speak_lib.h>

using namespace quillon;
using quillon::test::PlotFixture;

namespace {

using Texts = std::map<QString, QString>;

// The introduction of the one curve that a press draws, or an empty text.
QString introductionOf(const QString& command, const Texts& texts, const QString& option)
{
    PlotFixture f;
    const PlotKind* kind = findPlot(command);
    // The order matters: kind is tested before it is used, and the plot must have run before its
    // graphs are counted. An unknown command, a plot that returns false and a canvas with no curve
    // or several all give the empty text, which the callers report as a failure.
    if (!kind || !kind->plot(PlotInput{texts, option}, f.context()) || f.canvas.graphs().size() != 1)
        return {};
    return spokenIntroduction(f.canvas.graphs().front().description);
}

// espeak-ng's phonemes for a text in a voice, clause by clause.
QString phonemes(const QString& text)
{
    // Kept in a named variable because the pointer below walks through these bytes until the loop
    // ends.
    const QByteArray utf8 = text.toUtf8();
    const void* at = utf8.constData();
    QStringList clauses;
    // Each call translates one clause, moves the pointer past it and sets it to null at the end of
    // the text, which ends the loop. The result lies in a buffer of the library's that the next
    // call may overwrite, so it is copied at once.
    while (at)
        clauses << QString::fromUtf8(espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0));
    return clauses.join(QLatin1Char(' '));
}

// A syllable that the voice read as Mandarin: one syllable with its tone, no switch to
// another language's rules.
bool readAsOneSyllable(const QString& heard)
{
    static const QRegularExpression tone(QStringLiteral("^[^_ ]*(55|35|214|51|11)[^_ ]*_\\|$"));
    // The pattern alone would accept a parenthesis, which is how espeak-ng marks a change of
    // language, as in "(en)", so that is ruled out separately.
    return tone.match(heard.trimmed()).hasMatch() && !heard.contains(QLatin1Char('('));
}

} // namespace

// What the program's voice is given: the introductions in pinyin with tone numbers,
// which espeak-ng's pinyin voice reads as Mandarin.
class TestSpeechPinyin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void introductionsInPinyin_data();
    void introductionsInPinyin();
    void everyIntroductionHasPinyin();
    void whatTheVocabularyLacksIsLeftForTheVoice();
    void theVoiceReadsTheVocabulary();

private:
    bool voiceStarted_ = false;
};

// A skip or a failed check leaves a test function early, so the engine is ended here, where QtTest
// comes in either case.
void TestSpeechPinyin::cleanupTestCase()
{
    if (voiceStarted_)
        espeak_Terminate();
}

// A row names only the fields it changes: with none, the sine still runs from 0° to 360°. The
// letters x and y are expected as Mandarin syllables too, ai2 ke4 si1 and wai4.
void TestSpeechPinyin::introductionsInPinyin_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("pinyin");
    const auto row = [](const char* name, const char* command, Texts texts, const char* option,
                        const char* pinyin) {
        QTest::newRow(name) << QString::fromLatin1(command) << texts << QString::fromLatin1(option)
                            << QString::fromLatin1(pinyin);
    };
    row("sine", "sin", {}, "",
        "zheng4 xian2 han2 shu4, wai4 deng3 yu2 zheng4 xian2 ai2 ke4 si1, "
        "ai2 ke4 si1 cong2 ling2 du4 dao4 san1 bai3 liu4 shi2 du4");
    // 2 sin(2x + 30°) from −90°: the phase is joined with jia1, while the negative start is read
    // with fu4.
    row("sine with a phase and a negative start", "sin",
        {{"txtA", "2"}, {"txtW", "2"}, {"txtFi", "30"}, {"txtStartAngle", "-90"}}, "",
        "zheng4 xian2 han2 shu4, wai4 deng3 yu2 er4 zheng4 xian2 er4 ai2 ke4 si1 jia1 san1 shi2 du4, "
        "ai2 ke4 si1 cong2 fu4 jiu3 shi2 du4 dao4 san1 bai3 liu4 shi2 du4");
    // An amplitude of −1 leaves only the sign fu4, with no yi1, and the phase of −45 becomes jian3
    // and 45 rather than a plus and a negative number.
    row("cosine with decimals and a minus", "cos", {{"txtA", "-1"}, {"txtW", "0.5"}, {"txtFi", "-45"}}, "",
        "yu2 xian2 han2 shu4, wai4 deng3 yu2 fu4 yu2 xian2 ling2 dian3 wu3 ai2 ke4 si1 jian3 si4 shi2 wu3 du4, "
        "ai2 ke4 si1 cong2 ling2 du4 dao4 san1 bai3 liu4 shi2 du4");
    // Mandarin names the denominator first, so er4 fen1 zhi1 before the cotangent means that it is
    // divided by 2.
    row("cotangent over its amplitude", "cot", {{"txtA", "2"}}, "",
        "yu2 qie1 han2 shu4, wai4 deng3 yu2 er4 fen1 zhi1 yu2 qie1 ai2 ke4 si1, "
        "ai2 ke4 si1 cong2 ling2 du4 dao4 yi1 bai3 ba1 shi2 du4");
    row("amplitude in scientific notation", "sin", {{"txtA", "1e20"}}, "",
        "zheng4 xian2 han2 shu4, wai4 deng3 yu2 yi1 cheng2 shi2 de5 er4 shi2 ci4 fang1 cheng2 zheng4 xian2 ai2 ke4 si1, "
        "ai2 ke4 si1 cong2 ling2 du4 dao4 san1 bai3 liu4 shi2 du4");
    row("power, a root", "power", {{"txtMin", "0"}, {"txtMax", "2"}}, "Option2",
        "mi4 han2 shu4, wai4 deng3 yu2 ai2 ke4 si1 de5 er4 fen1 zhi1 yi1 ci4 fang1, "
        "ai2 ke4 si1 cong2 ling2 dao4 er4");
    row("exponential", "exp", {}, "",
        "zhi3 shu4 han2 shu4, wai4 deng3 yu2 er4 de5 ai2 ke4 si1 ci4 fang1, ai2 ke4 si1 cong2 fu4 san1 dao4 san1");
    row("logarithm", "log", {}, "",
        "dui4 shu4 han2 shu4, wai4 deng3 yu2 yi3 er4 wei2 di3 ai2 ke4 si1 de5 dui4 shu4, "
        "ai2 ke4 si1 cong2 ling2 dian3 yi1 wu3 dao4 shi2");
    row("logarithm of a fraction's base", "log", {}, "Option2",
        "dui4 shu4 han2 shu4, wai4 deng3 yu2 yi3 er4 fen1 zhi1 yi1 wei2 di3 ai2 ke4 si1 de5 dui4 shu4, "
        "ai2 ke4 si1 cong2 ling2 dian3 yi1 wu3 dao4 shi2");
    row("circle", "circle", {}, "",
        "yuan2, ai2 ke4 si1 de5 ping2 fang1 jia1 wai4 de5 ping2 fang1 deng3 yu2 san1 de5 ping2 fang1");
    row("ellipse", "ellipse", {{"txtB", "2.5"}}, "",
        "tuo3 yuan2, wu3 de5 ping2 fang1 fen1 zhi1 ai2 ke4 si1 de5 ping2 fang1 jia1 "
        "er4 dian3 wu3 de5 ping2 fang1 fen1 zhi1 wai4 de5 ping2 fang1 deng3 yu2 yi1");
    // This curve is x² = −y, so the range that follows is that of y, not of x.
    row("parabola along y", "parabola", {{"txtP2", "-1"}, {"txtMin", "-3"}, {"txtMax", "0"}}, "Option2",
        "pao1 wu4 xian4, ai2 ke4 si1 de5 ping2 fang1 deng3 yu2 fu4 wai4, wai4 cong2 fu4 san1 dao4 ling2");
}

void TestSpeechPinyin::introductionsInPinyin()
{
    QFETCH(QString, command);
    QFETCH(Texts, texts);
    QFETCH(QString, option);
    const QString introduction = introductionOf(command, texts, option);
    QVERIFY(!introduction.isEmpty());
    const SpeechPinyin said = speechPinyin(introduction);
    QVERIFY2(said.unread.isEmpty(), qPrintable(introduction + QStringLiteral(": ") + said.unread));
    // QTEST takes the expected text from the row's pinyin column itself, so that column is not
    // fetched above.
    QTEST(said.text, "pinyin");
}

// Each dialog's press with each of its option buttons, and a typed formula calling each
// function of the formula language, is introduced in pinyin through and through.
void TestSpeechPinyin::everyIntroductionHasPinyin()
{
    QStringList introductions;
    // A failed check in here returns from the lambda only: the failure is recorded and the loops
    // below go on to the next plot.
    const auto introduce = [&introductions](const QString& command, const Texts& texts, const QString& option) {
        introductions << introductionOf(command, texts, option);
        const QString typed = texts.count(QStringLiteral("txtExpr")) ? texts.at(QStringLiteral("txtExpr")) : QString();
        QVERIFY2(!introductions.back().isEmpty(), qPrintable(command + QLatin1Char(' ') + option + typed));
    };
    for (const PlotKind& kind : plotCatalog()) {
        // A dialog without option buttons still needs one press, hence the list with one empty
        // option.
        const QStringList options = kind.options.isEmpty() ? QStringList{QString()} : kind.options;
        for (const QString& option : options)
            introduce(QString::fromLatin1(kind.command), {}, option);
    }
    for (const NameEntry& name : languageNames()) {
        const QString called = QString::fromLatin1(name.name);
        // A constant is written bare, and a function gets as many arguments as it takes at least,
        // or two if it can take a number other than one.
        const QString argument = name.kind == NameEntry::Kind::Constant ? QString()
                                 : name.minArguments == 3                ? QStringLiteral("(x < 0, −x, x)")
                                 : name.minArguments == 2 || name.maxArguments != 1
                                     ? QStringLiteral("(2, x + 1)")
                                     : QStringLiteral("(x/2 + 1)");
        // The tail puts a decimal, a power and a minus into every formula, and keeps x in it even
        // when the name is a constant.
        const QString typed = called + argument + QStringLiteral(" + 0.5x^2 − 3");
        introduce(QStringLiteral("func"),
                  {{QStringLiteral("txtExpr"), typed}, {QStringLiteral("txtXMin"), QStringLiteral("1")},
                   {QStringLiteral("txtXMax"), QStringLiteral("2")}},
                  {});
    }
    // Every sign the formulas' writer uses.
    introductions << spokenText(
        QStringLiteral("y = ±√3·x × 2 ÷ 4 ≈ 1.73，|x| ≤ 5° ≥ −1 ≠ ∞，x⁻¹ + 2ˣ + log₂x，x ∈ [0, 2π)"));
    introductions << spokenText(QStringLiteral("y = ∛x + [x]，y = {x², x < 0; 2x, x ≥ 0}，y = x² (x ≥ 0)"));
    for (const QString& introduction : introductions) {
        const QString unread = speechPinyin(introduction).unread;
        QVERIFY2(unread.isEmpty(), qPrintable(introduction + QStringLiteral(" has no pinyin for ") + unread));
    }
}

void TestSpeechPinyin::whatTheVocabularyLacksIsLeftForTheVoice()
{
    // Unknown characters stay in the text in their places, and reading goes on after them, so the
    // 1 still becomes yi1. The unread list names 囧 once although it occurs twice.
    const SpeechPinyin said = speechPinyin(QStringLiteral("正弦，囧囧 & 1"));
    QCOMPARE(said.text, QStringLiteral("zheng4 xian2, 囧 囧 & yi1"));
    QCOMPARE(said.unread, QStringLiteral("囧&"));
}

// Each syllable of the vocabulary is one the voice reads as Mandarin, and each character
// sounds as the voice itself reads it, save those read in another of their readings.
void TestSpeechPinyin::theVoiceReadsTheVocabulary()
{
    // On success this returns the sample rate, on failure a negative number.
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) <= 0)
        QSKIP("espeak-ng does not start here (run scripts/install-deps.sh)");
    // Set before the voice is chosen, since a skip for a missing voice leaves an engine running
    // that the cleanup must end.
    voiceStarted_ = true;
    if (espeak_SetVoiceByName(SpeechVoice) != EE_OK)
        QSKIP(qPrintable(QStringLiteral("espeak-ng has no voice %1 here (espeak-ng-data)").arg(QLatin1String(SpeechVoice))));
    // Alone 为 is wei4 and 切 qie4: wei2 in 以 … 为底, qie1 in 正切.
    const QStringList otherReading{QStringLiteral("为"), QStringLiteral("切")};
    for (const PinyinWord& word : pinyinVocabulary()) {
        const QStringList syllables = word.pinyin.split(QLatin1Char(' '));
        // Syllables are tried one at a time because the pattern allows no space inside the match.
        for (const QString& syllable : syllables)
            QVERIFY2(readAsOneSyllable(phonemes(syllable)),
                     qPrintable(word.written + QStringLiteral(": ") + syllable + QStringLiteral(" → ") + phonemes(syllable)));
        // Only entries of a single Han character are compared below; words of several characters,
        // letters and signs have just their syllables checked.
        const bool character = word.written.size() == 1 && word.written.at(0).script() == QChar::Script_Han;
        if (character && !otherReading.contains(word.written))
            QVERIFY2(phonemes(word.written) == phonemes(word.pinyin),
                     qPrintable(word.written + QStringLiteral(" is ") + phonemes(word.written) +
                                QStringLiteral(", not ") + phonemes(word.pinyin)));
    }
}

QTEST_APPLESS_MAIN(TestSpeechPinyin)
#include "tst_speech_pinyin.moc"
