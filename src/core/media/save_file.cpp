#include "core/media/save_file.h"
#include "core/media/output_words.h"

#include "core/media/file_kind.h"

#include <QFile>
#include <QCryptographicHash>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {
namespace {

// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes it now, for the system's last word on the file; false with errno set.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// A short name in the folder for a number: short, so that it fits wherever the saved
// file's own name does.
QByteArray nameBeside(const QByteArray& folder, quint32 number)
{
    return folder + "/.quillon-" + QByteArray::number(number, 36);
}

// The name beside target that every save of target takes first: should a save be stopped
// between giving its new file that name and renaming it over target, the next save of
// target finds what it left.
QByteArray ownNameBeside(const QByteArray& folder, const QByteArray& target)
{
    const QByteArray hash = QCryptographicHash::hash(target, QCryptographicHash::Sha1);
    quint32 number = 0;
    for (int i = 0; i < 4; ++i)
        number = number << 8 | static_cast<uchar>(hash.at(i));
    return nameBeside(folder, number);
}

// A save holds its new file locked while it goes on, so that another save can tell the
// file of a save going on from one that a stopped save left: the system lets the lock go
// with the program, however it ends. Where the file system has no locks, no save can
// take one, and no file is taken for a left one.
void holdForSave(int fd)
{
    ::flock(fd, LOCK_EX | LOCK_NB);
}

// Takes away the file at name when a stopped save left it: a regular file of this user's
// with no other name, that no save holds. Whether it did.
bool removeLeftOver(const QByteArray& name)
{
    int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) // a file saved with its old file's mode, which may be write-only
        fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const Descriptor file(fd);
    struct stat left {};
    struct stat named {};
    return file.get() >= 0 && ::fstat(file.get(), &left) == 0 && S_ISREG(left.st_mode) &&
           left.st_uid == ::geteuid() && left.st_nlink == 1 &&
           ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 && ::lstat(name.constData(), &named) == 0 &&
           named.st_ino == left.st_ino && named.st_dev == left.st_dev &&
           ::unlink(name.constData()) == 0;
}

// Makes a file beside target with make (false with errno set): under target's own name
// beside it, once what a stopped save left there is taken away, or while a save going on
// holds that name, under a random one. The name, or nothing with errno set.
std::optional<QByteArray> makeBeside(const QByteArray& folder, const QByteArray& target,
                                     const std::function<bool(const QByteArray&)>& make)
{
    const QByteArray own = ownNameBeside(folder, target);
    if (make(own))
        return own;
    if (errno != EEXIST)
        return std::nullopt;
    if (removeLeftOver(own) && make(own))
        return own;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = nameBeside(folder, QRandomGenerator::global()->generate());
        if (make(name))
            return name;
        if (errno != EEXIST)
            return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

// The file that path names once its symbolic links are followed, which need not exist
// yet; nothing, with errno set, when the links cannot be followed.
std::optional<QByteArray> followLinks(QByteArray path)
{
    // As many links as the system itself follows.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t size = ::readlink(path.constData(), target.data(), PATH_MAX);
        if (size < 0)
            return std::nullopt;
        if (size == PATH_MAX) {
            errno = ENAMETOOLONG;
            return std::nullopt;
        }
        target.truncate(size);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Why a file that is there must not be replaced by a regular one, or nothing.
std::optional<QString> whyKept(mode_t mode)
{
    return whyNotRegular(mode, {messages::NamedPipe, messages::Device, messages::Socket,
                                messages::SpecialFile, messages::NotRegularFile});
}

// Where a file with no name is given one: without /proc (a fresh chroot) it cannot be.
constexpr const char* OwnDescriptors = "/proc/self/fd";

// A new file in target's folder with no name yet, so that nothing is left of it whenever
// the program ends; where the file system has no such files, or they could not be named,
// one under a name beside target (*named). Held for the save either way. A descriptor
// below 0, with errno set, on failure.
Descriptor openNew(const QByteArray& folder, const QByteArray& target, QByteArray* named)
{
    if (::access(OwnDescriptors, X_OK) == 0) {
        const int unnamed = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (unnamed >= 0)
            holdForSave(unnamed);
        if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return Descriptor(unnamed);
    }
    int fd = -1;
    const std::optional<QByteArray> made = makeBeside(folder, target, [&fd](const QByteArray& name) {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        holdForSave(fd);
        // Still ours: another save may have taken it for a left one before it was held.
        struct stat opened {};
        struct stat there {};
        if (::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &there) == 0 &&
            opened.st_ino == there.st_ino && opened.st_dev == there.st_dev)
            return true;
        ::close(std::exchange(fd, -1));
        errno = EEXIST;
        return false;
    });
    if (made)
        *named = *made;
    return Descriptor(fd);
}

// Writes every byte, unbuffered; false with errno set when the system takes fewer.
bool writeAll(int fd, const char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            if (wrote == 0)
                errno = ENOSPC;
            return false;
        }
        done += wrote;
    }
    return true;
}

