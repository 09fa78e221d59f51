// The floor for the main window's start: a program that links QtWidgets alone and shows a
// window of the same size and colours with the same group boxes, buttons, check boxes and
// picture box, and nothing behind them. bare_window
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

#include <cstddef>

namespace {

// Places in twips, 15 to a logical pixel, as the main window's are.
QRect pixels(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

struct Place {
    const char* name;
    const char* caption;
    QRect where;
};

// One control of the given kind at each place, a child of the window.
template <typename Control, std::size_t N>
void placeAll(QWidget& window, const Place (&places)[N])
{
    for (const Place& p : places) {
        auto* control = new Control(QString::fromUtf8(p.caption), &window);
        control->setObjectName(QLatin1String(p.name));
        control->setGeometry(p.where);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("Bare window"));
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(0, 255, 255));
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    window.setFixedSize(5910 / 15, 5625 / 15);

    auto* picture = new QFrame(&window);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameShape(QFrame::Box);
    picture->setAutoFillBackground(true);
    picture->setGeometry(pixels(240, 600, 3000, 3000));
    const Place frames[] = {{"fraAngle", "三角函数", pixels(3600, 120, 2055, 1335)},
                            {"Frame1", "代数函数", pixels(3600, 1680, 2055, 1335)},
                            {"Frame2", "圆锥曲线", pixels(3600, 3240, 2055, 1335)}};
    placeAll<QGroupBox>(window, frames);
    const Place buttons[] = {
        {"cmdSin", "sin", pixels(3720, 480, 855, 375)},
        {"cmdCos", "cos", pixels(4680, 480, 855, 375)},
        {"cmdTg", "tg", pixels(3720, 960, 855, 375)},
        {"cmdCtg", "ctg", pixels(4680, 960, 855, 375)},
        {"cdmXmn", "幂函数", pixels(3720, 2040, 855, 375)},
        {"cmdAx", "指数", pixels(4680, 2040, 855, 375)},
        {"cmdLogx", "对数", pixels(3720, 2520, 855, 375)},
        {"cmdYuan", "圆", pixels(3720, 3600, 855, 375)},
        {"cmdTuoYuan", "椭圆", pixels(4680, 3600, 855, 375)},
        {"cmdShuanQuXian", "双曲线", pixels(3720, 4080, 855, 375)},
        {"cmdPaoWuXian", "抛物线", pixels(4680, 4080, 855, 375)},
        {"cmdOK", "确定", pixels(600, 4920, 1215, 495)},
        {"cmdCancel", "退出", pixels(2160, 4920, 1215, 495)},
        {"cmdCls", "清屏", pixels(3720, 4920, 1215, 495)}};
    placeAll<QPushButton>(window, buttons);
    const Place boxes[] = {{"Check2", "不画坐标轴", pixels(360, 3840, 2655, 255)},
                           {"Check1", "在同一坐标系下显示多个图象", pixels(360, 4200, 2775, 255)}};
    placeAll<QCheckBox>(window, boxes);
    window.show();
    return application.exec();
}
