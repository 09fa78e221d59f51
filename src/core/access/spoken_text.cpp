#include "core/access/spoken_text.h"

#include <QRegularExpression>

#include <array>
#include <functional>
#include <utility>

namespace quillon {
namespace {

// The plain signs a formula's line raises or lowers, and the raised and lowered ones in
// the same order.
constexpr char16_t Plain[] = u"0123456789+-\u2212=()xyn";
constexpr char16_t Raised[] = u"\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079"
                              u"\u207a\u207b\u207b\u207c\u207d\u207e\u02e3\u02b8\u207f";
constexpr char16_t Lowered[] = u"\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089"
                               u"\u208a\u208b\u208b\u208c\u208d\u208e\u2093";
constexpr char16_t RaisedClass[] = u"[\u2070\u00b9\u00b2\u00b3\u2074-\u2079\u207a-\u207e\u02e3\u02b8\u207f]";
constexpr char16_t LoweredClass[] = u"[\u2080-\u208e\u2093]";

// Each raised or lowered sign as the plain one.
QString unshifted(const QString& text, QStringView shifted)
{
    const QStringView plain(Plain);
    QString result;
    for (const QChar c : text) {
        const qsizetype at = shifted.indexOf(c);
        result += at < 0 ? c : plain.at(at);
    }
    return result;
}

// Every match of the pattern replaced by what `words` makes of it.
QString replaced(const QString& text, const QRegularExpression& pattern,
                 const std::function<QString(const QRegularExpressionMatch&)>& words)
{
    QString result;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += text.mid(from, match.capturedStart() - from) + words(match);
        from = match.capturedEnd();
    }
    return result + text.mid(from);
}

QString withoutParentheses(const QString& group)
{
    return group.startsWith(QLatin1Char('(')) && group.endsWith(QLatin1Char(')'))
               ? group.mid(1, group.size() - 2)
               : group;
}

// "x 的平方", "x 的立方", "x 的 k 次方": a power's exponent as it is said after its base.
QString exponentWords(const QString& exponent)
{
    if (exponent == QLatin1String("2"))
        return QStringLiteral(" 的平方");
    if (exponent == QLatin1String("3"))
        return QStringLiteral(" 的立方");
    return QStringLiteral(" 的 ") + exponent + QStringLiteral(" 次方");
}

// "log₂x", "log_(1/2)x": 以 2 为底 x 的对数.
QString logarithms(const QString& text)
{
    static const QRegularExpression log(
        QStringLiteral("(?<![A-Za-z])log(?:(%1+)|_(\\([^()]*\\)|[A-Za-z0-9]))"
                       "(\\([^()]*\\)|[0-9.]*[A-Za-z\u03c0\u03b8]+|[0-9.]+)")
            .arg(QStringView(LoweredClass)));
    return replaced(text, log, [](const QRegularExpressionMatch& m) {
        const QString base = m.captured(1).isEmpty() ? withoutParentheses(m.captured(2))
                                                     : unshifted(m.captured(1), QStringView(Lowered));
        return QStringLiteral("以 ") + base + QStringLiteral(" 为底 ") + m.captured(3) +
               QStringLiteral(" 的对数");
    });
}

// "π/12", "√3/2", "x²/a²", "cot(x)/2": the denominator first, "12 分之 π". A slash
// between longer words (a path) is left as it is.
QString fractions(QString text)
{
    static const QRegularExpression fraction(
        QStringLiteral("(?<![A-Za-z0-9_.)/\u221a])"
                       "([A-Za-z]*\\([^()]*\\)|[0-9.]+\u221a[0-9.]+\u03c0?|%2|"
                       "[0-9.]*(?:\u03c0|[A-Za-z\u03b8])|[0-9.]+)(%1*)/"
                       "([A-Za-z]*\\([^()]*\\)|[0-9.]+(?:\u03c0|[A-Za-z])?|%2|\u03c0|[A-Za-z\u03b8])(%1*)"
                       "(?![A-Za-z0-9_.(/])")
            .arg(QStringView(RaisedClass), QStringLiteral("\u221a(?:[0-9.]+|[A-Za-z]|\\([^()]*\\))")));
    // A fraction inside another's parentheses is read first, the outer one next time.
    for (int pass = 0; pass < 3; ++pass) {
        QString read = replaced(text, fraction, [](const QRegularExpressionMatch& m) {
            return m.captured(3) + m.captured(4) + QStringLiteral(" 分之 ") + m.captured(1) + m.captured(2);
        });
        if (read == text)
            break;
        text = std::move(read);
    }
    return text;
}

// "x²", "x⁻¹", "2ˣ", "x^(1/2)": x 的平方, x 的负 1 次方, 2 的 x 次方, x 的 2 分之 1 次方.
QString powers(const QString& text)
{
    static const QRegularExpression raised(QStringView(RaisedClass).toString() + QLatin1Char('+'));
    static const QRegularExpression caret(
        QStringLiteral("\\^(\\([^()]*\\)|[\u2212-]?[0-9.]+|[A-Za-z])"));
    const QString read = replaced(text, raised, [](const QRegularExpressionMatch& m) {
        return exponentWords(unshifted(m.captured(), QStringView(Raised)));
    });
    return replaced(read, caret, [](const QRegularExpressionMatch& m) {
        return exponentWords(withoutParentheses(m.captured(1)));
    });
}

// "|x − 1|": x − 1 的绝对值.
QString absoluteValues(const QString& text)
{
    static const QRegularExpression bars(QStringLiteral("\\|([^|]+)\\|"));
    return replaced(text, bars, [](const QRegularExpressionMatch& m) {
        return m.captured(1) + QStringLiteral(" 的绝对值");
    });
}

QString digitsInWords(QStringView digits)
{
    static const QString words = QStringLiteral("零一二三四五六七八九");
    QString said;
    for (const QChar c : digits)
        said += c >= u'0' && c <= u'9' ? words.at(c.unicode() - u'0') : c;
    return said;
}

// "1e20" → 1 乘 10 的 20 次方; "1.73" → 一点七三. Digits inside a word or a file name
// ("F10", "sheet1.5.svg") are not a number.
QString numbers(const QString& text)
{
    static const QRegularExpression scientific(
        QStringLiteral("(?<![A-Za-z0-9_.])([0-9]+(?:\\.[0-9]+)?)e([\u2212-]?[0-9]+)(?![A-Za-z0-9])"));
    static const QRegularExpression decimal(
        QStringLiteral("(?<![A-Za-z0-9_./])([0-9]+)\\.([0-9]+)(?![0-9/]|\\.[0-9A-Za-z])"));
    const QString read = replaced(text, scientific, [](const QRegularExpressionMatch& m) {
        return m.captured(1) + QStringLiteral(" 乘 10 的 ") + m.captured(2) + QStringLiteral(" 次方");
    });
    return replaced(read, decimal, [](const QRegularExpressionMatch& m) {
        return chineseNumber(m.capturedView(1)) + QStringLiteral("点") + digitsInWords(m.capturedView(2));
    });
}

// The signs as their words; a minus between terms is 减, before one 负.
QString signs(QString text)
{
    static const std::pair<const char*, const char*> words[] = {
        {" = ", " 等于 "},       {"=", " 等于 "},       {" + ", " 加 "},         {" \u2212 ", " 减 "},
        {" - ", " 减 "},         {"\u2212", "负"},      {"\u00b1", "正负"},      {"\u00b0", " 度"},
        {"\u221a", "根号 "},     {"\u221b", "三次根号 "}, {"\u03c0", "派"},      {"\u00b7", " 乘 "},      {"\u00d7", " 乘 "},
        {"\u00f7", " 除以 "},    {"\u2264", " 小于等于 "}, {"\u2265", " 大于等于 "}, {"\u2260", " 不等于 "},
        {"\u2248", " 约等于 "},  {"<", " 小于 "},       {">", " 大于 "},         {"\u221e", "无穷大"},
        {"\u2208", " 属于 "},
    };
    for (const auto& [sign, word] : words)
        text.replace(QString::fromUtf8(sign), QString::fromUtf8(word));
    // A typed minus before a number or a term, not a hyphen inside a word or an option.
    static const QRegularExpression minus(QStringLiteral("(?<![A-Za-z0-9_.)\\-])-(?=[0-9A-Za-z(])"));
    return text.replace(minus, QStringLiteral("负"));
}

// Chinese runs without spaces, one space where they meet letters or digits, none at the
// sentence's signs.
QString tidied(QString text)
{
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    static const QRegularExpression betweenHan(QStringLiteral("(?<=[\\x{3400}-\\x{9fff}]) (?=[\\x{3400}-\\x{9fff}])"));
    static const QRegularExpression hanThenLatin(QStringLiteral("(?<=[\\x{3400}-\\x{9fff}])(?=[A-Za-z0-9])"));
    static const QRegularExpression latinThenHan(QStringLiteral("(?<=[A-Za-z0-9])(?=[\\x{3400}-\\x{9fff}])"));
    static const QRegularExpression atSign(QStringLiteral(" *([，。；：、（）]) *"));
    text.replace(spaces, QStringLiteral(" "));
    text.replace(betweenHan, QString());
    text.replace(hanThenLatin, QStringLiteral(" "));
    text.replace(latinThenHan, QStringLiteral(" "));
    text.replace(atSign, QStringLiteral("\\1"));
    return text.trimmed();
}

} // namespace

