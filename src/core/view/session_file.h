#pragma once

#include "core/plot/graph.h"
#include "core/media/save_file.h"
#include "core/sound/sound_options.h"
#include "core/view/field_slider.h"
#include "core/view/press_document.h"
#include "core/view/session_checks.h"
#include "core/view/view_marks.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quillon {

// A session as a .quillon file keeps it: the presses and clears in force (an empty press
// is 清屏), the view frame when it is not the plots' own, the view options, the
// sound options and the sliders kept on the presses' fields.
struct Session {
    std::vector<std::optional<Press>> presses;
    std::optional<WorldFrame> view;
    ViewOptions options;
    SoundOptions sound;
    std::vector<SliderSetting> sliders = {};
};

// The version written; files of the version before it, which kept no sliders, still open.
inline constexpr int SessionVersion = 2;
inline constexpr int OldestSessionVersion = 1;

// Why no dialog could have made a press, or empty: the program's catalog answers.
using PressCheck = std::function<QString(const Press&)>;

// The entries of a document in force, with its view and options.
Session sessionOf(const PressDocument& document, std::optional<WorldFrame> view,
                  const ViewOptions& options, const SoundOptions& sound);

QByteArray sessionJson(const Session& session);
// The session in the text, or nothing with the reason in a sentence of the program's
// messages when it is not a valid session of this version.
std::optional<Session> readSession(const QByteArray& json, const PressCheck& check,
                                   QString* problem);

// Writes the session through saveFile; on failure returns false and sets reason. A session
// that readSession would refuse for its size or a field's text is not written.
bool SaveSession(const Session& session, const QString& path, QString* reason);
// The parts of a session that a sheet session has too: a step (a press, or a clear when
// it is empty) and a view frame. readPress names the step'th step (from 1) in its problem;
// readView sets valid to false when the value is no frame.
QJsonObject pressJson(const std::optional<Press>& press);
std::optional<std::optional<Press>> readPress(const QJsonValue& value, std::size_t step,
                                              const PressCheck& check, QString* problem);
std::optional<WorldFrame> readView(const QJsonValue& value, bool* valid);

// Reads and checks a session file; on failure returns nothing and sets problem.
std::optional<Session> LoadSession(const QString& path, const PressCheck& check,
                                   QString* problem);
// Writes the text of a session of either kind through saveFile, unless it is more than a
// session may hold; on failure returns false and sets reason.
bool saveSessionText(const QByteArray& json, const QString& path, QString* reason);
// The text of a session file of either kind, read as LoadSession reads it (a regular file
// of at most MaxSessionBytes); nothing with the problem set when it cannot be.
std::optional<QByteArray> readSessionFile(const QString& path, QString* problem);

} // namespace quillon
