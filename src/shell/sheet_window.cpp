/*
 * Lets the user arrange a sheet of panels, previews it, writes it as PDF, and opens and saves it
 * as a session. showChoices() copies the sheet into the controls and readChoices() copies the
 * controls into the sheet; showing_ keeps the first from setting off the second. A changed control
 * goes through choicesChanged() to the redraw_ timer and from there to refreshPreview(), and a
 * changed list of panels joins that path through panelsChanged(). Both saves read the controls
 * once more and give up when a tick step cannot be read.
 */
#include "shell/sheet_window.h"

#include "core/media/unsaved_messages.h"
#include "core/plot/messages.h"
#include "core/view/sheet_session.h"
#include "shell/spoken_news.h"
#include "shell/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace quillon {
namespace {

// The papers offered, by the names a sheet session and quillon-plot's --page use.
constexpr std::pair<const char*, const char*> Papers[] = {
    {"a4", "A4"}, {"a3", "A3"}, {"a5", "A5"}, {"b5", "B5"}, {"16k", "16K"}, {"8k", "8K"}, {"letter", "Letter"}};
constexpr int MostCells = 10;          // columns or rows the window offers
constexpr qreal PageGapPixels = 8;     // between the pages of the preview
const QString PdfFilter = QStringLiteral("PDF 文件 (*.pdf)");
const QString SheetFilter = QStringLiteral("Quillon 作业 (*.quillon)");

const SheetControl& control(const char* name)
{
    return namedControl(SheetControls, name);
}

// The control of the record, a label or a check box with its caption.
template <typename Control>
Control* addNamed(QWidget* parent, const char* name)
{
    // The qualified name reaches the shared helper in quillon; an unqualified one would stop at
    // the template of this unnamed namespace.
    auto* widget = quillon::addNamed<Control>(parent, SheetControls, name);
    // Decided at compile time, because a spin box or a combo box has no setText(), and that of a
    // line edit would enter the caption as if it had been typed.
    if constexpr (std::is_base_of_v<QLabel, Control> || std::is_base_of_v<QCheckBox, Control>)
        widget->setText(QString::fromUtf8(control(name).caption));
    return widget;
}

QPushButton* addNamedButton(QWidget* parent, const char* name)
{
    return quillon::addNamedButton(parent, SheetControls, name);
}

// A field's label names it for the mouse; the spoken name is the field's own.
QLabel* addLabelFor(QWidget* parent, const char* name, QWidget* field)
{
    auto* label = addNamed<QLabel>(parent, name);
    label->setBuddy(field);
    return label;
}

// The last press of a panel: the curve it stands for as a reference.
std::optional<Press> lastPress(const SheetPanelPresses& panel)
{
    // Searches from the end and passes over entries without a press: [A, B, none] gives B. A panel
    // with no press at all gives nullopt.
    const auto last = std::find_if(panel.presses.rbegin(), panel.presses.rend(),
                                   [](const std::optional<Press>& press) { return press.has_value(); });
    return last == panel.presses.rend() ? std::nullopt : *last;
}

// The pages side by side, each as tall as height.
QImage sideBySide(const std::vector<QImage>& pages, int height)
{
    std::vector<QImage> scaled;
    int width = 0;
    for (const QImage& page : pages) {
        scaled.push_back(page.scaledToHeight(height, Qt::SmoothTransformation));
        width += scaled.back().width() + static_cast<int>(PageGapPixels);
    }
    // Each page added its width and a gap of 8, so one gap is taken off again: two pages 300 wide
    // give 616 - 8 = 608. Without pages the sum would be -8, and max() keeps the image one pixel
    // wide.
    QImage strip(std::max(1, width - static_cast<int>(PageGapPixels)), height, QImage::Format_RGB32);
    // The pages fill the whole height, so this grey is seen only in the gaps between them.
    strip.fill(QColor(160, 160, 160));
    QPainter painter(&strip);
    int x = 0;
    for (const QImage& page : scaled) {
        painter.drawImage(x, 0, page);
        x += page.width() + static_cast<int>(PageGapPixels);
    }
    return strip;
}

} // namespace

