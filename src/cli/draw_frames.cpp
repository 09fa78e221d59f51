#include "cli/draw_frames.h"

#include "cli/draw_request.h"
#include "cli/draw_session.h"
#include "cli/vary_flags.h"
#include "core/media/gif_export.h"

#include <QFileInfo>
#include <QSet>
#include <QTextStream>

namespace quillon::cli {
namespace {

// What the frames say, each line once: a warning of a field that does not vary would
// otherwise come again with every frame.
class SaidOnce {
public:
    explicit SaidOnce(QTextStream& err) : err_(err) {}
    // Where a frame says what it says, until passed on.
    QTextStream& stream() { return stream_; }
    void passOn()
    {
        stream_.flush();
        for (const QString& line : text_.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!said_.contains(line)) {
                said_.insert(line);
                err_ << line << '\n';
            }
        }
        text_.clear();
    }

private:
    QTextStream& err_;
    QString text_;
    QTextStream stream_{&text_};
    QSet<QString> said_;
};

// The request of one frame: its presses, the last with the frame's texts.
Request frameRequest(const Request& request, std::size_t frame)
{
    Request one = request;
    one.frames.clear();
    for (const auto& [field, text] : request.frames[frame])
        one.panels.back().back().input.texts[field] = text;
    return one;
}

int drawGif(const Request& request, QTextStream& err, const QString& where, Flush flush)
{
    int status = Written;
    SaidOnce said(err);
    const auto frame = [&](std::size_t i) -> std::optional<QImage> {
        const Request one = frameRequest(request, i);
        std::optional<QImage> image;
        status = drawDocument(one, said.stream(), where,
                              [&](const DocumentView& document, const Canvas& canvas, const ViewOptions& marks,
                                  const SoundOptions&, QString*, QString*) {
                                  image = documentPicture(one, document, canvas, marks, true).image;
                                  return true;
                              });
        said.passOn();
        return status == Written ? image : std::nullopt;
    };
    QString reason;
    if (ExportGif(request.frames.size(), frame, request.fps.value_or(DefaultFps), request.output, &reason, flush))
        return Written;
    if (status != Written) // the frame has said why
        return status;
    reportNotSaved(err, where, request, reason);
    return Refused;
}

} // namespace

int drawFrames(const Request& request, QTextStream& err, const QString& where, Flush flush)
{
    if (QFileInfo(request.output).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
        return drawGif(request, err, where, flush);
    SaidOnce said(err);
    for (std::size_t i = 0; i < request.frames.size(); ++i) {
        Request one = frameRequest(request, i);
        one.output = numberedName(request.output, static_cast<int>(i) + 1);
        // Many files, flushed as a batch's are.
        const int status = drawDocument(one, said.stream(), where, Flush::Later);
        said.passOn();
        if (status != Written)
            return status;
    }
    return Written;
}

} // namespace quillon::cli
