#pragma once

#include <QWidget>

namespace quillon {

// A straight line drawn on a window, such as a fraction bar in a formula. It takes no
// input; with invert on it is drawn by inverting what lies beneath it.
class FormLine : public QWidget {
    Q_OBJECT
public:
    // Ends in twips within the parent; width in pixels.
    FormLine(QWidget* parent, const char* objectName, QPoint fromTwips, QPoint toTwips,
             int width, bool invert = false);

    // Drawn at factor times its designed place and width.
    void setScale(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint designed_from_; // in the parent, in pixels
    QPoint designed_to_;
    int designed_width_;
    QPoint from_;
    QPoint to_;
    int width_;
    bool invert_;
};

} // namespace quillon
