/*
 * Turns typed text into tokens in one pass from left to right. Tokenizer::run looks at the
 * character at i_ and picks the method that reads the token starting there; that method appends to
 * tokens_ and moves i_ past what it has read. Positions are indexes into the text as typed, so
 * they still fit after a character has been replaced by its ASCII form or has given several
 * tokens. The first character that starts no token ends the pass with an error.
 */
#include "func/typed_tokens.h"

#include "core/plot/read_number.h"

namespace quillon {

QChar plainCharacter(QChar c)
{
    const char16_t u = c.unicode();
    // The full-width block keeps the order of ASCII, so one subtraction maps it: ｘ is 0xff58, and
    // 0xff58 - 0xfee0 = 0x78, which is x.
    if (u >= 0xff01 && u <= 0xff5e) // full-width forms of ASCII
        return QChar(static_cast<char16_t>(u - 0xfee0));
    switch (u) {
    case 0x2212: // minus sign
    case 0x2013: // en dash
        return QLatin1Char('-');
    case 0x00d7: // ×
    case 0x00b7: // ·
    case 0x22c5: // ⋅
        return QLatin1Char('*');
    case 0x00f7: // ÷
        return QLatin1Char('/');
    case 0x3002: // 。 typed for a decimal point
        return QLatin1Char('.');
    case 0x3010: // 【
        return QLatin1Char('[');
    case 0x3011: // 】
        return QLatin1Char(']');
    default:
        return c;
    }
}

namespace {

using Kind = Token::Kind;
using Error = ExpressionError::Kind;

QChar plain(QChar c)
{
    return plainCharacter(c);
}

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The superscript digits, signs and letters, in the order of "0123456789-+xy".
int superscriptOf(QChar c)
{
    // The index is the meaning that superscript() relies on: 0 to 9 are the digits themselves, 10
    // is minus, 11 plus, 12 x and 13 y. Any other character gives -1. A new sign has to go at the
    // end or those numbers shift.
    static const QString superscripts = QStringLiteral(
        "\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079\u207b\u207a\u02e3\u02b8");
    return static_cast<int>(superscripts.indexOf(c));
}

// A subscript digit's value; -1 for any other character.
int subscriptOf(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x2080 && u <= 0x2089 ? u - 0x2080 : -1;
}

class Tokenizer {
public:
    explicit Tokenizer(const QString& text) : text_(text) {}

    std::variant<std::vector<Token>, ExpressionError> run()
    {
        while (i_ < text_.size()) {
            const QChar typed = text_[i_];
            // Tests for ASCII use the plain form, so full-width input takes the same branches;
            // tests for signs such as π or ² use the typed character, which has no ASCII form.
            const QChar c = plain(typed);
            const int at = static_cast<int>(i_);
            if (c.isSpace()) {
                // White space gives no token but still ends a name or a number, and it counts in
                // the positions of what follows.
                ++i_;
            } else if (isAsciiDigit(c) || (c == u'.' && i_ + 1 < text_.size() && isAsciiDigit(plain(text_[i_ + 1])))) {
                number();
            } else if (isLetter(c)) {
                name();
            } else if (typed == u'\u03c0') { // π
                push(Kind::Name, QStringLiteral("pi"), at);
                ++i_;
            } else if (typed == u'\u03b8') { // θ
                push(Kind::Name, QStringLiteral("theta"), at);
                ++i_;
            } else if (typed == u'\u221a' || typed == u'\u221b') { // √ ∛
                push(Kind::Name, QString(typed), at);
                ++i_;
            } else if (superscriptOf(typed) >= 0) {
                superscript();
            } else if (subscriptOf(typed) >= 0) {
                subscript();
            } else if (typed == u'\u2026') { // "……", a Chinese input method's caret
                push(Kind::Operator, QStringLiteral("^"), at);
                // One … is a caret too, and a pair is taken together so that it does not become
                // two carets.
                i_ += plainAt(i_ + 1) == u'\u2026' ? 2 : 1;
            } else if (typed == u'\u00b0') { // °
                push(Kind::Operator, QStringLiteral("\u00b0"), at);
                ++i_;
            } else if (!symbol(c, at)) {
                // The error carries the character as the user typed it, not its plain form.
                return ExpressionError{Error::UnknownCharacter, at, QString(typed)};
            }
        }
        return tokens_;
    }

private:
    // Past the end this gives a null character, which is neither a digit, a letter nor a sign, so
    // the loops and look-aheads that use it need no bounds check of their own.
    QChar plainAt(qsizetype at) const { return at < text_.size() ? plain(text_[at]) : QChar(); }

    void push(Kind kind, const QString& text, int at, double value = 0)
    {
        tokens_.push_back({kind, text, at, value, false});
    }

    // Digits with at most one period, then an exponent when digits follow the E; the
    // value as the dialogs read it.
    void number()
    {
        const int at = static_cast<int>(i_);
        QString digits;
        bool period = false;
        // A second period ends the number: "1.2.3" gives 1.2 and then .3, since run() starts a
        // number at a period with a digit after it.
        while (isAsciiDigit(plainAt(i_)) || (plainAt(i_) == u'.' && !period)) {
            period = period || plainAt(i_) == u'.';
            digits += plainAt(i_++);
        }
        const QChar e = plainAt(i_);
        if (e == u'e' || e == u'E') {
            // j looks ahead without moving i_, so an e that is no exponent is left for name():
            // "2e-3" is one number, while "2e-x" gives 2, e, - and x.
            qsizetype j = i_ + 1;
            if (plainAt(j) == u'+' || plainAt(j) == u'-')
                ++j;
            if (isAsciiDigit(plainAt(j))) {
                while (i_ < j)
                    digits += plainAt(i_++);
                while (isAsciiDigit(plainAt(i_)))
                    digits += plainAt(i_++);
            }
        }
        push(Kind::Number, {}, at, ReadNumber(digits));
    }

