#include "core/sound/speech_pinyin.h"

#include "core/access/spoken_text.h"
#include "core/plot/read_number.h"

#include <QStringList>

namespace quillon {
namespace {

struct Entry {
    const char* written; // UTF-8
    const char* pinyin;
};

// Each character with the reading it has in the program's words (为 of 为底, 的 light);
// the letters as a Chinese class reads them aloud; the function names of formulas as
// the names of their functions.
constexpr Entry Vocabulary[] = {
    // The plots' names.
    {"正", "zheng4"}, {"弦", "xian2"}, {"函", "han2"}, {"数", "shu4"}, {"余", "yu2"},
    {"切", "qie1"}, {"幂", "mi4"}, {"指", "zhi3"}, {"对", "dui4"}, {"圆", "yuan2"},
    {"椭", "tuo3"}, {"双", "shuang1"}, {"曲", "qu1"}, {"线", "xian4"}, {"抛", "pao1"},
    {"物", "wu4"}, {"自", "zi4"}, {"定", "ding4"}, {"义", "yi4"}, {"关", "guan1"},
    {"系", "xi4"},
    // The signs' and units' words.
    {"等", "deng3"}, {"于", "yu2"}, {"加", "jia1"}, {"减", "jian3"}, {"负", "fu4"},
    {"度", "du4"}, {"的", "de5"}, {"平", "ping2"}, {"方", "fang1"}, {"立", "li4"},
    {"次", "ci4"}, {"根", "gen1"}, {"号", "hao4"}, {"派", "pai4"}, {"分", "fen1"},
    {"之", "zhi1"}, {"乘", "cheng2"}, {"除", "chu2"}, {"以", "yi3"}, {"为", "wei2"},
    {"底", "di3"}, {"小", "xiao3"}, {"大", "da4"}, {"不", "bu4"}, {"约", "yue1"},
    {"无", "wu2"}, {"穷", "qiong2"}, {"绝", "jue2"}, {"值", "zhi2"}, {"属", "shu3"},
    // Signs a typed formula may keep.
    {"+", "jia1"}, {"-", "jian3"}, {"*", "cheng2"}, {"/", "chu2 yi3"},
    // A range: x 从 0 度到 360 度.
    {"从", "cong2"}, {"到", "dao4"},
    // The numerals.
    {"零", "ling2"}, {"一", "yi1"}, {"二", "er4"}, {"三", "san1"}, {"四", "si4"},
    {"五", "wu3"}, {"六", "liu4"}, {"七", "qi1"}, {"八", "ba1"}, {"九", "jiu3"},
    {"十", "shi2"}, {"百", "bai3"}, {"千", "qian1"}, {"万", "wan4"}, {"亿", "yi4"},
    {"点", "dian3"},
    // The names of functions a formula calls, and the phase's letters.
    {"sin", "zheng4 xian2"}, {"cos", "yu2 xian2"}, {"tan", "zheng4 qie1"},
    {"cot", "yu2 qie1"}, {"asin", "fan3 zheng4 xian2"}, {"acos", "fan3 yu2 xian2"},
    {"atan", "fan3 zheng4 qie1"}, {"arcsin", "fan3 zheng4 xian2"},
    {"arccos", "fan3 yu2 xian2"}, {"arctan", "fan3 zheng4 qie1"},
    {"sinh", "shuang1 qu1 zheng4 xian2"}, {"cosh", "shuang1 qu1 yu2 xian2"},
    {"tanh", "shuang1 qu1 zheng4 qie1"}, {"sqrt", "gen1 hao4"}, {"cbrt", "li4 fang1 gen1"},
    {"abs", "jue2 dui4 zhi2"}, {"exp", "zhi3 shu4"}, {"ln", "zi4 ran2 dui4 shu4"},
    {"lg", "chang2 yong4 dui4 shu4"}, {"log", "dui4 shu4"},
    {"floor", "xiang4 xia4 qu3 zheng3"}, {"ceil", "xiang4 shang4 qu3 zheng3"},
    {"sign", "fu2 hao4"}, {"min", "zui4 xiao3 zhi2"}, {"max", "zui4 da4 zhi2"},
    {"if", "ru2 guo3"}, {"pi", "pai4"}, {"Fi", "fei1"},
    // The letters, small or capital alike.
    {"a", "ei1"}, {"b", "bi4"}, {"c", "xi1"}, {"d", "di4"}, {"e", "yi4"},
    {"f", "ai2 fu5"}, {"g", "ji4"}, {"h", "ei1 qi1"}, {"i", "ai4"}, {"j", "jie4"},
    {"k", "kai4"}, {"l", "ai2 le5"}, {"m", "ai2 mu5"}, {"n", "en1"}, {"o", "ou1"},
    {"p", "pi4"}, {"q", "kiu1"}, {"r", "a4 er5"}, {"s", "ai2 si1"}, {"t", "ti4"},
    {"u", "you1"}, {"v", "wei1"}, {"w", "da2 bu5 liu1"}, {"x", "ai2 ke4 si1"},
    {"y", "wai4"}, {"z", "zei4"},
    {"θ", "xi1 ta3"}, {"φ", "fei1"}, {"ω", "ou1 mi3 jia1"},
};

bool isLatin(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The longest word of the vocabulary that the text has at `at`; null for none. A letter
// alone is the letter, small or capital.
const Entry* wordAt(const QString& text, qsizetype at, qsizetype* length)
{
    const Entry* found = nullptr;
    *length = 0;
    for (const Entry& entry : Vocabulary) {
        const QString written = QString::fromUtf8(entry.written);
        if (written.size() > *length && QStringView(text).mid(at).startsWith(written)) {
            found = &entry;
            *length = written.size();
        }
    }
    if (!found && isLatin(text.at(at))) {
        const QString letter = text.at(at).toLower();
        for (const Entry& entry : Vocabulary) {
            if (letter == QString::fromUtf8(entry.written)) {
                *length = 1;
                return &entry;
            }
        }
    }
    return found;
}

// The syllables said, each pause after the syllable before it.
class Syllables {
public:
    void add(const QString& syllables) { said_ << syllables; }
    void pause(QChar mark)
    {
        if (!said_.isEmpty() && !said_.back().endsWith(u',') && !said_.back().endsWith(u'.'))
            said_.back() += mark;
        else if (!said_.isEmpty() && mark == u'.')
            said_.back().back() = mark;
    }
    QString text() const { return said_.join(QLatin1Char(' ')); }

private:
    QStringList said_;
};

} // namespace

std::vector<PinyinWord> pinyinVocabulary()
{
    std::vector<PinyinWord> words;
    for (const Entry& entry : Vocabulary)
        words.push_back({QString::fromUtf8(entry.written), QString::fromLatin1(entry.pinyin)});
    return words;
}

SpeechPinyin speechPinyin(const QString& spoken)
{
    static const QString commas = QStringLiteral("，、；：,;:");
    static const QString stops = QStringLiteral("。！？.!?");
    static const QString gaps = QStringLiteral(" ()（）[]{}\t\n");
    Syllables said;
    SpeechPinyin result;
    for (qsizetype i = 0; i < spoken.size();) {
        const QChar c = spoken.at(i);
        if (gaps.contains(c)) {
            ++i;
        } else if (commas.contains(c) || stops.contains(c)) {
            said.pause(commas.contains(c) ? u',' : u'.');
            ++i;
        } else if (isAsciiDigit(c)) {
            qsizetype end = i;
            while (end < spoken.size() && isAsciiDigit(spoken.at(end)))
                ++end;
            qsizetype length = 0;
            for (const QChar numeral : chineseNumber(QStringView(spoken).mid(i, end - i)))
                said.add(QString::fromLatin1(wordAt(QString(numeral), 0, &length)->pinyin));
            i = end;
        } else if (qsizetype length = 0; const Entry* word = wordAt(spoken, i, &length)) {
            said.add(QString::fromLatin1(word->pinyin));
            i += length;
        } else {
            // Left for the voice, which reads a character it knows by its own dictionary.
            const QString character = spoken.mid(i, c.isHighSurrogate() ? 2 : 1);
            said.add(character);
            if (!result.unread.contains(character))
                result.unread += character;
            i += character.size();
        }
    }
    result.text = said.text();
    return result;
}

} // namespace quillon