// The new file as a device for the writers: what they write is gathered into pieces of
// 64 KiB and each piece written unbuffered, so that the first write the system refuses is
// known, with its reason, however the writer takes the failure. It cannot go back.
class NewFile : public QIODevice {
public:
    explicit NewFile(int fd) : fd_(fd) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    // Writes what is gathered; false once any write has failed, with error() its errno.
    bool finish()
    {
        const QByteArray gathered = std::exchange(pending_, {});
        return put(gathered.constData(), gathered.size());
    }
    int error() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (error_ != 0)
            return -1;
        if (pending_.size() + size < Piece) {
            pending_.append(data, static_cast<qsizetype>(size));
            return size;
        }
        // A large write goes out as it is, after what was gathered before it.
        return finish() && put(data, size) ? size : -1;
    }

private:
    static constexpr qsizetype Piece = 64 * 1024;
    bool put(const char* data, qint64 size)
    {
        if (error_ == 0 && !writeAll(fd_, data, size))
            error_ = errno;
        return error_ == 0;
    }

    int fd_;
    int error_ = 0;
    QByteArray pending_;
};

// Gives the unnamed file the name target, in place of a file of that name if there is
// one; false with errno set.
bool linkInPlace(int fd, const QByteArray& folder, const QByteArray& target)
{
    const QByteArray self = QByteArray(OwnDescriptors) + '/' + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    // A link never replaces a file: link under a name beside it, then rename that over it.
    const std::optional<QByteArray> beside = makeBeside(folder, target, [&self](const QByteArray& name) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
    });
    if (!beside)
        return false;
    if (std::rename(beside->constData(), target.constData()) == 0)
        return true;
    const int error = errno;
    ::unlink(beside->constData());
    errno = error;
    return false;
}

} // namespace

bool saveFile(const QString& path, QString* reason,
              const std::function<bool(QIODevice&, QString*)>& write, Flush flush)
{
    const auto failed = [reason](int error) {
        *reason = systemReason(error);
        return false;
    };
    const std::optional<QByteArray> target = followLinks(QFile::encodeName(path));
    if (!target)
        return failed(errno);
    struct stat old {};
    const bool replacing = ::stat(target->constData(), &old) == 0;
    if (replacing) {
        // A folder says so itself; anything else is not replaced by a regular file.
        if (const std::optional<QString> why = whyKept(old.st_mode)) {
            *reason = *why;
            return false;
        }
    }

    const QByteArray folder = folderOf(*target);
    QByteArray named;
    Descriptor file = openNew(folder, *target, &named);
    if (file.get() < 0)
        return failed(errno);
    // From here on a failure takes the new file away; an unnamed one goes by itself.
    const auto abandon = [&] {
        if (!named.isEmpty())
            ::unlink(named.constData());
        return false;
    };
    const auto abandonFor = [&](int error) {
        *reason = systemReason(error);
        return abandon();
    };
    // The permission bits only: a set-user-ID bit is not handed on to a new owner.
    if (replacing && ::fchmod(file.get(), old.st_mode & 0777) != 0)
        return abandonFor(errno);
    NewFile contents(file.get());
    const bool written = write(contents, reason);
    // The system's reason goes before the writer's: a writer may not even have noticed.
    if (!contents.finish())
        return abandonFor(contents.error());
    if (!written)
        return abandon();
    if (flush == Flush::First && ::fdatasync(file.get()) != 0)
        return abandonFor(errno);
    if (named.isEmpty())
        return linkInPlace(file.get(), folder, *target) || failed(errno);
    if (!file.close() || std::rename(named.constData(), target->constData()) != 0)
        return abandonFor(errno);
    return true;
}

std::optional<QString> whyNotReplaced(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return whyKept(status.st_mode);
}

} // namespace quillon
