#pragma once

#include "core/plot/canvas.h"
#include "core/plot/plot_procedure.h"
#include "core/plot/plot_state.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace quillon {

// One press of a dialog's OK as the user made it: the dialog (its window's name), its
// fields' texts exactly as typed, the option button chosen and the main window's two
// check boxes.
struct Press {
    QString plot;
    std::map<QString, QString> texts;
    QString option; // empty when the dialog has none
    PlotOptions options;

    bool operator==(const Press& other) const
    {
        return plot == other.plot && texts == other.texts && option == other.option &&
               options.overlay == other.options.overlay && options.noAxes == other.options.noAxes;
    }
};

// Runs one press on a context: the plots live above the core, so the program hands in the
// function that finds the press's plot and runs it. Returns whether it drew.
using PressRunner = std::function<bool(const Press& press, const PlotContext& context)>;

// What a press finds from the presses before it: the plot state, the scale the canvas was
// last asked for and its current point.
struct PressStart {
    PlotState state;
    ScaleArgs scale;
    QPointF current;
};

PressStart pressStartOf(const PlotState& state, const Canvas& canvas);
// What the first press of a program finds on a canvas of that size.
PressStart programStart(QSize canvasSize);

// One step of the document: a press, or 清屏 when press is empty.
struct DocumentEntry {
    std::optional<Press> press;
    PressStart start;
    bool drawn = false;   // the press drew (清屏 never does)
    bool cleared = false; // the canvas was filled while it ran: what came before is gone
    // How the press read the fields whose text was not a number, as its graph says.
    QStringList readings = {};

    // Whether the canvas shows a change for it; a refused press that cleared nothing
    // does not, and undo steps over it with the entry before.
    bool visible() const { return drawn || cleared; }
};

// The presses and clears since the program started, with undo and redo. The canvas
// shows the replay of the entries from the last clear; each entry keeps what it started
// from, so the replay of a part gives what the whole run gave.
class PressDocument {
public:
    explicit PressDocument(PressStart initial) : initial_(std::move(initial)) {}

    // Records an entry that has just run live, ending in `after`; the entries undone
    // are forgotten.
    void record(std::optional<Press> press, bool drawn, bool cleared, PressStart after,
                QStringList readings = {});
    // Entries in force (undone ones are kept for redo but not listed).
    std::size_t size() const { return end_; }
    const DocumentEntry& entry(std::size_t index) const { return entries_.at(index); }
    // What the next press starts from.
    const PressStart& next() const;

    bool canUndo() const { return end_ > 0; }
    bool canRedo() const { return end_ < entries_.size() || revised_ < revisions_.size(); }
    // A step back or forward: the last visible entry with the silent ones after it, or
    // the last revision made at this point.
    void undo();
    void redo();

    // A revision changes the press of an entry in force: begin it, replace the press as
    // often as it changes (a slider being dragged), then end it, which makes all of it
    // one step of undo when it changed anything. Entries undone are forgotten, as a new
    // press forgets them. A record, an undo or a redo ends the revision in hand first.
    void beginRevision();
    // Puts press in place of the index'th entry's and runs it and those after it again
    // from what they started from, so that each starts from what the new one leaves.
    // The entry must be in force and be a press.
    void replacePress(std::size_t index, const Press& press, const PressRunner& runner);
    void endRevision();

    // The first entry the canvas shows: the last that cleared it, or the first of all.
    std::size_t shownFrom() const;
    // Replays the entries from shownFrom() onto the canvas and state, sending the
    // presses' messages to `messages`. The canvas keeps its view frame. With a budget,
    // each entry and the presses' work are spent from it; false when it stopped the
    // replay part way.
    bool replay(const PressRunner& runner, Canvas& canvas, PlotState& state,
                MessageSink& messages, WorkBudget* budget = nullptr) const;

private:
    // The entries in force with what the last left, before or after a revision.
    struct Version {
        std::vector<DocumentEntry> entries;
        PressStart after;
    };
    struct Revision {
        std::size_t at; // the number of entries in force when it was made
        Version before, after;
    };
    Version version() const { return {entries_, after_}; }
    void restore(const Version& version);
    // Forgets the entries and revisions undone.
    void forgetUndone();

    PressStart initial_;
    std::vector<DocumentEntry> entries_;
    std::size_t end_ = 0;
    PressStart after_ = initial_; // what the last recorded entry left
    // Revisions in the order they were made; the first `revised_` are in force.
    std::vector<Revision> revisions_;
    std::size_t revised_ = 0;
    std::optional<Version> revising_; // a revision begun: the document before it
};

// A message sink that forgets: a replay does not show again what the press showed.
class SilentSink : public MessageSink {
public:
    void showMessage(const QString&) override {}
};

// How the press that has just run read the fields whose text was not a number: its
// graph's readings, none when it drew nothing.
QStringList readingsOfPress(bool drawn, const Canvas& canvas);

// Runs a press live on its context and records it: whether it drew and whether it
// cleared the canvas.
bool runAndRecord(PressDocument& document, const PressRunner& runner, const Press& press,
                  const PlotContext& context);

// The document of these presses (an empty one is 清屏) run one after the other from the
// program's start, their messages sent to messages; nothing when the budget stopped them.
std::optional<PressDocument> documentOf(const std::vector<std::optional<Press>>& presses,
                                        const PressRunner& runner, QSize canvasSize,
                                        MessageSink& messages, WorkBudget* budget = nullptr);

// Watches a canvas for a fill while it lives, since it was made or last reset.
class ClearWatch : public CanvasObserver {
public:
    explicit ClearWatch(Canvas& canvas) : canvas_(canvas) { canvas_.addObserver(this); }
    ~ClearWatch() override { canvas_.removeObserver(this); }
    ClearWatch(const ClearWatch&) = delete;
    ClearWatch& operator=(const ClearWatch&) = delete;
    bool seen() const { return seen_; }
    void reset() { seen_ = false; }

    void cleared() override { seen_ = true; }
    void scaled(float, float, float, float) override {}
    void lineDrawn(float, float, float, float, QRgb) override {}

private:
    Canvas& canvas_;
    bool seen_ = false;
};

} // namespace quillon