SheetWindow::SheetWindow(QWidget* parent, SheetDocument& sheet, PressRunner runner, PressCheck check,
                         Messages messages)
    : QDialog(parent), sheet_(sheet), runner_(std::move(runner)), check_(std::move(check)),
      messages_(std::move(messages))
{
    setObjectName(QStringLiteral("frmSheet"));
    setWindowTitle(QStringLiteral("作业"));
    setAccessibleName(QStringLiteral("作业"));
    count_ = addNamed<QLabel>(this, "lblCount");
    QPushButton* remove = addNamedButton(this, "cmdRemove");
    title_ = addNamed<QLineEdit>(this, "txtTitle");
    addLabelFor(this, "lblTitle", title_);
    name_line_ = addNamed<QCheckBox>(this, "chkNameLine");
    columns_ = addNamed<QSpinBox>(this, "spnColumns");
    rows_ = addNamed<QSpinBox>(this, "spnRows");
    addLabelFor(this, "lblColumns", columns_);
    addLabelFor(this, "lblRows", rows_);
    // Set before showChoices() fills in the grid, since a spin box holds any value it is given to
    // the range it has at that moment.
    for (QSpinBox* cells : {columns_, rows_})
        cells->setRange(1, MostCells);
    page_ = addNamed<QComboBox>(this, "cboPage");
    addLabelFor(this, "lblPage", page_);
    // The item's data is the name the sheet stores and the caption is only for the eye:
    // showChoices() searches by the data and readChoices() reads it back.
    for (const auto& [name, caption] : Papers)
        page_->addItem(QString::fromLatin1(caption), QString::fromLatin1(name));
    landscape_ = addNamed<QCheckBox>(this, "chkLandscape");
    answers_ = addNamed<QCheckBox>(this, "chkAnswers");
    student_blank_ = addNamed<QCheckBox>(this, "chkStudentBlank");
    radians_ = addNamed<QCheckBox>(this, "chkRadians");
    x_step_ = addNamed<QLineEdit>(this, "txtXStep");
    y_step_ = addNamed<QLineEdit>(this, "txtYStep");
    addLabelFor(this, "lblXStep", x_step_);
    addLabelFor(this, "lblYStep", y_step_);
    for (QLineEdit* step : {x_step_, y_step_})
        step->setPlaceholderText(QStringLiteral("自动"));
    facts_ = addNamed<QCheckBox>(this, "chkFacts");
    reference_ = addNamed<QComboBox>(this, "cboReference");
    addLabelFor(this, "lblReference", reference_);
    status_ = addNamed<QLabel>(this, "lblStatus");
    status_->setWordWrap(true);
    news_ = new SpokenNews(this);
    auto* scroll = addNamed<QScrollArea>(this, "scrPreview");
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("lblPreview"));
    picture_->setAccessibleName(QString::fromUtf8(control("lblPreview").spoken));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(picture_);
    scroll->setWidgetResizable(true);
    QPushButton* openButton = addNamedButton(this, "cmdOpenSheet");
    QPushButton* savePdfButton = addNamedButton(this, "cmdSavePdf");
    QPushButton* saveSheetButton = addNamedButton(this, "cmdSaveSheet");
    QPushButton* close = addNamedButton(this, "cmdClose");
    savePdfButton->setDefault(true);

    // Fills the controls before panelsChanged() below reads them. Otherwise readChoices() would
    // put their blank starting values into the sheet.
    showChoices();
    // Starting a running timer begins its wait anew, so a burst of changes ends in a single
    // redraw.
    redraw_.setSingleShot(true);
    redraw_.setInterval(150); // typing a title redraws once it pauses
    connect(&redraw_, &QTimer::timeout, this, &SheetWindow::refreshPreview);
    for (QLineEdit* field : {title_, x_step_, y_step_})
        connect(field, &QLineEdit::textChanged, this, &SheetWindow::choicesChanged);
    for (QCheckBox* box : {name_line_, landscape_, answers_, student_blank_, radians_, facts_})
        connect(box, &QCheckBox::toggled, this, &SheetWindow::choicesChanged);
    for (QSpinBox* cells : {columns_, rows_})
        connect(cells, &QSpinBox::valueChanged, this, &SheetWindow::choicesChanged);
    for (QComboBox* list : {page_, reference_})
        connect(list, &QComboBox::currentIndexChanged, this, &SheetWindow::choicesChanged);
    connect(remove, &QPushButton::clicked, this, [this] {
        // Takes off the panel added last. The test is needed because pop_back() on an empty vector
        // is undefined.
        if (!sheet_.panels.empty())
            sheet_.panels.pop_back();
        panelsChanged();
    });
    connect(savePdfButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("保存 PDF"), QString(), PdfFilter);
        // The ending is added only when it is missing in any case: "lesson" becomes "lesson.pdf",
        // while "Lesson.PDF" stays as it is.
        if (!path.isEmpty())
            savePdf(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf"));
    });
    connect(saveSheetButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("保存作业"), QString(), SheetFilter);
        if (!path.isEmpty())
            saveSheet(path.endsWith(QLatin1String(".quillon"), Qt::CaseInsensitive) ? path
                                                                                    : path + QStringLiteral(".quillon"));
    });
    connect(openButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开作业"), QString(), SheetFilter);
        if (!path.isEmpty())
            openSheet(path);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    chainTabOrder({remove, title_, name_line_, columns_, rows_, page_, landscape_, answers_, student_blank_,
                   radians_, x_step_, y_step_, facts_, reference_, openButton, scroll, savePdfButton, saveSheetButton,
                   close});
    setClientSize(this, 9600, 6540, true);
    // Also serves the start: it fills the count and the references and sets the timer for the
    // first preview.
    panelsChanged();
}

