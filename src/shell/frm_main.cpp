/*
 * Builds the main window around one canvas and keeps everything that shows the canvas in step with
 * it. A press, a clear or a new interface size goes to document_, and canvasChanged() then tells
 * the picture, the listener, the document's actions and any presentation window. Buttons and menu
 * entries find their dialogs by comparing names with dialogs_. createControls() makes the objects
 * canvasChanged() uses without a null test, so it must run first; scale_ is made after it, so
 * callbacks that use scale_ may run only later.
 */
#include "shell/frm_main.h"
#include "shell/sheet_actions.h"

#include "core/media/painting.h"
#include "core/media/sheet.h"
#include "core/view/replay_drawing.h"
#include "shell/access_actions.h"
#include "shell/app_icon.h"
#include "shell/canvas_view.h"
#include "shell/document_actions.h"
#include "shell/fonts.h"
#include "shell/derivative_actions.h"
#include "shell/graph_listener.h"
#include "shell/help_entry.h"
#include "shell/interface_scale.h"
#include "shell/presentation_window.h"
#include "shell/value_table_window.h"
#include "shell/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace quillon {
namespace {

// The window's caption; with a session open it is named before it.
constexpr const char* MainCaption = "Quillon（作者：Orvek）";

// The name serves twice: as the button's object name and as the key compared with
// DialogEntry::button. The place is relative to the window, not to the frame drawn around the
// button.
struct ButtonPlace {
    const char* name;
    Twips where;
};

// The eleven function buttons, in the three groups of the window; each is captioned
// with the function of the dialog it opens.
constexpr ButtonPlace FunctionButtons[] = {
    {"cmdSin", {3720, 480, 855, 375}},
    {"cmdCos", {4680, 480, 855, 375}},
    {"cmdTg", {3720, 960, 855, 375}},
    {"cmdCtg", {4680, 960, 855, 375}},
    {"cdmXmn", {3720, 2040, 855, 375}},
    {"cmdAx", {4680, 2040, 855, 375}},
    {"cmdLogx", {3720, 2520, 855, 375}},
    {"cmdYuan", {3720, 3600, 855, 375}},
    {"cmdTuoYuan", {4680, 3600, 855, 375}},
    {"cmdShuanQuXian", {3720, 4080, 855, 375}},
    {"cmdPaoWuXian", {4680, 4080, 855, 375}},
};

// Entries of the canvas's menu that open a dialog of their own, captioned with its
// function, with their shortcuts, which work anywhere in the window.
struct MenuDialog {
    // Compared with DialogEntry::button to find the dialog, and also the action's object name.
    const char* name;
    const char* shortcut;
};

constexpr MenuDialog MenuDialogs[] = {
    {"actFunc", "Ctrl+F"},
    {"actRelation", "Ctrl+R"},
};

QGroupBox* addFrame(QWidget* parent, const char* name, const char* caption, Twips where)
{
    auto* frame = addControl<QGroupBox>(parent, name, where);
    frame->setTitle(QString::fromUtf8(caption));
    frame->setFont(formFont(KaiFace, 10.5, true));
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 255));
    // The window sets its own text colour to blue, which its children would inherit; the frame
    // goes back to the application's colour for its title.
    palette.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::WindowText));
    frame->setPalette(palette);
    // Without this the frame's Window colour would not be painted as its background.
    frame->setAutoFillBackground(true);
    return frame;
}


QCheckBox* addCheckBox(QWidget* parent, const char* name, const char* caption, Twips where)
{
    auto* box = addControl<QCheckBox>(parent, name, where);
    box->setText(QString::fromUtf8(caption));
    return box;
}

} // namespace

