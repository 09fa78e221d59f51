#include "core/plot/field_reading.h"

#include "core/plot/formula.h"
#include "core/plot/read_number.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillon {
namespace {

constexpr double TruePi = 3.14159265358979323846;

// The text with blanks left out and full-width forms and the true minus as plain ones:
// what an input method types is what the keyboard would.
QString plainForms(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n' || u == u'\u3000')
            continue;
        if (u >= 0xFF01 && u <= 0xFF5E) // full-width ASCII
            plain.append(QChar(static_cast<char16_t>(u - 0xFEE0)));
        else if (u == u'\u2212' || u == u'\u2013')
            plain.append(QLatin1Char('-'));
        else if (u == u'\u00d7' || u == u'\u00b7' || u == u'\u22c5')
            plain.append(QLatin1Char('*'));
        else if (u == u'\u00f7')
            plain.append(QLatin1Char('/'));
        else if (u == u'\u5ea6') // 度, as the degree sign is said
            plain.append(QChar(u'\u00b0'));
        else
            plain.append(c);
    }
    return plain;
}

// A formula of numbers over the plain text, by recursive descent; products left out
// bind as written ones, left to right, so 3/4π is (3/4)·π.
class FieldFormula {
public:
    FieldFormula(const QString& text, bool inDegrees)
        : text_(text), pi_(inDegrees ? 180 : TruePi), degree_(inDegrees ? 1 : TruePi / 180)
    {
    }

    std::optional<double> value()
    {
        const std::optional<double> v = sum();
        if (!v || pos_ != text_.size())
            return std::nullopt;
        return v;
    }

private:
    QChar peek(qsizetype ahead = 0) const
    {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : QChar();
    }
    bool take(char16_t c)
    {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }
    bool takeWord(QLatin1String word)
    {
        if (!QStringView(text_).mid(pos_).startsWith(word))
            return false;
        pos_ += word.size();
        return true;
    }

    std::optional<double> sum()
    {
        std::optional<double> v = product();
        while (v && (peek() == u'+' || peek() == u'-')) {
            const bool minus = text_[pos_++] == u'-';
            const std::optional<double> next = product();
            if (!next)
                return std::nullopt;
            v = minus ? *v - *next : *v + *next;
        }
        return v;
    }

    bool startsFactor() const
    {
        const QChar c = peek();
        return isAsciiDigit(c) || c == u'.' || c == u'(' || c == u'\u03c0' || c == u'\u221a' || c == u'e' ||
               c == u'p' || c == u's';
    }

    std::optional<double> product()
    {
        std::optional<double> v = signedPower();
        while (v) {
            const bool divide = peek() == u'/';
            if (peek() == u'*' || divide)
                ++pos_;
            else if (!startsFactor())
                break;
            const std::optional<double> next = signedPower();
            // A quotient by zero has no value.
            if (!next || (divide && *next == 0))
                return std::nullopt;
            v = divide ? *v / *next : *v * *next;
        }
        return v;
    }

    // A sign binds looser than a power: −2² is −4.
    std::optional<double> signedPower()
    {
        if (take(u'-')) {
            const std::optional<double> v = signedPower();
            return v ? std::optional<double>(-*v) : std::nullopt;
        }
        if (take(u'+'))
            return signedPower();
        return power();
    }

    std::optional<double> power()
    {
        const std::optional<double> base = raised();
        if (!base || !take(u'^'))
            return base;
        const std::optional<double> exponent = signedPower();
        return exponent ? std::optional<double>(std::pow(*base, *exponent)) : std::nullopt;
    }

    // A factor with the squares, cubes and degree signs after it.
    std::optional<double> raised()
    {
        std::optional<double> v = factor();
        while (v) {
            if (take(u'\u00b2'))
                v = *v * *v;
            else if (take(u'\u00b3'))
                v = *v * *v * *v;
            else if (take(u'\u00b0'))
                v = *v * degree_;
            else
                break;
        }
        return v;
    }

    std::optional<double> factor()
    {
        if (take(u'(')) {
            const std::optional<double> v = sum();
            return v && take(u')') ? v : std::nullopt;
        }
        if (take(u'\u03c0') || takeWord(QLatin1String("pi")))
            return pi_;
        if (take(u'\u221a') || takeWord(QLatin1String("sqrt"))) {
            const std::optional<double> v = raised();
            return v ? std::optional<double>(std::sqrt(*v)) : std::nullopt;
        }
        if (take(u'e'))
            return std::exp(1.0);
        return number();
    }

    // Digits with at most one period and an exponent only where digits follow its letter,
    // read as ReadNumber reads them: 2e3 is 2000, 2e is 2·e.
    std::optional<double> number()
    {
        const qsizetype from = pos_;
        bool digits = false;
        bool period = false;
        for (; isAsciiDigit(peek()) || (peek() == u'.' && !period); ++pos_) {
            digits = digits || isAsciiDigit(peek());
            period = period || peek() == u'.';
        }
        if (!digits)
            return std::nullopt;
        if (peek() == u'e' || peek() == u'E') {
            const qsizetype sign = peek(1) == u'+' || peek(1) == u'-' ? 1 : 0;
            if (isAsciiDigit(peek(1 + sign))) {
                pos_ += 1 + sign;
                while (isAsciiDigit(peek()))
                    ++pos_;
            }
        }
        return ReadNumber(QStringView(text_).mid(from, pos_ - from));
    }

    const QString& text_;
    const double pi_;
    const double degree_;
    qsizetype pos_ = 0;
};

} // namespace

FieldReading readField(QStringView text, bool inDegrees)
{
    if (IsWholeNumber(text))
        return {ReadNumber(text), true};
    const QString plain = plainForms(text);
    // An empty field has nothing to misread: it is 0, as it always was.
    if (plain.isEmpty())
        return {0, true};
    // Nesting deeper than any formula needs is not read as one, so reading never recurses
    // without bound.
    if (plain.count(QLatin1Char('(')) <= MaxNesting && plain.size() <= 4 * MaxNesting) {
        FieldFormula formula(plain, inDegrees);
        const std::optional<double> value = formula.value();
        if (value && std::isfinite(*value))
            return {*value, true};
    }
    return {ReadNumber(text), false};
}

bool isInDegrees(const FieldRecord& record)
{
    return record.unit && std::string_view(record.unit) == "度";
}

double FieldReader::operator()(std::string_view name, QStringView text)
{
    const FieldRecord& record = dialog_.field(name);
    const FieldReading reading = readField(text, isInDegrees(record));
    if (!reading.whole && std::find(noted_.begin(), noted_.end(), name) == noted_.end()) {
        noted_.emplace_back(name);
        notes_ << QString::fromUtf8(record.spoken) + QStringLiteral(" 读作 ") + formulaNumber(reading.value);
    }
    return reading.value;
}

} // namespace quillon