void SheetWindow::showChoices()
{
    // A control set here must not read the others back before they are set too.
    showing_ = true;
    const SheetOptions& options = sheet_.options;
    title_->setText(options.title);
    name_line_->setChecked(options.nameLine);
    columns_->setValue(sheet_.grid.columns);
    rows_->setValue(sheet_.grid.rows);
    // The stored name holds paper and direction together: "a3-landscape" checks the box, leaves
    // "a3" and selects the second paper. For a name not on the list findData() gives -1, and max()
    // turns that into the first entry, A4.
    QString paper = sheet_.page;
    landscape_->setChecked(paper.endsWith(QLatin1String("-landscape")));
    paper.remove(QLatin1String("-landscape"));
    page_->setCurrentIndex(std::max(0, page_->findData(paper)));
    answers_->setChecked(options.answers);
    student_blank_->setChecked(options.studentBlank);
    radians_->setChecked(options.choices.radians);
    facts_->setChecked(options.choices.facts);
    // Shows the step's text and not a number, so that a fraction of π stays one. No step leaves
    // the field empty, and its placeholder 自动 appears.
    x_step_->setText(options.marks.steps.x ? options.marks.steps.x->text : QString());
    y_step_->setText(options.marks.steps.y ? options.marks.steps.y->text : QString());
    showing_ = false;
}

void SheetWindow::fillReferences()
{
    // Clearing and filling the list changes its current index. Unblocked, that signal would run
    // readChoices() on a half-filled list and overwrite sheet_.reference while the loop below
    // still compares with it.
    const QSignalBlocker quiet(reference_);
    reference_->clear();
    reference_->addItem(QStringLiteral("无"));
    for (std::size_t i = 0; i < sheet_.panels.size(); ++i) {
        reference_->addItem(QStringLiteral("第 %1 题的曲线").arg(i + 1));
        // Entry 0 is 无, so panel i stands at index i + 1, which is count() - 1 right after it is
        // added. When several panels end in the same press the last of them is selected; when none
        // matches, 无 stays selected and the next readChoices() drops the reference.
        if (sheet_.reference && lastPress(sheet_.panels[i]) == sheet_.reference)
            reference_->setCurrentIndex(reference_->count() - 1);
    }
}

