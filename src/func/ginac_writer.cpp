#include "func/ginac_writer.h"

#include "core/plot/formula.h"

#include <QStringList>

#include <algorithm>
#include <sstream>
#include <vector>

namespace quillon {
namespace {

using GiNaC::ex;

const QString Minus = QStringLiteral("−");

bool isNumber(const ex& e)
{
    return GiNaC::is_a<GiNaC::numeric>(e);
}

// The power of x a term carries, for the order of a sum: x³ before x before a constant;
// a term with x in it that is no power (sin x) after the powers.
double xPower(const ex& term, const GiNaC::realsymbol& x)
{
    if (!term.has(x))
        return -1e300;
    if (term.is_equal(x))
        return 1;
    if (GiNaC::is_a<GiNaC::power>(term) && term.op(0).is_equal(x) && isNumber(term.op(1)))
        return GiNaC::ex_to<GiNaC::numeric>(term.op(1)).to_double();
    if (GiNaC::is_a<GiNaC::mul>(term)) {
        double most = -1e299;
        for (std::size_t i = 0; i < term.nops(); ++i)
            most = std::max(most, xPower(term.op(i), x));
        return most;
    }
    return -1e299;
}

// Whether the term's number is negative: −x², −3.
bool leadsNegative(const ex& term)
{
    if (isNumber(term))
        return GiNaC::ex_to<GiNaC::numeric>(term).is_negative();
    if (GiNaC::is_a<GiNaC::mul>(term)) {
        for (std::size_t i = 0; i < term.nops(); ++i) {
            if (isNumber(term.op(i)))
                return GiNaC::ex_to<GiNaC::numeric>(term.op(i)).is_negative();
        }
    }
    return false;
}

class Writer {
public:
    explicit Writer(const GiNaC::realsymbol& x) : x_(x) {}

    QString sum(const ex& e) const
    {
        std::vector<ex> terms;
        if (GiNaC::is_a<GiNaC::add>(e)) {
            for (std::size_t i = 0; i < e.nops(); ++i)
                terms.push_back(e.op(i));
        } else {
            terms.push_back(e);
        }
        std::stable_sort(terms.begin(), terms.end(),
                         [this](const ex& a, const ex& b) { return xPower(a, x_) > xPower(b, x_); });
        // A sum starts with a positive term where it has one: 9 − x², not −x² + 9.
        const auto positive = std::find_if(terms.begin(), terms.end(), [](const ex& term) { return !leadsNegative(term); });
        if (positive != terms.end())
            std::rotate(terms.begin(), positive, positive + 1);
        QString text;
        for (const ex& term : terms) {
            bool negative = false;
            const QString written = signedTerm(term, negative);
            if (text.isEmpty())
                text = negative ? Minus + written : written;
            else
                text += (negative ? QStringLiteral(" − ") : QStringLiteral(" + ")) + written;
        }
        return text;
    }

private:
    // A term without its sign: its number in front, its factors, then a bar and what it
    // is divided by.
    QString signedTerm(const ex& term, bool& negative) const
    {
        std::vector<ex> factors;
        if (GiNaC::is_a<GiNaC::mul>(term)) {
            for (std::size_t i = 0; i < term.nops(); ++i)
                factors.push_back(term.op(i));
        } else {
            factors.push_back(term);
        }
        // x and its powers lead the factors they multiply: xeˣ.
        std::stable_partition(factors.begin(), factors.end(), [this](const ex& f) {
            return f.is_equal(x_) || (GiNaC::is_a<GiNaC::power>(f) && f.op(0).is_equal(x_));
        });
        GiNaC::numeric number = 1;
        QStringList roots, leading, upper, trailing, lower;
        for (const ex& f : factors) {
            if (isNumber(f)) {
                number *= GiNaC::ex_to<GiNaC::numeric>(f);
            } else if (GiNaC::is_a<GiNaC::power>(f) && isNumber(f.op(1)) &&
                       GiNaC::ex_to<GiNaC::numeric>(f.op(1)).is_negative()) {
                // x before the constants it is divided by: 1/(x ln 2).
                const QString under = factor(GiNaC::pow(f.op(0), -f.op(1)));
                if (f.has(x_))
                    lower.prepend(under);
                else
                    lower << under;
            } else if (GiNaC::is_a<GiNaC::power>(f) && !f.has(x_) && isNumber(f.op(0))) {
                roots << factor(f); // √3 goes with the number
            } else if (f.is_equal(GiNaC::Pi)) {
                leading << QStringLiteral("π");
            } else if (!f.has(x_)) {
                trailing << factor(f); // ln 2 after the powers it scales
            } else {
                upper << factor(f);
            }
        }
        negative = number.is_negative();
        number = GiNaC::abs(number);
        const GiNaC::numeric top = number.numer(), bottom = number.denom();
        const QString lowerText = (bottom == 1 ? QString() : numberText(bottom)) + joined(lower);
        const int lowerParts = (bottom == 1 ? 0 : 1) + static_cast<int>(lower.size());
        const QString variable = joined(upper + trailing);
        QString constant = (top == 1 && (!roots.isEmpty() || !leading.isEmpty()) ? QString() : numberText(top)) +
                           roots.join(QString()) +
                           leading.join(QString());
        if (top == 1 && !variable.isEmpty() && roots.isEmpty() && leading.isEmpty())
            constant.clear();
        if (top == 1 && variable.isEmpty() && leading.isEmpty() && roots.isEmpty())
            constant = QStringLiteral("1");
        if (lowerParts == 0)
            return constant + variable;
        const QString under = lowerParts > 1 ? QLatin1Char('(') + lowerText + QLatin1Char(')') : lowerText;
        // (√3/2)x: a fraction in front of x keeps to itself; 2/x is one fraction.
        if (lower.isEmpty() && !variable.isEmpty())
            return QLatin1Char('(') + (constant.isEmpty() ? QStringLiteral("1") : constant) + QLatin1Char('/') + under +
                   QLatin1Char(')') + variable;
        const QString over = (constant.isEmpty() ? QString() : constant) + variable;
        return (over.isEmpty() ? QStringLiteral("1") : over) + QLatin1Char('/') + under;
    }

