/*
 * Looks plots up in the catalogue by name, runs them on a fixture that keeps the drawing
 * operations, the messages and the image, and checks the outcome against expected values or a
 * direct call. A data function fills a table of rows, and the test of the same name then runs once
 * for each row. The field tests go through a type-erased function, so that dialogs with different
 * field structs share one table. Fixtures are local to a test function, so no canvas or message
 * carries over from row to row.
 */
#include "algebra/algebra_plots.h"
#include "catalog/plot_catalog.h"
#include "conics/conic_plots.h"
#include "trig/trig_plots.h"
#include "support/plot_fixture.h"

#include <QtTest>

using namespace quillon;
using quillon::test::CanvasOp;
using quillon::test::PlotFixture;

// Test columns keep their values in QVariant, which needs the type declared as a metatype; the
// macro has to stand at global scope.
Q_DECLARE_METATYPE(quillon::PlotInput)

namespace {

// Fills a dialog's fields by name, each record giving its own control name as its text,
// and says which members ended up with another field's text; nothing when the members
// and the records do not name the same fields.
using NameFill = std::function<std::optional<QStringList>(const DialogFields&)>;

// Hides the Fields type behind one function signature. The returned function holds the member
// table by reference, so the table must outlive it.
template <typename Fields, std::size_t N>
NameFill nameFill(const FieldMembers<Fields, N>& members)
{
    return [&members](const DialogFields& dialog) -> std::optional<QStringList> {
        // An empty optional means the names themselves do not match, which the caller can tell
        // from an empty list, where each text reached its own member.
        if (!namesEveryField(dialog, members))
            return std::nullopt;
        Fields fields{};
        fillByName(fields, dialog, members, [](const FieldRecord& record) {
            return std::optional<QString>(QString::fromLatin1(record.name));
        });
        QStringList misplaced;
        for (const FieldMember<Fields>& member : members) {
            // The name is passed with its length, so it need not end in a null character.
            const QString name = QString::fromLatin1(member.name.data(), qsizetype(member.name.size()));
            // If the texts of txtMin and txtMax were swapped, the list would hold "txtMin holds
            // txtMax" and "txtMax holds txtMin".
            if (fields.*member.text != name)
                misplaced << name + QStringLiteral(" holds ") + fields.*member.text;
        }
        return misplaced;
    };
}

} // namespace

Q_DECLARE_METATYPE(NameFill)

class TestPlotCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsDraw_data();
    void defaultsDraw();
    void givenTextsAndOptionsReachThePlot();
    void optionDoesWhatItsClickDoes_data();
    void optionDoesWhatItsClickDoes();
    void fieldsGoByNameWhateverTheRecordsOrder_data();
    void fieldsGoByNameWhateverTheRecordsOrder();
};

void TestPlotCatalog::defaultsDraw_data()
{
    QTest::addColumn<QString>("command");
    // The rows come from the catalogue itself, so a plot added there is tested without a change
    // here.
    for (const PlotKind& plot : plotCatalog())
        QTest::newRow(plot.window) << QString::fromLatin1(plot.command);
}

void TestPlotCatalog::defaultsDraw()
{
    QFETCH(QString, command);
    const PlotKind* plot = findPlot(command);
    QVERIFY(plot);
    // The window name must lead to the very same entry as the command, as the pointers are
    // compared.
    QCOMPARE(findPlot(QString::fromLatin1(plot->window)), plot);
    PlotFixture f;
    QVERIFY(plot->plot(PlotInput{}, f.context()));
    QVERIFY(f.messages.shown.isEmpty());
    const auto& ops = f.recorder.ops();
    // This also guards the two indexed reads below, since QVERIFY leaves the function when it
    // fails.
    QVERIFY(ops.size() > 8);
    QCOMPARE(ops[0].kind, CanvasOp::Kind::Cls);
    QCOMPARE(ops[1].kind, CanvasOp::Kind::Scale);
}

void TestPlotCatalog::givenTextsAndOptionsReachThePlot()
{
    const PlotKind* power = findPlot(u"power");
    PlotFixture f;
    // An exponent that is not whole is refused with the first form only.
    QVERIFY(!power->plot(PlotInput{{{QStringLiteral("txtK"), QStringLiteral("2.5")}}, {}}, f.context()));
    // The fixture is shared by both calls: the refusal leaves one message, and the count is still
    // 1 after the second call because that one adds none.
    QCOMPARE(f.messages.shown.size(), 1);
    const PlotInput root{{{QStringLiteral("txtK"), QStringLiteral("2.5")}, {QStringLiteral("txtMin"), QStringLiteral("0")}},
                         QStringLiteral("Option2")};
    QVERIFY(power->plot(root, f.context()));
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(!findPlot(u"nothing"));
}

