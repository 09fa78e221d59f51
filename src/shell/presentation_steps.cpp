/*
 * Walks through the transform steps of one press on the canvas that otherwise shows the shared
 * document. start() fetches the steps, turns the key points on and goes to step 0; go() moves,
 * redraws through reshow(), then updates label and announcement. The steps run in own_, which
 * shares canvas, plot state and runner with the shared document, so end() has to replay that
 * document to bring its picture back. A non-empty steps_ is what counts as running.
 */
#include "shell/presentation_steps.h"

#include "shell/canvas_view.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace quillon {
namespace {

QAction* entry(QObject* parent, const char* name, const QString& caption, const QKeySequence& key)
{
    auto* action = new QAction(caption, parent);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

// own_ is declared before links_, so it is built from links before they are moved from; the body
// must use links_ instead.
PresentationSteps::PresentationSteps(Canvas& canvas, PlotState& state, Links links)
    : QObject(links.window), own_(canvas, state, links.shared.runner()), links_(std::move(links))
{
    setObjectName(QStringLiteral("presentationSteps"));
    menu_ = new QMenu(QStringLiteral("变换步骤"), links_.window);
    menu_->setObjectName(QStringLiteral("mnuSteps"));
    menu_->setAccessibleName(QStringLiteral("变换步骤"));
    const struct {
        const char* name;
        const char* caption;
        StepOrder order;
    } orders[] = {{"actStepsShiftFirst", "先平移后伸缩", StepOrder::ShiftFirst},
                  {"actStepsStretchFirst", "先伸缩后平移", StepOrder::StretchFirst}};
    for (const auto& order : orders) {
        QAction* action = menu_->addAction(QString::fromUtf8(order.caption));
        action->setObjectName(QLatin1String(order.name));
        // The order is copied into the lambda, since the array is gone once the constructor
        // returns.
        connect(action, &QAction::triggered, this, [this, o = order.order] { start(o); });
    }
    // Alt with the arrows: the plain arrows and Page Up/Down walk the trace point.
    back_ = entry(this, "actStepBack", QStringLiteral("上一步"), QKeySequence(Qt::ALT | Qt::Key_Left));
    next_ = entry(this, "actStepNext", QStringLiteral("下一步"), QKeySequence(Qt::ALT | Qt::Key_Right));
    end_ = entry(this, "actStepsEnd", QStringLiteral("结束步骤"), QKeySequence(Qt::Key_Escape));
    // At step 0 the unsigned subtraction wraps to the largest value, which go() rejects as out of
    // range.
    connect(back_, &QAction::triggered, this, [this] { go(at_ - 1); });
    connect(next_, &QAction::triggered, this, [this] { go(at_ + 1); });
    connect(end_, &QAction::triggered, this, &PresentationSteps::end);
    bar_ = new QToolBar(QStringLiteral("变换步骤"), links_.window);
    bar_->setObjectName(QStringLiteral("tlbSteps"));
    bar_->addActions({back_, next_, end_});
    label_ = new QLabel(bar_);
    label_->setObjectName(QStringLiteral("lblStep"));
    label_->setAccessibleName(QStringLiteral("变换步骤"));
    label_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    bar_->addWidget(label_);
    links_.window->addToolBar(Qt::BottomToolBarArea, bar_);
    bar_->hide();
    for (QAction* action : {back_, next_, end_}) {
        // Disabled while no steps run, so that Esc and the Alt arrows are not taken from the rest
        // of the window. Adding the actions to the window lets their shortcuts work apart from the
        // toolbar.
        action->setEnabled(false);
        links_.window->addAction(action);
    }
}

void PresentationSteps::start(StepOrder order)
{
    const std::optional<Press> press = links_.press();
    std::vector<TransformStep> steps = press && links_.steps ? links_.steps(*press, order) : std::vector<TransformStep>();
    // Returns before anything is changed, so steps already running stay as they are. The message
    // tells a missing press from a press that has no steps.
    if (steps.empty()) {
        links_.messages().showMessage(
            press ? QStringLiteral("这个图形没有变换步骤：只有正弦、余弦和 y = a sin(bx + c) + k 的图形有，且 ω 大于 0、A 不为 0。")
                  : QStringLiteral("还没有图形：先画一个正弦或余弦的图形，再看它的变换步骤。"));
        return;
    }
    // Taken only on a fresh start. Choosing the other order while steps run would otherwise record
    // the true set below, and end() would leave the key points on.
    if (!running())
        keyPointsWere_ = links_.view->viewOptions().keyPoints;
    steps_ = std::move(steps);
    // The five points of each step ringed and labelled, as the view's 关键点 marks them.
    ViewOptions options = links_.view->viewOptions();
    options.keyPoints = true;
    links_.view->setViewOptions(options);
    end_->setEnabled(true);
    bar_->show();
    go(0);
}

void PresentationSteps::go(std::size_t step)
{
    if (step >= steps_.size())
        return;
    at_ = step;
    // With 4 steps, back is off at index 0 and next is off at index 3; a single step turns both
    // off.
    back_->setEnabled(at_ > 0);
    next_->setEnabled(at_ + 1 < steps_.size());
    // The canvas is redrawn before the other parts are told to follow, and the caption is read
    // from the new at_.
    reshow();
    links_.shown();
    label_->setText(caption());
    links_.view->announce(caption());
}

void PresentationSteps::reshow()
{
    if (!running())
        return;
    // Steps 1..n from the program's start, each after the first over the ones before.
    std::vector<std::optional<Press>> presses;
    // At index 2 the list holds steps 0, 1 and 2 with overlay false, true, true, whatever their
    // presses carried. Building it anew each time makes a step back drop the later curves.
    for (std::size_t i = 0; i <= at_; ++i) {
        Press press = steps_[i].press;
        press.options.overlay = i > 0;
        presses.emplace_back(std::move(press));
    }
    SilentSink silent;
    own_.open(presses, std::nullopt, silent);
}

QString PresentationSteps::caption() const
{
    if (!running())
        return {};
    const TransformStep& step = steps_[at_];
    QStringList points;
    for (const FivePoint& point : step.points)
        points << point.exact;
    // At index 1 of 4 this begins "第 2 步（共 4 步）：". The formula is filled in last, so a percent
    // sign with a digit in it would not be taken for a placeholder.
    QString text = QStringLiteral("第 %1 步（共 %2 步）：%3").arg(at_ + 1).arg(steps_.size()).arg(step.formula);
    if (!step.change.isEmpty())
        text += QStringLiteral("，") + step.change;
    return text + QStringLiteral("；五点：") + points.join(QStringLiteral("、"));
}

void PresentationSteps::end()
{
    if (!running())
        return;
    // Cleared first: running() is false from here on, so a reshow() called during the option
    // change or the replay returns at once and does not draw the steps again.
    steps_.clear();
    at_ = 0;
    for (QAction* action : {back_, next_, end_})
        action->setEnabled(false);
    bar_->hide();
    label_->clear();
    ViewOptions options = links_.view->viewOptions();
    // Puts back the setting found at the start, so a change made to the key points while the steps
    // ran is not kept.
    options.keyPoints = keyPointsWere_;
    links_.view->setViewOptions(options);
    // The shared document as it was, on the canvas the steps were drawn on.
    links_.shared.replay();
    links_.shown();
    links_.view->announce(QStringLiteral("变换步骤已结束"));
}

} // namespace quillon
