#pragma once

#include "core/plot/canvas.h"
#include "core/plot/plot_procedure.h"
#include "core/sound/sound_option_names.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;

namespace quillon {

class CanvasView;
class GraphListener;

// The canvas's 声音 submenu (朗读说明, 速度, 参考音, 分级音: the listener's sound options,
// remembered with QSettings) and 复制盲文图, which puts the braille view of the document's
// replay (made by replayed) on the clipboard. Lives as a child of the view.
class AccessActions : public QObject {
    Q_OBJECT
public:
    AccessActions(CanvasView* view, std::function<std::unique_ptr<Canvas>()> replayed, GraphListener* listener,
                  std::function<MessageSink&()> messages);

    SoundOptions soundOptions() const;
    // Chooses these in the menu, remembered, as an opened session has them; a pace the
    // menu does not offer becomes the nearest that it does.
    void setSoundOptions(const SoundOptions& options);

Q_SIGNALS:
    // A sound option was chosen, in the menu or by opening a session.
    void soundOptionsChanged();

private:
    void addSoundMenu();
    void optionsChanged();
    void copyBraille();

    CanvasView* view_;
    std::function<std::unique_ptr<Canvas>()> replayed_;
    GraphListener* listener_;
    std::function<MessageSink&()> messages_;
    std::array<QAction*, SoundOptionNames.size()> checks_{};
    QActionGroup* speeds_ = nullptr;
};

} // namespace quillon
