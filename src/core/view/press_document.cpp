/*
 * Keeps the history of presses, each with the state it started from, so that a picture can be
 * drawn again by running presses forward from a recorded start. end_ and revised_ divide entries_
 * and revisions_ into what is in force and what redo can bring back; recording or replacing a
 * press cuts off the undone part. Replacements between beginRevision and endRevision become one
 * undo step, and record, undo and redo close a revision still open.
 */
#include "core/view/press_document.h"

#include <algorithm>
#include <utility>

namespace quillon {

PressStart pressStartOf(const PlotState& state, const Canvas& canvas)
{
    return {state, canvas.scaleAsked(), canvas.currentPoint()};
}

PressStart programStart(QSize canvasSize)
{
    return pressStartOf(PlotState{}, Canvas(canvasSize));
}

void PressDocument::record(std::optional<Press> press, bool drawn, bool cleared,
                           PressStart after, QStringList readings)
{
    // Closed while end_ still marks the entries the revision was begun on.
    endRevision();
    // A copy, since next() may refer to an undone entry that forgetUndone is about to destroy.
    const PressStart start = next();
    forgetUndone();
    entries_.push_back({std::move(press), start, drawn, cleared, std::move(readings)});
    end_ = entries_.size();
    after_ = std::move(after);
}

const PressStart& PressDocument::next() const
{
    // With three entries and one undone, end_ is 2 and the third entry's start is the answer; with
    // none undone it is after_.
    return end_ < entries_.size() ? entries_[end_].start : after_;
}

void PressDocument::undo()
{
    endRevision();
    // A revision belongs to the history at the length it was made at, so it is taken back before
    // the entry below end_ is.
    const auto revisedHere = [this] { return revised_ > 0 && revisions_[revised_ - 1].at == end_; };
    // Entries that show nothing are passed over, so that an undo changes something seen. With A
    // visible and B after it not, one undo goes back past both.
    while (end_ > 0 && !entries_[end_ - 1].visible() && !revisedHere())
        --end_;
    if (revisedHere())
        restore(revisions_[--revised_].before);
    else if (end_ > 0)
        --end_;
}

void PressDocument::redo()
{
    endRevision();
    const auto pendingHere = [this] { return revised_ < revisions_.size() && revisions_[revised_].at == end_; };
    const auto skipSilent = [this, &pendingHere] {
        while (end_ < entries_.size() && !entries_[end_].visible() && !pendingHere())
            ++end_;
    };
    skipSilent();
    if (pendingHere())
        restore(revisions_[revised_++].after);
    else if (end_ < entries_.size())
        ++end_;
    // Entries that show nothing come back along with the one before them: after A and a silent B
    // were undone together, one redo restores both.
    skipSilent();
}

void PressDocument::forgetUndone()
{
    entries_.resize(end_);
    revisions_.resize(revised_);
}

// Writes over the front of entries_ without growing it, so the version must not hold more entries
// than are there. end_ stays as it is.
void PressDocument::restore(const Version& version)
{
    std::copy(version.entries.begin(), version.entries.end(), entries_.begin());
    // Entries recorded after the revision keep what their own last one left.
    if (entries_.size() == version.entries.size())
        after_ = version.after;
}

void PressDocument::beginRevision()
{
    revising_ = Version{{entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(end_)}, next()};
}

// Runs the new press and those after it again, since each starts from what the one before left:
// replacing entry 1 of 4 runs 1, 2 and 3. Undo can take this back only through the copy
// beginRevision made.
void PressDocument::replacePress(std::size_t index, const Press& press, const PressRunner& runner)
{
    forgetUndone();
    // Undone entries are gone by now, so at() throws for an index from end_ on.
    DocumentEntry& replaced = entries_.at(index);
    replaced.press = press;
    // Only the starts are kept, as when a session is opened: one pixel will do.
    Canvas canvas(QSize(1, 1));
    const PressStart start = replaced.start;
    canvas.Scale(start.scale.x1, start.scale.y1, start.scale.x2, start.scale.y2);
    canvas.setCurrentPoint(start.current);
    PlotState state = start.state;
    SilentSink silent;
    ClearWatch watch(canvas);
    for (std::size_t i = index; i < end_; ++i) {
        DocumentEntry& entry = entries_[i];
        // The replaced entry keeps its start, as nothing before it has changed.
        if (i > index)
            entry.start = pressStartOf(state, canvas);
        // Reset for each entry, so that cleared tells of that entry alone; shownFrom relies on it.
        watch.reset();
        if (entry.press) {
            entry.drawn = runner(*entry.press, PlotContext{state, canvas, silent, entry.press->options, nullptr});
            entry.readings = readingsOfPress(entry.drawn, canvas);
        } else {
            canvas.Cls();
        }
        entry.cleared = watch.seen();
    }
    after_ = pressStartOf(state, canvas);
}

void PressDocument::endRevision()
{
    if (!revising_)
        return;
    Version before = std::move(*revising_);
    revising_.reset();
    // Only the presses are compared, so a value moved from 2 to 3 and back to 2 leaves no undo
    // step.
    const bool changed = !std::equal(before.entries.begin(), before.entries.end(), entries_.begin(),
                                     entries_.begin() + static_cast<std::ptrdiff_t>(end_),
                                     [](const DocumentEntry& a, const DocumentEntry& b) { return a.press == b.press; });
    if (!changed)
        return;
    revisions_.resize(revised_);
    revisions_.push_back({end_, std::move(before), version()});
    revised_ = revisions_.size();
}

std::size_t PressDocument::shownFrom() const
{
    // The clearing entry is itself included: with entries 0 and 3 of 5 clearing, a replay runs 3
    // and 4.
    for (std::size_t i = end_; i-- > 0;) {
        if (entries_[i].cleared)
            return i;
    }
    return 0;
}

bool PressDocument::replay(const PressRunner& runner, Canvas& canvas, PlotState& state,
                           MessageSink& messages, WorkBudget* budget) const
{
    const std::size_t from = shownFrom();
    // from equals end_ only when nothing is in force, and then the picture is that of the next
    // start.
    const PressStart& start = from < end_ ? entries_[from].start : next();
    canvas.Cls();
    canvas.Scale(start.scale.x1, start.scale.y1, start.scale.x2, start.scale.y2);
    canvas.setCurrentPoint(start.current);
    state = start.state;
    for (std::size_t i = from; i < end_; ++i) {
        if (budget) {
            budget->setProgress(i - from, end_ - from);
            if (!budget->spend(WorkBudget::PressUnits))
                return false;
        }
        const DocumentEntry& entry = entries_[i];
        if (entry.press)
            runner(*entry.press, PlotContext{state, canvas, messages, entry.press->options, budget});
        else
            canvas.Cls();
    }
    // The budget can run out inside the last press, after the loop's own test.
    return !budget || !budget->stopped();
}

QStringList readingsOfPress(bool drawn, const Canvas& canvas)
{
    // Without drawn, the last graph could be an earlier press's.
    return drawn && !canvas.graphs().empty() ? canvas.graphs().back().description.readings : QStringList();
}

bool runAndRecord(PressDocument& document, const PressRunner& runner, const Press& press,
                  const PlotContext& context)
{
    // Set up before the run to see its clears, while the start for the next press is read after
    // it.
    ClearWatch watch(context.canvas);
    const bool drawn = runner(press, context);
    document.record(press, drawn, watch.seen(), pressStartOf(context.state, context.canvas),
                    readingsOfPress(drawn, context.canvas));
    return drawn;
}

std::optional<PressDocument> documentOf(const std::vector<std::optional<Press>>& presses,
                                        const PressRunner& runner, QSize canvasSize,
                                        MessageSink& messages, WorkBudget* budget)
{
    PressDocument document(programStart(canvasSize));
    // Only the starts are kept, so the drawing need not be seen: one pixel will do, in
    // the canvas size's twips.
    Canvas canvas(QSize(1, 1));
    const PressStart start = document.next();
    canvas.Scale(start.scale.x1, start.scale.y1, start.scale.x2, start.scale.y2);
    PlotState state;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        if (budget) {
            budget->setProgress(i, presses.size());
            if (!budget->spend(WorkBudget::PressUnits))
                return std::nullopt;
        }
        const std::optional<Press>& press = presses[i];
        if (press) {
            runAndRecord(document, runner, *press,
                         PlotContext{state, canvas, messages, press->options, budget});
        } else {
            // A missing press is a clear, recorded as such so that shownFrom can begin at it.
            canvas.Cls();
            document.record(std::nullopt, false, true, pressStartOf(state, canvas));
        }
    }
    // A stop inside the last press is caught here, so a document cut short is not returned.
    if (budget && budget->stopped())
        return std::nullopt;
    return document;
}

} // namespace quillon
