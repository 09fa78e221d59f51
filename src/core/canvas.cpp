/*
 * Draws coloured lines into a QImage from coordinates in a scale the caller sets, and tells
 * observers of clears, scales and lines. Scale stores an origin and a pixels-per-unit factor for
 * each axis; Line applies them and passes device pixels to rasterise, which clips and paints. The
 * QPainter is opened by the first visible line and kept for the following ones, so code that fills
 * or hands out the image ends it first. SavePicture stands apart and writes a given image as BMP.
 */
#include "core/canvas.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

bool finite(float a, float b, float c, float d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Liang-Barsky: shrinks the segment to its part inside [0, w] x [0, h]; false when none.
bool clipToBox(double& x1, double& y1, double& x2, double& y2, double w, double h)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    // For the left, right, top and bottom edge in turn, q is the room inside that edge at the
    // start and p the rate at which the segment uses it up. A negative p means it enters across
    // the edge, a positive one that it leaves.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1, w - x1, y1, h - y1};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: wholly outside it or never cut by it. A segment of no length
        // passes here four times and survives as a point if inside.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // The end goes first because both formulas need the unchanged x1 and y1. From (-10, 5) to (30,
    // 5) with w = 20, t0 is 0.25 and t1 is 0.75, giving x from 0 to 20.
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = x1 + t0 * dx;
    y1 = y1 + t0 * dy;
    return true;
}

int pixelIndex(double coordinate, int size)
{
    // Clipping keeps the far edge itself, which is one past the last pixel: 100.0 in a width of
    // 100 becomes 99.
    return std::clamp(static_cast<int>(std::floor(coordinate)), 0, size - 1);
}

} // namespace

Canvas::Canvas(QSize interior, qreal devicePixelRatio)
    : image_(interior * devicePixelRatio, QImage::Format_RGB32),
      fore_color_(qRgb(0, 0, 0)),
      back_color_(qRgb(255, 255, 255))
{
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(back_color_);
    // The initial coordinate system: twips from the top-left corner, y down.
    pixels_per_x_ = pixels_per_y_ = devicePixelRatio / TwipsPerPixel;
}

Canvas::~Canvas() = default;

void Canvas::Cls()
{
    endPainting();
    image_.fill(back_color_);
    current_x_ = current_y_ = 0;
    for (CanvasObserver* observer : observers_)
        observer->cleared();
}

void Canvas::Scale(float x1, float y1, float x2, float y2)
{
    // Observers get the arguments even when the check below refuses them.
    for (CanvasObserver* observer : observers_)
        observer->scaled(x1, y1, x2, y2);
    // A negative height turns y upwards: Scale(-10, 10, 10, -10) on 400 by 400 pixels gives 20 and
    // -20 pixels per unit, so y = 10 lies on the top edge.
    const double width = static_cast<double>(x2) - x1;
    const double height = static_cast<double>(y2) - y1;
    if (!finite(x1, y1, x2, y2) || width == 0.0 || height == 0.0)
        return;
    origin_x_ = x1;
    origin_y_ = y1;
    pixels_per_x_ = image_.width() / width;
    pixels_per_y_ = image_.height() / height;
}

void Canvas::Line(float x1, float y1, float x2, float y2, std::optional<QRgb> color)
{
    const QRgb ink = color.value_or(fore_color_);
    for (CanvasObserver* observer : observers_)
        observer->lineDrawn(x1, y1, x2, y2, ink);
    if (!finite(x1, y1, x2, y2))
        return;
    // The current point moves even if the line is clipped away entirely, so a following LineTo
    // starts from the right place.
    current_x_ = x2;
    current_y_ = y2;
    rasterise((x1 - origin_x_) * pixels_per_x_, (y1 - origin_y_) * pixels_per_y_,
              (x2 - origin_x_) * pixels_per_x_, (y2 - origin_y_) * pixels_per_y_, ink);
}

void Canvas::LineTo(float x2, float y2, QRgb color)
{
    Line(current_x_, current_y_, x2, y2, color);
}

void Canvas::rasterise(double x1, double y1, double x2, double y2, QRgb color)
{
    const int width = image_.width();
    const int height = image_.height();
    if (!clipToBox(x1, y1, x2, y2, width, height))
        return;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        // Work in device pixels whatever the image's pixel ratio.
        painter_->scale(1.0 / image_.devicePixelRatio(), 1.0 / image_.devicePixelRatio());
        // A new painter has a default pen; a remembered colour that differs from the wanted one
        // forces setPen below.
        painter_color_ = ~color;
    }
    if (painter_color_ != color) {
        // Width 0 is a cosmetic pen, one pixel wide whatever the painter's scale.
        painter_->setPen(QPen(QColor::fromRgb(color), 0));
        painter_color_ = color;
    }
    painter_->drawLine(pixelIndex(x1, width), pixelIndex(y1, height), pixelIndex(x2, width),
                       pixelIndex(y2, height));
}

void Canvas::endPainting() const
{
    painter_.reset();
}

void Canvas::setBackColor(QRgb color)
{
    back_color_ = color;
    endPainting();
    // This wipes the lines drawn so far, but the scale and the current point stay.
    image_.fill(color);
}

const QImage& Canvas::Image() const
{
    endPainting();
    return image_;
}

void Canvas::addObserver(CanvasObserver* observer)
{
    observers_.push_back(observer);
}

void Canvas::removeObserver(CanvasObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

bool SavePicture(const QImage& image, const QString& path, QString* reason)
{
    // QSaveFile writes to a temporary file, so a file already at the path keeps its content until
    // commit succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "bmp");
    if (!writer.write(image)) {
        *reason = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace quillon