// Members are built in the order the class declares them: canvas_ and plot_state_ come before
// document_, which is given both. Each part of plots is moved out once, into the member that keeps
// it. The callbacks given to printing_ call back into this window, so they must not be run before
// construction is done.
frmMain::frmMain(ProgramPlots plots)
    : canvas_(QSize(PictureInteriorPixels, PictureInteriorPixels), qGuiApp->devicePixelRatio(),
              QGuiApplication::palette().color(QPalette::ButtonText).rgb()),
      document_(canvas_, plot_state_, std::move(plots.runner)),
      dialogs_(std::move(plots.dialogs)),
      press_check_(std::move(plots.check)),
      save_as_path_(QDir::home().filePath(QStringLiteral("quillon.png"))),
      printing_(this, [this] { return drawing(); },
                [this](const QString& where, const QString& reason) { showSaveFailure(where, reason); },
                [this] { return captionsOf(canvas_); }),
      sliders_(std::move(plots.sliders)),
      steps_(std::move(plots.steps))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(MainCaption));
    setWindowIcon(appIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0, 255, 255));
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(colours);
    setAutoFillBackground(true);
    setClientSize(this, 5910, 5625, true);
    createControls();
    scale_ = new InterfaceScale(this);
    // The menu is found by its object name among the picture's children, so createControls() has
    // to come first. If there is no such menu, the window has neither the F5 entry nor the size
    // menu.
    if (auto* view = picture_->findChild<QMenu*>(QStringLiteral("mnuView"))) {
        view->addSeparator();
        auto* present = new QAction(QStringLiteral("演示窗口…"), picture_);
        present->setObjectName(QStringLiteral("actPresentation"));
        present->setShortcut(QKeySequence(Qt::Key_F5));
        present->setShortcutContext(Qt::WindowShortcut);
        connect(present, &QAction::triggered, this, &frmMain::showPresentation);
        view->addAction(present);
        scale_->addMenu(view);
    }
    connect(scale_, &InterfaceScale::changed, this, &frmMain::interfaceScaled);
    scale_->add(this);
    // The canvas was made for 100 percent, so any other starting size is applied here once; later
    // changes arrive through the signal.
    if (scale_->percent() != 100)
        interfaceScaled(scale_->factor());
}

frmMain::~frmMain()
{
    // The open dialogs plot for this window, and its children show its canvas and report
    // through its message box: all of them go while what they refer to is still here,
    // not in ~QWidget, which runs after the members are gone and hides the children first.
    for (auto& [button, dialog] : open_dialogs_)
        delete dialog.data();
    // The list is read afresh on each turn, because deleting one child takes it off the list and
    // may take others with it.
    while (!children().isEmpty())
        delete children().constFirst();
}

