/*
 * Encodes a series of images as a looping GIF, streaming through giflib into the device that
 * saveFile hands over. ExportGif asks for one image at a time; indexed turns it into palette
 * indices, by exactly when its colours fit and by reduced otherwise, and putFrame writes the
 * result with a palette of its own. The first image fixes the size, and the header and the loop
 * extension go out before its pixels. A failed step makes the lambda return false to saveFile,
 * with the reason in why.
 */
#include "core/media/gif_export.h"

#include <QHash>
#include <QIODevice>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

namespace quillon {
namespace {

// giflib's output callback: UserData is the device given to EGifOpen. The device's own count goes
// back, so a short write or -1 can be told from success.
int writeTo(GifFileType* gif, const GifByteType* data, int length)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return static_cast<int>(device->write(reinterpret_cast<const char*>(data), length));
}

// Closes on the early returns, where an error is already being reported, so the closing result is
// dropped. Closing may still write to the device, which must therefore outlive the handle.
struct GifCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, MapFreer>;

// A frame as palette indices, one byte a pixel, with its palette: the frame's own colours
// when there are at most 256 of them (a plain picture has a few), else its 256 most
// common ones, each other colour drawn as the nearest of them (the edges of anti-aliased
// lines), which keeps the light grid and the curves' colours as they are.
struct IndexedFrame {
    QImage indices; // Grayscale8 bytes, read as indices
    // An index byte i in the image means colours[i], so there are never more than 256 entries.
    std::vector<QRgb> colours;
};

// Squared distance in RGB, alpha ignored. The root is not needed for comparing, and the largest
// value, 3 * 255 * 255 = 195075, fits an int.
int distance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// The frame in its own colours, or nothing when it has more than 256.
std::optional<IndexedFrame> exactly(const QImage& rgb)
{
    IndexedFrame indexed{QImage(rgb.size(), QImage::Format_Grayscale8), {}};
    QHash<QRgb, uchar> index;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.indices.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Most pixels are their left neighbour's colour.
            if (x > 0 && in[x] == in[x - 1]) {
                out[x] = out[x - 1];
                continue;
            }
            const auto found = index.constFind(in[x]);
            if (found != index.constEnd()) {
                out[x] = *found;
                continue;
            }
            // Tested only when a new colour turns up, so exactly 256 colours still pass and the
            // 257th gives up. The index assigned below thus stays within 0 to 255.
            if (indexed.colours.size() == 256)
                return std::nullopt;
            out[x] = static_cast<uchar>(indexed.colours.size());
            index.insert(in[x], out[x]);
            indexed.colours.push_back(in[x]);
        }
    }
    return indexed;
}

// The frame in its 256 most common colours, each other one as the nearest of them.
IndexedFrame reduced(const QImage& rgb)
{
    QHash<QRgb, qsizetype> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[in[x]];
    }
    std::vector<std::pair<qsizetype, QRgb>> common;
    for (auto i = counts.cbegin(); i != counts.cend(); ++i)
        common.emplace_back(i.value(), i.key());
    // Highest count first, equal counts by colour value: the choice then does not depend on the
    // hash's iteration order.
    std::sort(common.begin(), common.end(), std::greater<>());
    common.resize(std::min<std::size_t>(common.size(), 256));
    IndexedFrame indexed{QImage(rgb.size(), QImage::Format_Grayscale8), {}};
    QHash<QRgb, uchar> index;
    for (const auto& [count, colour] : common) {
        index.insert(colour, static_cast<uchar>(indexed.colours.size()));
        indexed.colours.push_back(colour);
    }
    // Only a strictly smaller distance replaces the best, so of two equally near colours the one
    // earlier in the palette, the more common, wins.
    const auto nearest = [&indexed](QRgb colour) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < indexed.colours.size(); ++i) {
            if (distance(colour, indexed.colours[i]) < distance(colour, indexed.colours[best]))
                best = i;
        }
        return static_cast<uchar>(best);
    };
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.indices.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            auto found = index.constFind(in[x]);
            // The answer is remembered, so the search through the palette runs once for each
            // distinct colour, not for each pixel. These entries extend the lookup only; the
            // palette itself stays as it is.
            if (found == index.constEnd())
                found = index.insert(in[x], nearest(in[x]));
            out[x] = *found;
        }
    }
    return indexed;
}

