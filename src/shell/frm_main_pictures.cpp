#include "shell/frm_main.h"

#include "core/access/tactile.h"
#include "core/plot/messages.h"
#include "core/media/picture_export.h"
#include "core/media/sheet.h"
#include "core/view/replay_drawing.h"
#include "shell/accessibility.h"
#include "shell/canvas_view.h"

#include <QClipboard>
#include <QDir>
#include <QEventLoopLocker>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <memory>

// The window's pictures: the bitmap OK saves and Cancel takes back, the clipboard and "另存为…".
namespace quillon {
namespace {

// How long the program outlives its window for a reader to fetch the news it closed with.
constexpr int NewsLingersMs = 1500;

// The formats that "另存为…" offers, the first one preselected.
struct SaveAsChoice {
    const char* filter;
    const char* suffix;
    int scale = 1;        // times the canvas's size, drawn anti-aliased when more than 1
    bool tactile = false; // the graph for touch, on an A4 page
};

constexpr SaveAsChoice SaveAsChoices[] = {
    {"PNG 图片 (*.png)", ".png"},
    {"BMP 位图 (*.bmp)", ".bmp"},
    {"SVG 矢量图 (*.svg)", ".svg"},
    {"PDF 文档 (*.pdf)", ".pdf"},
    {"触觉图（SVG/PDF） (*.svg *.pdf)", ".pdf", 1, true},
    {"PNG 图片，2 倍分辨率 (*.png)", ".png", 2},
    {"PNG 图片，4 倍分辨率 (*.png)", ".png", 4},
};

} // namespace

QString frmMain::savedPicturePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\qd.bmp");
#else
    // Without HOME Qt answers the root folder, which is no place for the picture.
    if (qEnvironmentVariableIsEmpty("HOME"))
        return {};
    return QDir::homePath() + QStringLiteral("/qd.bmp");
#endif
}

void frmMain::cmdOKClicked()
{
    const QString path = savedPicturePath();
    if (path.isEmpty()) {
        showSaveFailure(QStringLiteral("qd.bmp"),
                        QStringLiteral("没有主文件夹（环境变量 HOME 未设置），无处保存。"));
        return;
    }
    QString reason;
    if (!SavePicture(picture_->shownPicture(), path, &reason)) {
        showSaveFailure(path, reason);
        return;
    }
    picture_->announceNow(QStringLiteral("已保存 qd.bmp，退出"));
    // A reader asks the program for the news it was told of: the program stays that long
    // after its last window has closed.
    QTimer::singleShot(NewsLingersMs, qApp, [stay = std::make_shared<QEventLoopLocker>()] {});
    close();
}

void frmMain::showSaveFailure(const QString& path, const QString& reason)
{
    messages().showMessage(QString::fromUtf8(messages::SaveFailed) + QLatin1Char('\n') +
                           QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
}

void frmMain::cmdCancelClicked()
{
    // Only the canvas's bitmap that OK writes goes: a file of another kind or size, a link
    // or a folder of that name is not the program's. A missing or undeletable picture is
    // no reason to keep the window open.
    const QString path = savedPicturePath();
    if (!path.isEmpty() && isSavedPicture(path, canvas_.Image().size()))
        QFile::remove(path);
    close();
}

void frmMain::copyPicture()
{
    // What the picture is saved as at its own size.
    QGuiApplication::clipboard()->setImage(drawing().image);
}

bool frmMain::savePictureAs(const QString& path, int scale)
{
    QString reason;
    Drawing picture = drawing();
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (scale > 1 && (format == PictureFormat::Png || format == PictureFormat::Bmp))
        picture.image = scaledImage(picture, scale);
    if (!ExportPicture(picture, path, &reason)) {
        showSaveFailure(path, reason);
        return false;
    }
    return true;
}

bool frmMain::saveTactileAs(const QString& path)
{
    QString reason;
    if (!ExportTactile(EveryStroke(document_, canvas_).canvas(), picture_->viewOptions(),
                       *sheetPage(QLatin1String(DefaultTactilePage)), path, &reason)) {
        showSaveFailure(path, reason);
        return false;
    }
    return true;
}

Drawing frmMain::drawing() const
{
    return replayDrawing(document_, canvas_, picture_->viewOptions(), picture_->shownPicture());
}

void frmMain::saveAsRequested()
{
    QStringList filters;
    for (const SaveAsChoice& choice : SaveAsChoices)
        filters << QString::fromUtf8(choice.filter);
    QString filter = filters.constFirst();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("另存为"), save_as_path_,
                                                filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty()) {
        returnFocusTo(picture_);
        return;
    }
    // A name without one of the offered extensions takes the chosen filter's.
    const SaveAsChoice& chosen = SaveAsChoices[std::max<qsizetype>(filters.indexOf(filter), 0)];
    if (!pictureFormatOf(path))
        path += QLatin1String(chosen.suffix);
    save_as_path_ = path;
    const bool saved = chosen.tactile ? saveTactileAs(path) : savePictureAs(path, chosen.scale);
    const QString said = saved ? QStringLiteral("已保存 ") + QFileInfo(path).fileName() + QStringLiteral("。")
                               : QString();
    returnFocusTo(picture_, [this, said] { picture_->announceNow(said); });
}

} // namespace quillon