    void name()
    {
        const int at = static_cast<int>(i_);
        QString word;
        // Digits stay in the word, so "sin2x" leaves here as one Name token; a number typed before
        // a name, as in "2x", has already been taken by number().
        while (isLetter(plainAt(i_)) || isAsciiDigit(plainAt(i_)))
            word += plainAt(i_++);
        push(Kind::Name, word, at);
    }

    // A run of superscripts is a power: x⁻¹ is x^(-1).
    void superscript()
    {
        const int at = static_cast<int>(i_);
        push(Kind::Operator, QStringLiteral("^"), at);
        push(Kind::Open, QStringLiteral("("), at);
        // The parentheses were not typed, so both are marked implicit. They hold the whole run
        // together as the exponent.
        tokens_.back().implicit = true;
        QString digits;
        int digitsAt = at;
        // Digits collect until a sign, a letter or the end of the run, and are then pushed as one
        // number at the place of the first. For 2ˣ⁻¹⁰ the run gives x, then -, then 10 from the
        // two digits, and the loop stops with i_ just after it.
        for (int s; i_ < text_.size() && (s = superscriptOf(text_[i_])) >= 0; ++i_) {
            if (s >= 12) {
                if (!digits.isEmpty())
                    push(Kind::Number, {}, digitsAt, ReadNumber(digits));
                digits.clear();
                push(Kind::Name, s == 12 ? QStringLiteral("x") : QStringLiteral("y"), static_cast<int>(i_));
                continue;
            }
            if (s < 10) {
                if (digits.isEmpty())
                    digitsAt = static_cast<int>(i_);
                digits += QChar(static_cast<char16_t>(u'0' + s));
                continue;
            }
            if (!digits.isEmpty())
                push(Kind::Number, {}, digitsAt, ReadNumber(digits));
            digits.clear();
            push(Kind::Operator, s == 10 ? QStringLiteral("-") : QStringLiteral("+"), static_cast<int>(i_));
        }
        if (!digits.isEmpty())
            push(Kind::Number, {}, digitsAt, ReadNumber(digits));
        // run() calls this only at a superscript, so at least one was read and i_ - 1 is the run's
        // last character.
        push(Kind::Close, QStringLiteral(")"), static_cast<int>(i_ - 1));
        tokens_.back().implicit = true;
    }

    // A run of subscript digits, a logarithm's base: log₂ is log _ 2.
    void subscript()
    {
        const int at = static_cast<int>(i_);
        QString digits;
        for (int s; i_ < text_.size() && (s = subscriptOf(text_[i_])) >= 0; ++i_)
            digits += QChar(static_cast<char16_t>(u'0' + s));
        // Nothing was typed for the "_", so it shares the place of the first subscript digit with
        // the number.
        push(Kind::Operator, QStringLiteral("_"), at);
        push(Kind::Number, {}, at, ReadNumber(digits));
    }

    // Reads a sign of one or two characters. True means that a token was pushed and i_ moved;
    // false leaves both untouched, and run() then reports the character as unknown. The look-ahead
    // is in plain form as well, so a full-width "＜＝" becomes "<=" like the ASCII pair.
    bool symbol(QChar c, int at)
    {
        const QChar next = plainAt(i_ + 1);
        // length counts the characters typed, not those of the token's text, and the two may
        // differ: "**" is two characters for "^".
        const auto take = [&](Kind kind, const char* text, int length) {
            push(kind, QLatin1String(text), at);
            i_ += length;
            return true;
        };
        // A token that is the character itself.
        const auto own = [&](Kind kind) {
            push(kind, QString(c), at);
            ++i_;
            return true;
        };
        switch (c.unicode()) {
        case u'(':
        case u'[':
        case u'{':
            return own(Kind::Open);
        case u')':
        case u']':
        case u'}':
            return own(Kind::Close);
        case u';':
        case u',':
            return own(Kind::Comma);
        case u'*':
            return next == u'*' ? take(Kind::Operator, "^", 2) : own(Kind::Operator);
        case u'|':
        case u'+':
        case u'-':
        case u'/':
        case u'^':
        case u'_':
        case u'?':
        case u':':
            return own(Kind::Operator);
        case u'<':
        case u'>':
            return next == u'=' ? take(Kind::Operator, c == u'<' ? "<=" : ">=", 2)
                                : own(Kind::Operator);
        case u'=':
            // A single = is taken as a comparison too, so "=" and "==" give the same token.
            return take(Kind::Operator, "==", next == u'=' ? 2 : 1);
        case u'!':
            // A lone ! has no token: the test fails before take runs, and the character is
            // reported as unknown. A lone & goes the same way.
            return next == u'=' && take(Kind::Operator, "!=", 2);
        case u'&':
            return next == u'&' && take(Kind::Operator, "&&", 2);
        case u'\u2264':
            return take(Kind::Operator, "<=", 1);
        case u'\u2265':
            return take(Kind::Operator, ">=", 1);
        case u'\u2260':
            return take(Kind::Operator, "!=", 1);
        default:
            return false;
        }
    }

    // A reference, not a copy: the text has to outlive the Tokenizer, as it does in typedTokens,
    // which builds and runs it in one expression.
    const QString& text_;
    qsizetype i_ = 0;
    std::vector<Token> tokens_;
};

} // namespace

std::variant<std::vector<Token>, ExpressionError> typedTokens(const QString& text)
{
    return Tokenizer(text).run();
}

} // namespace quillon
