#include "tests/recording/RecordedProgram.h"
#include "tests/support/controls.h"

#include "tests/support/event_loop.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

#include "platform/qt/messages.h"
#include "ui/MainWindowForm.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>

namespace {

// Hands the events that are due to their receivers, several rounds so that what one event
// posts is handled too; no time passes for the program's timers to wait out.
void HandlePendingEvents()
{
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Calls `action` from the event loop once the widget has begun its n-th paint.
class AtPaint : public QObject {
public:
    AtPaint(QWidget* widget, int n, std::function<void()> action)
        : widget_(widget), left_(n), action_(std::move(action))
    {
        widget_->installEventFilter(this);
    }
    ~AtPaint() override { widget_->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint && --left_ == 0)
            QMetaObject::invokeMethod(this, action_, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* widget_;
    int left_;
    std::function<void()> action_;
};

bool Contains(const std::string& text, std::size_t from, const char* what)
{
    return text.find(what, from) != std::string::npos;
}

}  // namespace

RecordedProgram::RecordedProgram(std::string boardJournal) : boardJournal_(std::move(boardJournal))
{
}

RecordedProgram::~RecordedProgram() = default;

bool RecordedProgram::Start()
{
    window_ = std::make_unique<TMainWindowForm>();
    if (window_->Start() != TMainWindowForm::StartupResult::Ready)
        return false;
    // The connection check ticks by the clock: its calls would fall between the others
    // wherever a slow machine lets them.
    KillTimer(window_->Handle(), TIMER_HOTPLUG);
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        return false;
    HandlePendingEvents();
    return true;
}

void RecordedProgram::SwitchAutosaveOn(const std::string& base)
{
    TSettingsWindowForm& settings = *window_->Settings;
    Control<TEdit>(&settings, "Edit1")->SetText(QString::fromStdString(base));
    Control<TCheckBox>(&settings, "CheckBox6")->click();
    HandlePendingEvents();
}

void RecordedProgram::SwitchAutosaveOff()
{
    Control<TCheckBox>(window_->Settings, "CheckBox6")->click();
    HandlePendingEvents();
}

bool RecordedProgram::AcquireOneBlock()
{
    return RunUntilEnded();
}

bool RecordedProgram::RunAndStopAfter(int blocks)
{
    Control<TSpeedButton>(window_.get(), "SpdBtnSingle")->click();
    HandlePendingEvents();
    TBitBtn* run = Control<TBitBtn>(window_.get(), "ButtonRun");
    const AtPaint stop(window_->centralWidget(), blocks, [run] { run->click(); });
    return RunUntilEnded();
}

bool RecordedProgram::RunUntilEnded()
{
    TBitBtn* run = Control<TBitBtn>(window_.get(), "ButtonRun");
    const std::size_t journalBefore = ReadTextFile(boardJournal_).size();
    run->click();
    if (run->Kind() != bkCancel || !AwaitBoardMessage(journalBefore))
        return false;
    // The run button offers to run again once the run has ended.
    const bool ended = ProcessEventsUntil([run] { return run->Kind() == bkRetry; });
    HandlePendingEvents();
    return ended;
}

bool RecordedProgram::AwaitBoardMessage(std::size_t journalBefore) const
{
    if (!Contains(ReadTextFile(boardJournal_), journalBefore, "ArmInterrupt"))
        return true;
    return WaitUntil([&] { return Contains(ReadTextFile(boardJournal_), journalBefore, "Post message"); });
}

void RecordedProgram::Close()
{
    if (!window_)
        return;
    window_->close();
    HandlePendingEvents();
    window_.reset();
}
