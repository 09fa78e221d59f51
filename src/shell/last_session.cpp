#include "shell/last_session.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include <utility>

namespace quillon {
namespace {

// Long enough to take a drag or a run of key presses as one write, short enough that a
// crash loses no more than the change just made.
constexpr int WriteDelayMs = 400;

} // namespace

LastSession::LastSession(QObject* parent, QString path, Source current, Messages messages)
    : QObject(parent), path_(std::move(path)), current_(std::move(current)),
      messages_(std::move(messages))
{
    timer_.setSingleShot(true);
    timer_.setInterval(WriteDelayMs);
    connect(&timer_, &QTimer::timeout, this, &LastSession::flush);
    // The desktop's log-out and the application's quit are ways out too.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &LastSession::flush);
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &LastSession::flush);
}

QString LastSession::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/last.quillon");
}

void LastSession::changed()
{
    pending_ = true;
    timer_.start();
}

void LastSession::flush()
{
    timer_.stop();
    if (!pending_)
        return;
    pending_ = false;
    QString reason;
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder))
        reason = QStringLiteral("无法建立文件夹 ") + QDir::toNativeSeparators(folder);
    else if (SaveSession(current_(), path_, &reason)) {
        failing_ = false;
        return;
    }
    if (failing_)
        return;
    failing_ = true;
    messages_().showMessage(QStringLiteral("图集未能自动保存，退出后将无法恢复。\n") +
                            QDir::toNativeSeparators(path_) + QStringLiteral(": ") + reason);
}

} // namespace quillon