void SheetWindow::panelsChanged()
{
    count_->setText(QStringLiteral("作业共 %1 题").arg(sheet_.panels.size()));
    // Has to come before choicesChanged(), because readChoices() uses the list's index to reach
    // into panels. With three panels index 3 means panels[2], which no longer exists once one is
    // removed.
    fillReferences();
    choicesChanged();
}

void SheetWindow::choicesChanged()
{
    // While showChoices() is at work nothing is read. A choice that cannot be read starts no
    // redraw, and the status line then says why.
    if (!showing_ && readChoices())
        redraw_.start();
}

void SheetWindow::showStatus(const QString& news)
{
    // readChoices() runs at every keystroke, so the same complaint can arrive many times over; it
    // is shown and spoken once. Empty news clears the line without a word.
    if (news == status_->text())
        return;
    status_->setText(news);
    status_->setAccessibleDescription(news);
    if (!news.isEmpty())
        news_->say(news);
}

// Writes into the sheet as it goes along and does not undo that on failure: when the x step is
// wrong, the choices above it are already stored and the y step is still the earlier one.
bool SheetWindow::readChoices()
{
    SheetOptions& options = sheet_.options;
    options.title = title_->text();
    options.nameLine = name_line_->isChecked();
    sheet_.grid = {columns_->value(), rows_->value()};
    sheet_.page = page_->currentData().toString() + (landscape_->isChecked() ? QStringLiteral("-landscape") : QString());
    options.answers = answers_->isChecked();
    options.studentBlank = student_blank_->isChecked();
    options.choices = {radians_->isChecked(), facts_->isChecked()};
    const int reference = reference_->currentIndex();
    // Index 2 stands for panels[1]. Both 无 at 0 and an empty selection at -1 mean no reference.
    sheet_.reference = reference > 0 ? lastPress(sheet_.panels[static_cast<std::size_t>(reference - 1)]) : std::nullopt;
    // The pointers to members let one loop body serve both axes, each with its name for the
    // message.
    for (const auto& [field, step, name] : {std::tuple{x_step_, &TickSteps::x, "横轴"},
                                            std::tuple{y_step_, &TickSteps::y, "纵轴"}}) {
        const QString text = field->text().trimmed();
        options.marks.steps.*step = readTickStep(text);
        // An empty field asks for the automatic step and is no mistake; only text that yields no
        // step is refused.
        if (!text.isEmpty() && !(options.marks.steps.*step)) {
            showStatus(QStringLiteral("%1刻度间隔“%2”不对：应为正数或 π 的分数，如 π/6、0.5。")
                            .arg(QString::fromUtf8(name), text));
            return false;
        }
    }
    // Takes back an earlier complaint, and with it any news of a save or an opened file, so
    // callers show their own news after this has run.
    showStatus({});
    return true;
}