void frmMain::createControls()
{
    // The picture asks for a replay through this callback, handing over the options to draw with,
    // so the view itself needs no access to the document.
    picture_ = new CanvasView(this, canvas_, [this](const ViewOptions& options) {
        // The marks are laid over the picture in fills that the raster engine splits.
        if (options.anyMark())
            needPaintingThreads("quillon");
        return replayedPicture(document_, canvas_, options);
    });
    place(picture_, "Picture1", {240, 600, PictureBoxTwips, PictureBoxTwips});
    // The canvas's context menu; Ctrl+C copies from anywhere in the window.
    auto* copy = new QAction(QStringLiteral("复制"), picture_);
    copy->setObjectName(QStringLiteral("actCopy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    auto* saveAs = new QAction(QStringLiteral("另存为…"), picture_);
    saveAs->setObjectName(QStringLiteral("actSaveAs"));
    connect(copy, &QAction::triggered, this, &frmMain::copyPicture);
    connect(saveAs, &QAction::triggered, this, &frmMain::saveAsRequested);
    auto* print = new QAction(QStringLiteral("打印…"), picture_);
    print->setObjectName(QStringLiteral("actPrint"));
    print->setShortcut(QKeySequence::Print);
    print->setShortcutContext(Qt::WindowShortcut);
    auto* preview = new QAction(QStringLiteral("打印预览…"), picture_);
    preview->setObjectName(QStringLiteral("actPrintPreview"));
    connect(print, &QAction::triggered, this, [this] { printing_.print(); });
    connect(preview, &QAction::triggered, this, [this] { printing_.preview(); });
    picture_->addActions({copy, saveAs, print, preview});
    document_actions_ = new DocumentActions(picture_, document_, [this] { canvasChanged(); },
                                            [this]() -> MessageSink& { return messages(); },
                                            press_check_);
    // DocumentActions::addSessionMenu makes this menu as a child of the picture, so the search can
    // succeed only after document_actions_ exists. Its restore entry is passed by name, and that
    // name must match the one given there.
    if (auto* sessions = picture_->findChild<QMenu*>(QStringLiteral("mnuSession"))) {
        auto* sheets = new SheetActions(picture_, sessions, "actRestoreSession", document_, document_.runner(),
                                        press_check_, [this]() -> MessageSink& { return messages(); });
        connect(sheets, &SheetActions::windowMade, this, [this](QWidget* window) { scale_->add(window); });
    }
    addMenuDialogs();
    // 数值表… closes the document's part of the menu, before its separator.
    auto* valueTable = new QAction(QStringLiteral("数值表…"), picture_);
    valueTable->setObjectName(QStringLiteral("actValueTable"));
    valueTable->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    valueTable->setShortcutContext(Qt::WindowShortcut);
    connect(valueTable, &QAction::triggered, this, [this] {
        // The window is made once and then reused, so it is registered with scale_ only once. It
        // is refreshed at each request, before it is shown.
        if (!value_table_) {
            value_table_ = new ValueTableWindow(this, canvas_);
            scale_->add(value_table_);
        }
        value_table_->refresh();
        value_table_->show();
        value_table_->raise();
        value_table_->activateWindow();
    });
    // Inserted before the last action, as the menu dialogs were just above. With A and a separator
    // in the menu, the order becomes A, the dialogs, this entry, the separator; swapping the two
    // steps would put this entry ahead of the dialogs.
    picture_->insertAction(picture_->actions().constLast(), valueTable);
    picture_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Made before the sound and derivative actions, which are both handed this pointer.
    listener_ = new GraphListener(picture_, canvas_, [this]() -> MessageSink& { return messages(); },
                                  [this] { return EveryStroke(document_, canvas_); });
    auto* sound = new AccessActions(picture_, [this] { return replayedCanvas(document_, canvas_); }, listener_, [this]() -> MessageSink& { return messages(); });
    // These two functions are what current() reads when a session is saved and what open() calls
    // when one is loaded.
    document_actions_->linkSound({[sound] { return sound->soundOptions(); },
                                  [sound](const SoundOptions& options) { sound->setSoundOptions(options); }});
    // A changed sound option alters what a session would hold, so it marks the last session as
    // changed just as an edit of the options does.
    connect(sound, &AccessActions::soundOptionsChanged, document_actions_, &DocumentActions::optionsChanged);
    linkSliders();
    addHelpEntry(picture_, [this]() -> MessageSink& { return messages(); });
    // 导数 ▸ in the group before 帮助, each of its drawings a press of the document.
    auto* derivative = new DerivativeActions(picture_, canvas_, listener_, [this](const Press& p) { return press(p); });
    // The last action is now the one addHelpEntry added, so this menu has to be inserted after
    // that call to land in front of it.
    picture_->insertAction(picture_->actions().constLast(), derivative->menu()->menuAction());
    connect(derivative, &DerivativeActions::windowMade, this, [this](QWidget* window) { scale_->add(window); });
    connect(document_actions_, &DocumentActions::sessionNamed, this, [this](const QString& path) {
        setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" — ") + QString::fromUtf8(MainCaption));
    });

    // The frames are siblings of the buttons, not their parents. This one spans 3600 to 5655
    // across, and cmdSin at 3720 lies over it by position alone.
    addFrame(this, "fraAngle", "三角函数", {3600, 120, 2055, 1335});
    addFrame(this, "Frame1", "代数函数", {3600, 1680, 2055, 1335});
    addFrame(this, "Frame2", "圆锥曲线", {3600, 3240, 2055, 1335});

    std::map<QString, QPushButton*> buttons;
    for (const ButtonPlace& b : FunctionButtons) {
        const auto entry = std::find_if(dialogs_.cbegin(), dialogs_.cend(), [&b](const DialogEntry& e) {
            return qstrcmp(e.button, b.name) == 0;
        });
        const bool opens = entry != dialogs_.cend();
        QPushButton* button = addButton(this, b.name, opens ? entry->caption : "", b.where);
        buttons[QString::fromLatin1(b.name)] = button;
        // The callback refers to the entry inside dialogs_, so that container must not be changed
        // once the buttons are connected. A button without an entry stays in place with an empty
        // caption and does nothing.
        if (opens)
            connect(button, &QPushButton::clicked, this, [this, &e = *entry] { showDialog(e); });
    }

    no_axes_ = addCheckBox(this, "Check2", "不画坐标轴", {360, 3840, 2655, 255});
    overlay_ = addCheckBox(this, "Check1", "在同一坐标系下显示多个图象", {360, 4200, 2775, 255});
    QPushButton* ok = addButton(this, "cmdOK", "确定", {600, 4920, 1215, 495});
    QPushButton* cancel = addButton(this, "cmdCancel", "退出", {2160, 4920, 1215, 495});
    QPushButton* cls = addButton(this, "cmdCls", "清屏", {3720, 4920, 1215, 495});
    connect(ok, &QPushButton::clicked, this, &frmMain::cmdOKClicked);
    connect(cancel, &QPushButton::clicked, this, &frmMain::cmdCancelClicked);
    connect(cls, &QPushButton::clicked, this, &frmMain::cmdClsClicked);

    sendDecorationsBack(this);
    // The names must be spelled just as in FunctionButtons, since looking up an unknown one in the
    // map yields a null button. The conic buttons come last and are visited in the reverse of
    // their table order.
    chainTabOrder({picture_, buttons[QStringLiteral("cmdSin")], buttons[QStringLiteral("cmdCos")],
                 buttons[QStringLiteral("cmdTg")], buttons[QStringLiteral("cmdCtg")],
                 buttons[QStringLiteral("cdmXmn")], buttons[QStringLiteral("cmdAx")],
                 buttons[QStringLiteral("cmdLogx")], ok, cancel, overlay_, cls, no_axes_,
                 buttons[QStringLiteral("cmdPaoWuXian")], buttons[QStringLiteral("cmdShuanQuXian")],
                 buttons[QStringLiteral("cmdTuoYuan")], buttons[QStringLiteral("cmdYuan")]});
}

