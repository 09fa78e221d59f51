/*
 * Lists the document's presses and gives the chosen one a row of controls for each of its slider
 * fields, turning the rows' signals into revisions of that press. A row's changeBegun reaches
 * begin, moved reaches move and changeEnded reaches end, so the edits between the first begin and
 * the last end share one revision of the view. In the other direction, documentChanged ends such
 * edits first, then brings the list and the rows' values up to date. The entry index in chosen_
 * ties the list, the document and the kept sliders together.
 */
#include "shell/slider_panel.h"

#include "core/plot/field_reading.h"
#include "shell/slider_row.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quillon {

// view and kept are held by reference, so both must outlive the panel.
SliderPanel::SliderPanel(QWidget* parent, DocumentView& view, PressSliders sliders,
                         std::vector<SliderSetting>& kept, Changed changed, Announce announce)
    : QWidget(parent),
      view_(view),
      sliders_(std::move(sliders)),
      kept_(kept),
      changed_(std::move(changed)),
      announce_(std::move(announce))
{
    setObjectName(QStringLiteral("pnlSliders"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("图形"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstPresses"));
    list_->setAccessibleName(QStringLiteral("图形"));
    caption->setBuddy(list_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    // Tab goes from the list straight to the sliders.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* rows = new QWidget(scroll);
    rows_layout_ = new QVBoxLayout(rows);
    // The stretch stays last and pushes the rows to the top; showSliders inserts each row just
    // before it.
    rows_layout_->addStretch();
    scroll->setWidget(rows);
    layout->addWidget(caption);
    layout->addWidget(list_, 1);
    layout->addWidget(scroll, 3);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && static_cast<std::size_t>(row) < listed_.size())
            choose(listed_[static_cast<std::size_t>(row)]);
    });
    documentChanged();
}

void SliderPanel::documentChanged()
{
    // Changed under a drag or a play (undo, a press in the main window): that change is
    // over.
    endAll();
    const PressDocument& document = view_.document();
    std::vector<std::size_t> listed;
    QStringList captions;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const std::optional<Press>& press = document.entry(i).press;
        if (!press || !sliders_)
            continue;
        // An entry without a press gets no line, so a list row is not an entry index. With presses
        // at entries 0 and 2, listed becomes {0, 2}, the captions start with 1 and 2, and row 1
        // means entry 2.
        listed.push_back(i);
        captions << QStringLiteral("%1. %2").arg(listed.size()).arg(sliders_(*press).caption);
    }
    QStringList shown;
    for (int i = 0; i < list_->count(); ++i)
        shown << list_->item(i)->text();
    if (listed != listed_ || captions != shown) {
        listed_ = listed;
        // Blocked so that changes of the current row during the rebuild do not reach choose.
        const QSignalBlocker quiet(list_);
        list_->clear();
        list_->addItems(captions);
        const auto at = chosen_ ? std::find(listed_.begin(), listed_.end(), *chosen_) : listed_.end();
        if (at == listed_.end()) {
            // The last press is the one a teacher has just drawn.
            chosen_.reset();
            if (!listed_.empty())
                chosen_ = listed_.back();
            showSliders();
        }
        if (chosen_)
            list_->setCurrentRow(static_cast<int>(std::find(listed_.begin(), listed_.end(), *chosen_) - listed_.begin()));
    }
    if (!chosen_)
        return;
    for (SliderRow* row : rows_) {
        // showValue reports no move, so following the document does not write back into it.
        row->showValue(valueOf(row->field()));
        keep(row);
    }
}

void SliderPanel::keep(const SliderRow* row)
{
    // A kept slider is identified by entry index and field key together. Replacing the match
    // avoids piling up old settings for the same slider.
    const SliderSetting now = row->setting(*chosen_);
    const auto kept = std::find_if(kept_.begin(), kept_.end(), [&now](const SliderSetting& s) {
        return s.step == now.step && s.field == now.field;
    });
    if (kept == kept_.end())
        kept_.push_back(now);
    else
        *kept = now;
}