QString spokenText(const QString& written)
{
    return tidied(signs(numbers(absoluteValues(powers(fractions(logarithms(written)))))));
}

QString chineseNumber(QStringView written)
{
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    static const QString places = QStringLiteral(" 十百千");
    static const std::array<const char*, 4> groups = {"", "万", "亿", "万亿"};
    bool read = false;
    qulonglong value = written.toULongLong(&read);
    if (!read || value >= 10'000'000'000'000'000ull)
        return digitsInWords(written);
    if (value == 0)
        return QStringLiteral("零");
    std::array<int, 4> group{};
    for (int& g : group) {
        g = static_cast<int>(value % 10000);
        value /= 10000;
    }
    QString said;
    bool gap = false; // a zero left out since the last digit said
    for (int g = 3; g >= 0; --g) {
        const int part = group[static_cast<std::size_t>(g)];
        if (part == 0) {
            gap = gap || !said.isEmpty();
            continue;
        }
        if (!said.isEmpty() && (gap || part < 1000))
            said += QStringLiteral("零");
        gap = false;
        QString words;
        bool zero = false;
        for (int place = 3, unit = 1000; place >= 0; --place, unit /= 10) {
            const int digit = part / unit % 10;
            if (digit == 0) {
                zero = zero || !words.isEmpty();
                continue;
            }
            if (zero)
                words += QStringLiteral("零");
            zero = false;
            words += digits.at(digit);
            if (place > 0)
                words += places.at(place);
        }
        // 1234567 亿 is said so, not 123 万亿 4567 亿.
        const bool withinYi = g == 3 && group[2] != 0;
        said += words + QString::fromUtf8(withinYi ? "万" : groups[static_cast<std::size_t>(g)]);
    }
    // Ten to nineteen (of any group at the start) without the leading one: 十二, 十万.
    if (said.startsWith(QStringLiteral("一十")))
        said.remove(0, 1);
    return said;
}

} // namespace quillon
