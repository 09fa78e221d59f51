#include "cli/draw_frames.h"

#include "cli/draw_request.h"
#include "cli/draw_session.h"
#include "cli/vary_flags.h"
#include "core/media/gif_export.h"

#include <QFileInfo>

namespace quillon::cli {
namespace {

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
    const auto frame = [&](std::size_t i) -> std::optional<QImage> {
        const Request one = frameRequest(request, i);
        std::optional<QImage> image;
        status = drawDocument(one, err, where,
                              [&](const DocumentView& document, const Canvas& canvas, const ViewOptions& marks,
                                  const SoundOptions&, QString*, QString*) {
                                  image = documentPicture(one, document, canvas, marks, true).image;
                                  return true;
                              });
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
    for (std::size_t i = 0; i < request.frames.size(); ++i) {
        Request one = frameRequest(request, i);
        one.output = numberedName(request.output, static_cast<int>(i) + 1);
        // Many files, flushed as a batch's are.
        if (const int status = drawDocument(one, err, where, Flush::Later); status != Written)
            return status;
    }
    return Written;
}

} // namespace quillon::cli