void SliderPanel::choose(std::size_t entry)
{
    // Choosing the same press again leaves its rows alone, so a play under way goes on.
    if (chosen_ == entry)
        return;
    chosen_ = entry;
    showSliders();
    const auto at = std::find(listed_.begin(), listed_.end(), entry);
    if (at != listed_.end()) {
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(static_cast<int>(at - listed_.begin()));
    }
}

SliderRow* SliderPanel::row(const QString& key) const
{
    const auto at = std::find_if(rows_.begin(), rows_.end(), [&key](const SliderRow* r) { return r->field().key == key; });
    return at == rows_.end() ? nullptr : *at;
}

double SliderPanel::valueOf(const SliderField& field) const
{
    // Needs chosen_ to hold an entry that has a press. A field missing from its texts is read from
    // absentText instead.
    const std::map<QString, QString>& texts = view_.document().entry(*chosen_).press->texts;
    const auto given = texts.find(field.key);
    return readField(given == texts.end() ? field.absentText : given->second, field.inDegrees).value;
}

void SliderPanel::endAll()
{
    // What changed is being shown already.
    ending_ = true;
    // Stopping a play sends changeEnded, which lowers changing_ through end. What then remains in
    // the count belongs to drags, and the loop below closes those.
    for (SliderRow* row : rows_)
        row->setPlaying(false);
    while (changing_ > 0)
        end();
    ending_ = false;
}

void SliderPanel::showSliders()
{
    // A row deleted in the middle of a change would not send its changeEnded and the revision
    // would stay open, so changes end before the rows go.
    endAll();
    for (SliderRow* row : rows_)
        delete row;
    rows_.clear();
    // The document may have been replaced under the press chosen (a session opened).
    const PressDocument& document = view_.document();
    if (chosen_ && (*chosen_ >= document.size() || !document.entry(*chosen_).press))
        chosen_.reset();
    if (!chosen_ || !sliders_)
        return;
    const PressSliderSet set = sliders_(*view_.document().entry(*chosen_).press);
    for (const SliderField& field : set.fields) {
        auto* row = new SliderRow(this, field, valueOf(field));
        const auto kept = std::find_if(kept_.begin(), kept_.end(), [this, &field](const SliderSetting& s) {
            return s.step == *chosen_ && s.field == field.key;
        });
        // Applied before the signals are connected, so restoring a setting does not count as a
        // change by the user.
        if (kept != kept_.end())
            row->apply(*kept);
        keep(row);
        rows_layout_->insertWidget(rows_layout_->count() - 1, row);
        connect(row, &SliderRow::settingChanged, this, [this, row] { keep(row); });
        connect(row, &SliderRow::changeBegun, this, &SliderPanel::begin);
        connect(row, &SliderRow::changeEnded, this, &SliderPanel::end);
        connect(row, &SliderRow::moved, this, [this, row](const QString& text) {
            move(row->field().key, text);
            keep(row);
        });
        connect(row, &SliderRow::said, this, [this](const QString& news) { announce_(news); });
        rows_.push_back(row);
    }
}

void SliderPanel::begin()
{
    // Two sliders playing together raise the count to 1 and then 2. As they stop it falls to 1 and
    // then 0, and the last one closes the revision, so both are undone in one step.
    if (changing_++ == 0)
        view_.beginRevision();
}

void SliderPanel::end()
{
    // The mouse release of a drag that endAll has already closed arrives here with the count at
    // zero.
    if (changing_ == 0)
        return;
    if (--changing_ == 0) {
        view_.endRevision();
        if (!ending_)
            changed_(true);
    }
}

void SliderPanel::move(const QString& key, const QString& text)
{
    if (!chosen_)
        return;
    // The edit is made on a copy, which the view then receives as the entry's revised press.
    Press press = *view_.document().entry(*chosen_).press;
    QString& field = press.texts[key];
    if (field == text)
        return;
    field = text;
    view_.revise(*chosen_, press);
    changed_(false);
}

} // namespace quillon
