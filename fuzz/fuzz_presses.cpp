// libFuzzer target: ReadNumber, a field's reading and the typed function's formula reader
// on every field text, and a sequence of presses of OK on one plot state and one canvas,
// each press under the rules of the property test.
//
// An input is up to MaxPresses records split by 0x1E. A record's first byte picks the
// plot, its second the option button (bits 0-1 and 5: none, then OptionN for N up to 7),
// overlay (bit 2), no axes (bit 3) and the clear button before the press (bit 4); the
// rest is the field
// texts in the dialog's order, split by 0x1F, as UTF-8. Fields not given keep their
// default texts.
#include "catalog/plot_catalog.h"
#include "core/plot/field_reading.h"
#include "core/plot/read_number.h"
#include "func/expression.h"
#include "property/press_check.h"

#include <QByteArray>
#include <QList>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace quillon;

namespace {

constexpr int MaxPresses = 8;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "rule broken: %s\n", qUtf8Printable(what));
    std::abort();
}

// A number read is never NaN, and a finite one reads back from its shortest exact text.
void checkReadNumber(const QString& text)
{
    const double value = ReadNumber(text);
    if (std::isnan(value))
        fail(QStringLiteral("ReadNumber read NaN"));
    if (std::isfinite(value) && ReadNumber(QString::number(value, 'g', 17)) != value)
        fail(QStringLiteral("ReadNumber does not read back %1").arg(value, 0, 'g', 17));
}

// A field's text reads as a number, never NaN; one that is a number as ReadNumber reads it,
// and one that is not whole as its leading number.
void checkFieldReading(const QString& text)
{
    for (bool inDegrees : {false, true}) {
        const FieldReading reading = readField(text, inDegrees);
        if (std::isnan(reading.value))
            fail(QStringLiteral("a field read NaN"));
        if ((IsWholeNumber(text) || !reading.whole) && reading.value != ReadNumber(text))
            fail(QStringLiteral("a field's number is not read as ReadNumber reads it"));
    }
}

// A formula is read or refused at a place within it, and once read it has a value (or
// NaN) anywhere and a typeset form.
void checkFormula(const QString& text)
{
    auto read = Expression::compile(text, {QStringLiteral("x")});
    if (const auto* error = std::get_if<ExpressionError>(&read)) {
        if (error->position < 0 || error->position > text.size() + 1)
            fail(QStringLiteral("a formula's fault at %1 of %2 characters").arg(error->position).arg(text.size()));
        return;
    }
    const Expression& f = std::get<Expression>(read);
    for (double x : {-1.0, 0.0, 0.5, 1e300, -HUGE_VAL})
        (void)f(x);
    (void)f.formula().linear();
}

const QStringList& allowedMessages()
{
    static const QStringList allowed = [] {
        QStringList texts = test::plotMessages(QStringLiteral(QUILLON_SOURCE_DIR));
        if (texts.isEmpty())
            fail(QStringLiteral("the message texts were not found in the sources"));
        return texts;
    }();
    return allowed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<PlotKind>& catalog = plotCatalog();
    const QList<QByteArray> records =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)).split('\x1e');

    PlotState state;
    Canvas canvas(QSize(PictureInteriorPixels, PictureInteriorPixels));
    test::CanvasWatch watch(canvas);
    int presses = 0;
    for (const QByteArray& record : records) {
        if (record.size() < 2 || ++presses > MaxPresses)
            continue;
        const PlotKind& kind = catalog[std::uint8_t(record[0]) % catalog.size()];
        const std::uint8_t flags = std::uint8_t(record[1]);
        PlotInput input;
        const int option = (flags & 3) | ((flags & 32) ? 4 : 0);
        if (option > 0 && option <= kind.options.size())
            input.option = kind.options.value(option - 1);
        const PlotOptions options{(flags & 4) != 0, (flags & 8) != 0};
        if (flags & 16)
            canvas.Cls();

        const QList<QByteArray> texts = record.mid(2).split('\x1f');
        for (std::size_t i = 0; i < kind.fields.size() && i < std::size_t(texts.size()); ++i) {
            const QString text = QString::fromUtf8(texts[qsizetype(i)]);
            checkReadNumber(text);
            checkFieldReading(text);
            checkFormula(text);
            input.texts[QString::fromLatin1(kind.fields[i].name)] = text;
        }

        const test::PressOutcome outcome =
            test::pressChecked(kind, input, state, watch, options, allowedMessages());
        if (!outcome.fault.isEmpty())
            fail(test::describePress(kind, input, options) + QStringLiteral(": ") + outcome.fault);
    }
    return 0;
}
