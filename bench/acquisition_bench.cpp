// The program's own acquisition cycle in real time: the main window started offscreen as a user
// starts it (the build's registry and component libraries, a start configuration of its own) on
// simulated board A at its top rate, all eight channels and its largest block (10 MHz, 8 x 262144
// samples: a block of 26.2 ms), the board paced by the rate as hardware is. One iteration is one
// block: the board acquires it, the window reads, processes and paints it (1920 x 1080) and starts
// the next. Prints the real-time ratio, block time x blocks per second, from the shortest time of
// the repetitions (1 is gapless acquisition), and the window thread's processor time per block;
// beside the time between blocks beyond the block time, the mean time of the paints within it.
#include "bench/minimum_time_reporter.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_dialogs.h"
#include "ui/MainWindowForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kFrames = 262144;
constexpr double kRate = 10e6;
constexpr int kChannels = 8;
constexpr int kBlocksPerRepetition = 80;  // about two seconds
constexpr int kWarmUpBlocks = 8;
constexpr double kTarget = 0.90;

constexpr int kPatienceMs = 10000;

// Turns the event loop as the program's own does, asleep while nothing happens; false when
// the condition did not come true within the patience.
bool TurnEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kPatienceMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Times each paint of the plot as the cycle paints it: the filter hands the paint event on itself,
// within the same paint, and takes the time around it.
class PaintClock : public QObject {
public:
    explicit PaintClock(QWidget* plot) : plot_(plot) { plot_->installEventFilter(this); }
    ~PaintClock() override { plot_->removeEventFilter(this); }
    PaintClock(const PaintClock&) = delete;
    PaintClock& operator=(const PaintClock&) = delete;

    // Seconds; 0 before the first paint.
    double MeanPaint() const { return paints_ ? static_cast<double>(nanoseconds_) * 1e-9 / paints_ : 0.0; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != plot_ || event->type() != QEvent::Paint || handing_)
            return false;
        handing_ = true;
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::sendEvent(plot_, event);
        nanoseconds_ += clock.nsecsElapsed();
        ++paints_;
        handing_ = false;
        return true;
    }

private:
    QWidget* plot_;
    bool handing_ = false;
    qint64 nanoseconds_ = 0;
    int paints_ = 0;
};

// The program with its own registry, runtime directory and start configuration.
class Program {
public:
    Program()
        : registry_("QUORVI_REGISTRY", directory_.File("registry.reg").c_str()),
          runtime_("XDG_RUNTIME_DIR", directory_.Path().c_str())
    {
        wakeUp_.start(100);  // the waits end even when the program has nothing more to do
        WriteTextFile(directory_.File("registry.reg"),
                      ReadTextFile(std::string(QUORVI_BUILD_DIR) + "/bin/registry.reg"));
        StartConfigPath = directory_.File("start.cfg");
        WriteTextFile(StartConfigPath,
                      "Device = \"SimBoardA\" ;\r\n"
                      "BlockSize = "
                          + std::to_string(kFrames)
                          + " ;\r\n"
                            "SamplingRate = "
                          + std::to_string(static_cast<int>(kRate))
                          + " ;\r\n"
                            "FirstChannel = 0 ;\r\n"
                            "ChannelsNumber = "
                          + std::to_string(kChannels)
                          + " ;\r\n"
                            "Channel = 0 "
                          + std::to_string(kChannels - 1) + " -1 ;\r\n");
        form = std::make_unique<TMainWindowForm>();
        if (form->Start() != TMainWindowForm::StartupResult::Ready) {
            problem = "the program did not start";
            return;
        }
        form->resize(1920, 1080);
        form->show();
        TurnEventsUntil([this] { return form->windowHandle() && form->windowHandle()->isExposed(); });
        if (form->State.BlockSize != kFrames || form->State.SamplingRate != static_cast<float>(kRate)
            || form->State.ChannelsRequested != kChannels) {
            problem = "board A did not take 10 MHz, 8 channels, 262144 samples";
            return;
        }
        form->session().ToggleRun();
        if (!WaitForBlocks(kWarmUpBlocks))
            problem = "no blocks acquired: " + dialogs_.MessageBoxTexts();
        else if (form->State.BufferChannels != kChannels)
            problem = "the window does not read all eight channels";
    }

    ~Program()
    {
        if (form && form->State.Running)
            form->session().ToggleRun();
        form.reset();
        StartConfigPath.clear();
    }

    bool WaitForBlocks(int blocks)
    {
        const int until = form->State.FrameCount + blocks;
        return TurnEventsUntil([&] { return form->State.FrameCount >= until || !form->State.Running; })
            && form->State.Running;
    }

    std::unique_ptr<TMainWindowForm> form;
    std::string problem;

private:
    TempDir directory_;
    ScopedEnvironmentVariable registry_;
    ScopedEnvironmentVariable runtime_;
    QTimer wakeUp_;
    TestDialogResponder dialogs_;
    ScopedDialogResponder answering_{dialogs_};
};

void AcquisitionCycle(benchmark::State& state, Program& program, std::unique_ptr<PaintClock>& paints)
{
    if (!program.problem.empty()) {
        state.SkipWithError(program.problem.c_str());
        return;
    }
    if (!paints)
        paints = std::make_unique<PaintClock>(program.form->centralWidget());
    for (auto _ : state) {
        if (!program.WaitForBlocks(1)) {
            state.SkipWithError("the acquisition stopped");
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Program program;
    std::unique_ptr<PaintClock> paints;
    benchmark::RegisterBenchmark(
        "AcquisitionCycle", [&program, &paints](benchmark::State& state) { AcquisitionCycle(state, program, paints); })
        ->Iterations(kBlocksPerRepetition)
        ->Repetitions(bench::kRepetitions)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    bench::MinimumTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double perBlock = reporter.Real("AcquisitionCycle");
    if (perBlock > 0) {
        const double blockTime = kFrames / kRate;
        const double ratio = blockTime / perBlock;
        std::printf("\nShortest time of %d repetitions of %d blocks, board A at 10 MHz, 8 x %d samples (%.1f ms)\n",
                    bench::kRepetitions, kBlocksPerRepetition, kFrames, blockTime * 1e3);
        std::printf("Window thread's processor time per block: %.1f ms\n", reporter.Cpu("AcquisitionCycle") * 1e3);
        std::printf("Real-time ratio, block time x blocks per second: %.2f (target at least %.2f: %s)\n", ratio,
                    kTarget, ratio >= kTarget ? "met" : "NOT met");
        std::printf("Time between blocks beyond the block time: %.1f ms (the target leaves %.1f ms); a paint of a "
                    "block, mean of all: %.1f ms\n",
                    (perBlock - blockTime) * 1e3, (blockTime / kTarget - blockTime) * 1e3,
                    paints ? paints->MeanPaint() * 1e3 : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
