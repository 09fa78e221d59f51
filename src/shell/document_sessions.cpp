/*
 * Writes the document with its view, options, sound and sliders to a session file, and brings such
 * a file back. The menu's dialogs call saveSession and openSession; openSession and
 * restoreLastSession meet in open(), which loads the file first and then applies its parts inside
 * one change(). current() gathers what is saved, both by hand and by LastSession. Both dialogs
 * share session_path_, and last_ must be set by keepLastSession before anything can be kept or
 * restored.
 */
#include "shell/document_actions.h"

#include "core/media/unsaved_messages.h"
#include "core/view/session_file.h"
#include "shell/accessibility.h"
#include "shell/canvas_view.h"
#include "shell/last_session.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

// The document's sessions: the 图集 menu, saving and opening a session file, and the last
// session kept and restored.
namespace quillon {
namespace {

const QString SessionFilter = QStringLiteral("Quillon 图集 (*.quillon)");

} // namespace

void DocumentActions::addSessionMenu()
{
    auto* menu = new QMenu(QStringLiteral("图集"), view_);
    menu->setObjectName(QStringLiteral("mnuSession"));
    menu->setAccessibleName(QStringLiteral("图集"));
    addAction(menu, "actSaveSession", "保存图集…", {QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] {
        QString path = QFileDialog::getSaveFileName(view_->window(), QStringLiteral("保存图集"),
                                                    session_path_, SessionFilter);
        // A typed a.png becomes a.png.quillon, while a.QUILLON is left alone. A cancelled dialog
        // gives an empty path, which must stay empty for the test below.
        if (!path.isEmpty() && !path.endsWith(QLatin1String(".quillon"), Qt::CaseInsensitive))
            path += QStringLiteral(".quillon");
        backFromDialog(!path.isEmpty() && saveSession(path), "已保存 ", path);
    });
    addAction(menu, "actOpenSession", "打开图集…", {QKeySequence(Qt::CTRL | Qt::Key_O)}, [this] {
        const QString path = QFileDialog::getOpenFileName(view_->window(), QStringLiteral("打开图集"),
                                                          session_path_, SessionFilter);
        backFromDialog(!path.isEmpty() && openSession(path), "已打开 ", path);
    });
    restore_ = addAction(menu, "actRestoreSession", "恢复上次的图集", {},
                         [this] { restoreLastSession(); });
    // Stays off until keepLastSession names the file to restore from.
    restore_->setEnabled(false);
    view_->addAction(menu->menuAction());
}

Session DocumentActions::current() const
{
    const SoundOptions sound = sound_.current ? sound_.current() : SoundOptions{};
    Session session = sessionOf(document_.document(), document_.viewFrame(), checkedOptions(), sound);
    if (sliders_.current) {
        // Only the sliders of presses in force, at a value within their range.
        for (SliderSetting slider : sliders_.current()) {
            // The index is tested before it is used: with 3 presses, step 3 is skipped, and so is
            // a step whose entry is empty.
            if (slider.step >= session.presses.size() || !session.presses[slider.step])
                continue;
            // With a range of 0 to 5, a value of 7 is kept as 5. std::clamp needs from to be no
            // greater than to.
            slider.value = std::clamp(slider.value, slider.range.from, slider.range.to);
            session.sliders.push_back(slider);
        }
    }
    return session;
}

void DocumentActions::backFromDialog(bool done, const char* news, const QString& path)
{
    const QString said = done ? QString::fromUtf8(news) + QFileInfo(path).fileName() + QStringLiteral("。")
                              : QString();
    // The text is captured by value, so the callback does not depend on this method's locals.
    returnFocusTo(view_, [this, said] { view_->announceNow(said); });
}

bool DocumentActions::saveSession(const QString& path)
{
    // Set before writing, so the next dialog starts from this path even when the save fails.
    session_path_ = path;
    QString reason;
    if (SaveSession(current(), path, &reason)) {
        Q_EMIT sessionNamed(path);
        return true;
    }
    messages_().showMessage(QString::fromUtf8(messages::SessionNotSaved) + QLatin1Char('\n') +
                            QDir::toNativeSeparators(path) +
                            QStringLiteral(": ") + reason);
    return false;
}

bool DocumentActions::openSession(const QString& path)
{
    return open(path, true);
}

void DocumentActions::keepLastSession(const QString& path)
{
    // A second call replaces the first keeper; on the first call last_ is null and the delete does
    // nothing.
    delete last_;
    last_ = new LastSession(this, path, [this] { return current(); }, messages_);
    restore_->setEnabled(true);
}

bool DocumentActions::restoreLastSession()
{
    if (!last_)
        return false;
    if (!QFile::exists(last_->path())) {
        messages_().showMessage(QStringLiteral("还没有上次的图集。"));
        return false;
    }
    // Not remembered: the dialogs keep their own starting path and sessionNamed is not emitted.
    return open(last_->path(), false);
}

void DocumentActions::optionsChanged()
{
    keepLater();
}

void DocumentActions::keepLater()
{
    if (last_)
        last_->changed();
}

void DocumentActions::keepNow()
{
    if (last_)
        last_->flush();
}

bool DocumentActions::open(const QString& path, bool remember)
{
    if (remember)
        session_path_ = path;
    QString problem;
    const std::optional<Session> session = LoadSession(path, check_, &problem);
    if (!session) {
        messages_().showMessage(QStringLiteral("图集未能打开：") + QDir::toNativeSeparators(path) +
                                QLatin1Char('\n') + problem);
        return false;
    }
    bool opened = false;
    // session and opened are captured by reference and opened is read below, so the callback has
    // to run before change() returns.
    change([this, &session, &opened] {
        // A cancelled opening leaves the document and the options as they were.
        opened = document_.open(session->presses, session->view, messages_());
        if (!opened)
            return;
        setOptions(session->options);
        rememberOptions();
        if (sound_.apply)
            sound_.apply(session->sound);
        if (sliders_.apply)
            sliders_.apply(session->sliders);
    });
    if (opened && remember)
        Q_EMIT sessionNamed(path);
    return opened;
}

} // namespace quillon
