#pragma once

#include "core/view/document_view.h"
#include "core/view/field_slider.h"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QVBoxLayout;

namespace quillon {

class SliderRow;

// The 参数 panel: the presses of the document, and for the one chosen a slider for each
// of its numeric fields. Moving a slider puts its value in place of that field's text
// and replays the document through the view at once; a drag, a key or a play is one
// step of undo. Several sliders can play at once.
class SliderPanel : public QWidget {
    Q_OBJECT
public:
    // settled: a step is over (a key, the end of a drag or of a play), not a frame on the way.
    using Changed = std::function<void(bool settled)>;
    using Announce = std::function<void(const QString&)>;
    // kept: the sliders a session keeps, which the panel shows and changes; changed: the
    // document changed here; announce: tells a screen reader.
    SliderPanel(QWidget* parent, DocumentView& view, PressSliders sliders,
                std::vector<SliderSetting>& kept, Changed changed, Announce announce);

    // The document changed (a press, undo, a session): the list and the values follow.
    void documentChanged();
    // Shows the sliders of the index'th entry, which must be a press in force.
    void choose(std::size_t entry);
    // The sliders kept were replaced (a session opened): the sliders shown follow them.
    void keptChanged() { showSliders(); }
    const std::optional<std::size_t>& chosen() const { return chosen_; }
    const std::vector<SliderRow*>& rows() const { return rows_; }
    // The slider of a field of the press chosen, or nullptr.
    SliderRow* row(const QString& key) const;

private:
    void showSliders();
    void move(const QString& key, const QString& text);
    void begin();
    void end();
    // Ends every drag and play at once, without showing it again.
    void endAll();
    double valueOf(const SliderField& field) const;
    // Keeps the row's slider as it is now.
    void keep(const SliderRow* row);

    DocumentView& view_;
    PressSliders sliders_;
    std::vector<SliderSetting>& kept_;
    Changed changed_;
    Announce announce_;
    QListWidget* list_;
    QVBoxLayout* rows_layout_;
    std::vector<SliderRow*> rows_;
    std::vector<std::size_t> listed_; // the entries the list shows, in its order
    std::optional<std::size_t> chosen_;
    int changing_ = 0; // sliders being dragged or playing
    bool ending_ = false; // their changes end because the document changed under them
};

} // namespace quillon