void TestPlotCatalog::optionDoesWhatItsClickDoes_data()
{
    QTest::addColumn<PlotInput>("input");
    QTest::addColumn<QString>("min"); // the range the dialog holds at OK
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("drawn");
    // The second form's click sets 0 to 3, where an even root is defined.
    QTest::newRow("Option2 sets its range") << PlotInput{{}, QStringLiteral("Option2")} << "0"
                                            << "3" << true;
    // The click sets 0 to 3 first, then the given −1 replaces the 0 while the 3 stays. The range
    // now reaches below 0, so the plot is refused.
    QTest::newRow("given texts go over it")
        << PlotInput{{{QStringLiteral("txtMin"), QStringLiteral("-1")}}, QStringLiteral("Option2")}
        << "-1" << "3" << false;
    QTest::newRow("Option1 sets its range")
        << PlotInput{{{QStringLiteral("txtK"), QStringLiteral("3")}}, QStringLiteral("Option1")}
        << "-2" << "2" << true;
    // The upper end stays at the dialog's own 2 instead of the 3 that a click on Option2 would
    // bring.
    QTest::newRow("no option: nothing is clicked")
        << PlotInput{{{QStringLiteral("txtMin"), QStringLiteral("-1")}}, {}} << "-1" << "2"
        << true;
}

// Runs the same plot twice, once through the catalogue and once with PowerFields filled by hand
// with the range the row expects. Result, messages and image must agree, which shows that the
// click and the given texts were applied in the right order.
void TestPlotCatalog::optionDoesWhatItsClickDoes()
{
    QFETCH(PlotInput, input);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(bool, drawn);
    PlotFixture viaCatalog;
    QCOMPARE(findPlot(u"power")->plot(input, viaCatalog.context()), drawn);

    PowerFields fields;
    // Without a given txtK the struct keeps its default, which must then match the one the
    // catalogue uses.
    if (input.texts.count(QStringLiteral("txtK")))
        fields.txtK = input.texts.at(QStringLiteral("txtK"));
    fields.txtMin = min;
    fields.txtMax = max;
    fields.Option2 = input.option == QLatin1String("Option2");
    PlotFixture direct;
    QCOMPARE(plotPower(fields, direct.context()), drawn);
    QCOMPARE(viaCatalog.messages.shown, direct.messages.shown);
    QVERIFY(viaCatalog.canvas.Image() == direct.canvas.Image());
}

void TestPlotCatalog::fieldsGoByNameWhateverTheRecordsOrder_data()
{
    // The rows hold pointers to the dialogs, not copies, so the dialog functions must return
    // references that stay valid while the test runs.
    QTest::addColumn<const DialogFields*>("dialog");
    QTest::addColumn<NameFill>("fill");
    QTest::newRow("sine") << &angleDialog(AngleCurve::Sine) << nameFill(AngleMembers);
    QTest::newRow("cotangent") << &angleDialog(AngleCurve::Cotangent) << nameFill(AngleMembers);
    QTest::newRow("power") << &powerDialog() << nameFill(PowerMembers);
    QTest::newRow("exponential") << &exponentialDialog() << nameFill(BaseMembers<ExponentialFields>);
    QTest::newRow("logarithm") << &logarithmDialog() << nameFill(BaseMembers<LogarithmFields>);
    QTest::newRow("circle") << &circleDialog() << nameFill(CircleMembers);
    QTest::newRow("ellipse") << &ellipseDialog() << nameFill(EllipseMembers);
    QTest::newRow("hyperbola") << &hyperbolaDialog() << nameFill(HyperbolaMembers);
    QTest::newRow("parabola") << &parabolaDialog() << nameFill(ParabolaMembers);
}

void TestPlotCatalog::fieldsGoByNameWhateverTheRecordsOrder()
{
    QFETCH(const DialogFields*, dialog);
    QFETCH(NameFill, fill);
    // An empty list passes but an empty optional does not, so this also proves that the dialog and
    // the member table name the same fields.
    QCOMPARE(fill(*dialog), QStringList());
    // The records in another order, as an edit of the dialog might leave them: the first
    // two swapped, then all reversed.
    DialogFields reordered = *dialog;
    // The swap needs two records; a dialog with one is simply filled again.
    if (reordered.fields.size() > 1)
        std::swap(reordered.fields[0], reordered.fields[1]);
    QCOMPARE(fill(reordered), QStringList());
    // This reverses the swapped order: records a, b, c become b, a, c and then c, a, b.
    std::reverse(reordered.fields.begin(), reordered.fields.end());
    QCOMPARE(fill(reordered), QStringList());
    // A record without a member is caught, not filled into a neighbour.
    DialogFields renamed = *dialog;
    // Only the copy is changed, as the dialog itself is shared with other code through its
    // reference.
    renamed.fields.back().name = "txtNone";
    QCOMPARE(fill(renamed), std::nullopt);
}

QTEST_APPLESS_MAIN(TestPlotCatalog)
#include "tst_plot_catalog.moc"