void SheetWindow::refreshPreview()
{
    // For a call that does not come from the timer: a redraw still pending would only draw the
    // same again.
    redraw_.stop();
    QString reason;
    SheetFault fault = SheetFault::NotWritten;
    QStringList said;
    // Messages are gathered for the status line and not passed to messages_, because the preview
    // is redrawn while the user is still typing.
    const SheetVoice voice{[&said](const Press&, const QString& message) { said << message; },
                           [&said] { said << QStringLiteral("计算量过大。"); }};
    // As tall as the preview's room, for the page's height in inches.
    const std::optional<QPageLayout> page = sheetPage(sheet_.page);
    // The pages scroll sideways: the room under the scroll bar.
    const qreal height = static_cast<qreal>(twipsToPixels(control("scrPreview").place.height)) -
                         style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
    // Dividing the room by the page's height gives the resolution: 585 pixels for an upright A4
    // page of 11.7 inches make 50 dots per inch. The same 11.7 serves when sheetPage() knows no
    // such page.
    const qreal inches = page ? page->fullRect(QPageLayout::Inch).height() : 11.7;
    const std::optional<std::vector<QImage>> pages =
        sheetPreview(sheet_, runner_, height / inches, &reason, &fault, voice);
    // The old picture and its description go together, so that a screen reader is not told of
    // pages no longer there. What the plots said comes before the general reason.
    if (!pages) {
        preview_ = QImage();
        picture_->clear();
        picture_->setAccessibleDescription({});
        showStatus(said.isEmpty() ? reason : said.join(QLatin1Char('\n')));
        return;
    }
    preview_ = sideBySide(*pages, static_cast<int>(height));
    picture_->setPixmap(QPixmap::fromImage(preview_));
    // With answers on, half of the pages are the students' and half the answers: 4 pages are
    // announced as 2 and 2, the second arg() filling both places marked %2.
    const int students = sheet_.options.answers ? static_cast<int>(pages->size()) / 2 : static_cast<int>(pages->size());
    picture_->setAccessibleDescription(
        sheet_.options.answers
            ? QStringLiteral("共 %1 页：学生卷 %2 页，答案 %2 页。").arg(pages->size()).arg(students)
            : QStringLiteral("共 %1 页。").arg(pages->size()));
}

bool SheetWindow::savePdf(const QString& path)
{
    if (!readChoices())
        return false;
    QString reason;
    SheetFault fault = SheetFault::NotWritten;
    // Here messages go out through messages_ as they arise: a save is asked for once, unlike the
    // preview.
    const SheetVoice voice{[this](const Press&, const QString& message) { messages_().showMessage(message); },
                           [this] { messages_().showMessage(QStringLiteral("计算量过大，作业没有保存。")); }};
    if (writeSheet(sheet_, runner_, path, &reason, &fault, voice)) {
        showStatus(QStringLiteral("已保存 %1。").arg(QFileInfo(path).fileName()));
        return true;
    }
    // A refused panel is left to the voice above; other faults are reported here with the path and
    // the reason.
    if (fault != SheetFault::PanelRefused)
        messages_().showMessage(QString::fromUtf8(messages::SaveFailed) + QLatin1Char('\n') +
                                QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
    return false;
}

bool SheetWindow::openSheet(const QString& path)
{
    QString problem;
    // Loaded into a local first, so a file that cannot be opened leaves the sheet in progress as
    // it was.
    std::optional<SheetDocument> opened = LoadSheetSession(path, check_, &problem);
    if (!opened) {
        messages_().showMessage(QStringLiteral("作业未能打开：") + QDir::toNativeSeparators(path) +
                                QLatin1Char('\n') + problem);
        return false;
    }
    sheet_ = std::move(*opened);
    // Must come before panelsChanged(), whose readChoices() would otherwise write the previous
    // sheet's choices from the controls over the ones just opened.
    showChoices();
    panelsChanged();
    // Said last, since readChoices() inside panelsChanged() clears the status line.
    showStatus(QStringLiteral("已打开 %1。").arg(QFileInfo(path).fileName()));
    return true;
}

bool SheetWindow::saveSheet(const QString& path)
{
    // A wrong tick step stops the save before the file is touched; the status line already names
    // the field.
    if (!readChoices())
        return false;
    QString reason;
    if (SaveSheetSession(sheet_, path, &reason)) {
        showStatus(QStringLiteral("已保存 %1。").arg(QFileInfo(path).fileName()));
        return true;
    }
    // SaveSheetSession() gives a reason but no kind of fault, so each failure is reported here.
    messages_().showMessage(QString::fromUtf8(messages::SessionNotSaved) + QLatin1Char('\n') +
                            QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
    return false;
}

} // namespace quillon