void frmMain::addMenuDialogs()
{
    // They close the group the document's entries open, before its last separator.
    const QList<QAction*> entries = picture_->actions();
    // With no separator at the end, end is null and insertAction appends instead. Each entry goes
    // before the same end, so they keep the order of MenuDialogs.
    QAction* end = !entries.isEmpty() && entries.back()->isSeparator() ? entries.back() : nullptr;
    for (const MenuDialog& m : MenuDialogs) {
        const auto entry = std::find_if(dialogs_.cbegin(), dialogs_.cend(), [&m](const DialogEntry& e) {
            return qstrcmp(e.button, m.name) == 0;
        });
        // A program set up without this dialog simply gets no menu entry for it.
        if (entry == dialogs_.cend())
            continue;
        auto* action = new QAction(QString::fromUtf8(entry->caption) + QStringLiteral("…"), picture_);
        action->setObjectName(QLatin1String(m.name));
        action->setShortcut(QKeySequence(QLatin1String(m.shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
        picture_->insertAction(end, action);
        connect(action, &QAction::triggered, this, [this, &e = *entry] { showDialog(e); });
    }
}

PlotOptions frmMain::plotOptions() const
{
    // The values are given by position and both are bool, so swapping them would compile and
    // exchange the two check boxes. They are read at each call, so a dialog gets the state of that
    // moment.
    return PlotOptions{overlay_->isChecked(), no_axes_->isChecked()};
}

MessageSink& frmMain::messages()
{
    // Helpers are given a callback to this method rather than the sink itself, so an override set
    // after they were made still reaches them.
    return message_override_ ? *message_override_ : message_box_;
}

void frmMain::canvasChanged()
{
    picture_->canvasChanged();
    listener_->canvasChanged();
    document_actions_->documentChanged();
    // When the presentation window itself made the change, presentation_changing_ keeps the news
    // from being sent back to it. The pointer turns null once that window is destroyed.
    if (presentation_ && !presentation_changing_)
        presentation_->documentChanged();
}

bool frmMain::saveSession(const QString& path)
{
    return document_actions_->saveSession(path);
}

bool frmMain::openSession(const QString& path)
{
    return document_actions_->openSession(path);
}

void frmMain::keepLastSession(const QString& path)
{
    document_actions_->keepLastSession(path);
}

bool frmMain::restoreLastSession()
{
    return document_actions_->restoreLastSession();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Written at once, where an ordinary change goes through keepLater().
    document_actions_->keepNow();
    // The presentation window shows this window's document: it goes with it.
    if (presentation_)
        presentation_->close();
    QWidget::closeEvent(event);
}

bool frmMain::press(const Press& press)
{
    const bool drawn = document_.press(press, messages());
    // Everything is refreshed whether or not the press succeeded; the result only tells the caller
    // if it was drawn.
    canvasChanged();
    return drawn;
}

void frmMain::keyPressEvent(QKeyEvent* event)
{
    // A button outside a dialog leaves Enter to its window.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (focused && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focused->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMain::showDialog(const DialogEntry& entry)
{
    // The map compares the address of the name, not its text. It works because each entry in
    // dialogs_ passes the same pointer every time. The first call adds an empty pointer, and a
    // destroyed dialog leaves one too; either way a new dialog is made below, while a living one
    // is only brought forward.
    QPointer<QWidget>& dialog = open_dialogs_[entry.button];
    if (!dialog) {
        dialog = entry.create(*this);
        // Registered before it is shown, so scale_ knows the dialog by the time it appears.
        scale_->add(dialog);
        dialog->show();
    }
    dialog->raise();
    dialog->activateWindow();
}

void frmMain::cmdClsClicked()
{
    // The clearing goes through the document rather than straight to canvas_, because the picture
    // is replayed from the document.
    document_.clear();
    canvasChanged();
}

void frmMain::interfaceScaled(double factor)
{
    // The border is set first, because the canvas takes its new size from the contents rectangle
    // left inside it. The last step then shows the resized canvas everywhere.
    picture_->setBorder(qRound(PictureBorderPixels * factor));
    document_.resizeCanvas(picture_->contentsRect().size());
    canvasChanged();
}

} // namespace quillon