    // Factors side by side, a logarithm apart from what comes before it: "x ln 10".
    static QString joined(const QStringList& factors)
    {
        QString text;
        for (const QString& f : factors)
            text += (!text.isEmpty() && f.startsWith(QLatin1String("ln")) && !text.endsWith(QChar(0x02E3)) ? QStringLiteral(" ") : QString()) + f;
        return text;
    }

    static QString numberText(const GiNaC::numeric& n)
    {
        std::ostringstream out;
        out << n;
        return QString::fromStdString(out.str()).replace(QLatin1Char('-'), Minus);
    }

    // A factor as it stands in a product: a sum, or a negative, in parentheses.
    QString factor(const ex& e) const
    {
        if (GiNaC::is_a<GiNaC::add>(e))
            return QLatin1Char('(') + sum(e) + QLatin1Char(')');
        if (GiNaC::is_a<GiNaC::power>(e))
            return power(e.op(0), e.op(1));
        if (GiNaC::is_a<GiNaC::function>(e))
            return call(e, QString());
        if (isNumber(e)) {
            const GiNaC::numeric n = GiNaC::ex_to<GiNaC::numeric>(e);
            const QString text = numberText(n);
            return n.is_integer() && !n.is_negative() ? text : QLatin1Char('(') + text + QLatin1Char(')');
        }
        if (e.is_equal(GiNaC::Pi))
            return QStringLiteral("π");
        if (GiNaC::is_a<GiNaC::mul>(e))
            return QLatin1Char('(') + sum(e) + QLatin1Char(')');
        std::ostringstream out;
        out << e;
        return QString::fromStdString(out.str());
    }

    // What goes under √ or after a function: one letter or number as it is, else in
    // parentheses.
    QString argument(const ex& e) const
    {
        const QString text = sum(e);
        return e.is_equal(x_) || (isNumber(e) && GiNaC::ex_to<GiNaC::numeric>(e).is_pos_integer())
                   ? text
                   : QLatin1Char('(') + text + QLatin1Char(')');
    }

    QString power(const ex& base, const ex& exponent) const
    {
        if (exponent.is_equal(GiNaC::numeric(1, 2)))
            return QStringLiteral("√") + argument(base);
        if (GiNaC::is_a<GiNaC::function>(base) && isNumber(exponent) &&
            GiNaC::ex_to<GiNaC::numeric>(exponent).is_pos_integer() &&
            GiNaC::ex_to<GiNaC::function>(base).get_name() != "exp")
            return call(base, raised(exponent));
        const QString bottom = GiNaC::is_a<GiNaC::symbol>(base) || GiNaC::is_a<GiNaC::constant>(base) ||
                                       (isNumber(base) && GiNaC::ex_to<GiNaC::numeric>(base).is_pos_integer())
                                   ? sum(base)
                                   : QLatin1Char('(') + sum(base) + QLatin1Char(')');
        return bottom + raised(exponent);
    }

    // An exponent raised: in superscripts where each of its characters has one ("²",
    // "ˣ"), else after ^ in parentheses.
    QString raised(const ex& exponent) const
    {
        const QString text = sum(exponent);
        const QString up = shifted(QString(text).replace(Minus, QStringLiteral("-")), true);
        if (!up.isEmpty())
            return up;
        return QStringLiteral("^(") + text + QLatin1Char(')');
    }

    QString call(const ex& e, const QString& raisedPower) const
    {
        const std::string name = GiNaC::ex_to<GiNaC::function>(e).get_name();
        const ex u = e.op(0);
        if (name == "exp")
            return QStringLiteral("e") + raised(u);
        if (name == "abs")
            return QLatin1Char('|') + sum(u) + QLatin1Char('|') + raisedPower;
        if (name == "realcbrt")
            return QStringLiteral("∛") + argument(u) + raisedPower;
        static const std::vector<std::pair<std::string, const char*>> names = {
            {"log", "ln"},         {"asin", "arcsin"}, {"acos", "arccos"}, {"atan", "arctan"},
            {"csgn", "sgn"},
        };
        QString written = QString::fromStdString(name);
        for (const auto& [known, textbook] : names) {
            if (known == name)
                written = QString::fromUtf8(textbook);
        }
        if (isNumber(u))
            return written + raisedPower + QLatin1Char(' ') + sum(u); // ln 2
        return written + raisedPower + QLatin1Char('(') + sum(u) + QLatin1Char(')');
    }

    const GiNaC::realsymbol& x_;
};

} // namespace

QString textbookText(const GiNaC::ex& e, const GiNaC::realsymbol& x)
{
    return Writer(x).sum(e);
}

std::string sourceText(const GiNaC::ex& e)
{
    if (e.has(GiNaC::csgn(GiNaC::wild())) || e.has(GiNaC::abs(GiNaC::wild())))
        return {};
    std::ostringstream out;
    out << GiNaC::dflt << e;
    std::string text = out.str();
    // GiNaC's names where the language has its own: Pi, and log for the natural logarithm.
    const std::vector<std::pair<std::string, std::string>> renamed = {{"Pi", "pi"}, {"log(", "ln("}};
    for (const auto& [from, to] : renamed) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text.find("realcbrt") == std::string::npos ? text : std::string();
}

} // namespace quillon