// Both passes read rows as QRgb, so the frame is first brought to 32 bits a pixel.
IndexedFrame indexed(const QImage& frame)
{
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    std::optional<IndexedFrame> exact = exactly(rgb);
    return exact ? std::move(*exact) : reduced(rgb);
}

// Writes the control extension first, since it applies to the image that follows it. delay is in
// hundredths of a second.
bool putFrame(GifFileType* gif, const IndexedFrame& frame, int delay)
{
    GraphicsControlBlock control{};
    // Each frame covers the whole canvas, so the previous one can stay until it is painted over.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK)
        return false;
    // The palette's size is a power of two, at least 2.
    const int bits = std::max(1, GifBitSize(static_cast<int>(frame.colours.size())));
    // With 5 colours bits is 3 and the map has 8 entries; with one colour GifBitSize gives 0,
    // raised to 1 for 2 entries. No pixel refers to the spare entries.
    const ColorMap map(GifMakeMapObject(1 << bits, nullptr));
    if (!map)
        return false;
    for (std::size_t i = 0; i < frame.colours.size(); ++i)
        map->Colors[i] = {static_cast<GifByteType>(qRed(frame.colours[i])),
                          static_cast<GifByteType>(qGreen(frame.colours[i])),
                          static_cast<GifByteType>(qBlue(frame.colours[i]))};
    const int width = frame.indices.width();
    if (EGifPutImageDesc(gif, 0, 0, width, frame.indices.height(), false, map.get()) != GIF_OK)
        return false;
    // Row by row, because QImage pads its rows to a multiple of four bytes: a width of 5 takes 8
    // bytes, of which only 5 are pixels.
    for (int y = 0; y < frame.indices.height(); ++y) {
        // giflib takes the row as writable but only reads it.
        auto* row = const_cast<GifPixelType*>(frame.indices.constScanLine(y));
        if (EGifPutLine(gif, row, width) != GIF_OK)
            return false;
    }
    return true;
}

// The application extension that makes viewers play the frames again and again.
bool putLoop(GifFileType* gif)
{
    // The array also holds a terminating null; only the 11 characters before it are written.
    static const GifByteType name[] = "NETSCAPE2.0";
    // The sub-block's number, then the repeat count in two bytes, low one first; a count of zero
    // means without end.
    static const GifByteType forever[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, name) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, forever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// giflib returns null for a code it does not know, so the bare number is shown then.
QString gifError(int code)
{
    const char* text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

} // namespace

bool ExportGif(std::size_t count, const std::function<std::optional<QImage>(std::size_t)>& frame,
               int fps, const QString& path, QString* reason, Flush flush)
{
    // Rounded to whole hundredths: 30 fps gives 3.33, so 3; 60 is clamped to 50 and gives 2; 0 is
    // clamped to 1 and gives 100.
    const int delay = static_cast<int>(std::lround(100.0 / std::clamp(fps, 1, MaxGifFps)));
    return saveFile(
        path, reason,
        [&](QIODevice& device, QString* why) {
            int error = 0;
            GifFile gif(EGifOpen(&device, writeTo, &error));
            if (!gif) {
                *why = gifError(error);
                return false;
            }
            QSize size;
            for (std::size_t i = 0; i < count; ++i) {
                const std::optional<QImage> image = frame(i);
                if (!image) {
                    // An empty reason tells the caller that the drawing failed, which frame has
                    // already explained.
                    why->clear();
                    return false;
                }
                if (i == 0) {
                    size = image->size();
                    // Must precede the screen descriptor, which writes the version header; the
                    // extensions used here belong to the later GIF version. The descriptor gets no
                    // shared palette, as each frame brings its own.
                    EGifSetGifVersion(gif.get(), true);
                    if (EGifPutScreenDesc(gif.get(), size.width(), size.height(), 8, 0, nullptr) != GIF_OK ||
                        !putLoop(gif.get())) {
                        *why = gifError(gif->Error);
                        return false;
                    }
                }
                if (image->size() != size) {
                    *why = QStringLiteral("the frames differ in size");
                    return false;
                }
                if (!putFrame(gif.get(), indexed(*image), delay)) {
                    *why = gifError(gif->Error);
                    return false;
                }
            }
            // Closed by hand here because the last bytes can fail too, and GifCloser would hide
            // that. Releasing first keeps the handle from being closed twice.
            GifFileType* open = gif.release();
            if (EGifCloseFile(open, &error) != GIF_OK) {
                *why = gifError(error);
                return false;
            }
            return true;
        },
        flush);
}

} // namespace quillon
