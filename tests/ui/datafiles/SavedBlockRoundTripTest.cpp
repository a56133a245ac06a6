// A block of each simulated board saved through the data-file writer and opened again: the
// open-data window proposes what was saved, and the block comes back painted at once on the
// scale it was saved with.
#include "tests/support/controls.h"
#include "tests/support/event_loop.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "platform/sleep.h"
#include "ui/MainWindowForm.h"
#include "ui/OpenDataWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Index of the save and open file filters, as WriteToDisk and ReadDataFile take it.
enum FilterIndex { RawFilter = 1, WavFilter = 2 };

struct RoundTrip {
    const char* board;
    FilterIndex filter;
};

// Lets gtest print a parameter as board name and extension.
void PrintTo(const RoundTrip& trip, std::ostream* out)
{
    *out << trip.board << (trip.filter == RawFilter ? " dat" : " wav");
}

// What the board's block was, as the program saves it.
struct SavedBlock {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int bits = 0;
    float range = 0.0f;
    int order = 0;          // the window's order item: 0 descending (reversed), 1 ascending
    float timeSpan = 0.0f;  // the time axis as painted
};

// What the open-data window proposed before it was confirmed unchanged.
struct Proposal {
    int channels = 0;
    int bits = 0;
    int shift = 0;
    double range = 0.0;
    int order = -1;
};

class SavedBlockRoundTrip : public testing::TestWithParam<RoundTrip> {
protected:
    void SetUp() override
    {
        // No status pause, so messages do not slow the tests.
        SetStatusPauseMs(0);
        for (const char* preset : {"A", "B", "C", "D", "E"})
            registry.AddBoardSwitch(preset, "\"TimeScalePercent\"=dword:00000000");
        // The board under test is started from this config, with YScale and XScale set to 1.
        WriteTextFile(StartConfigPath,
                      "Language = 0\r\nDevice = \"" + std::string(GetParam().board)
                          + "\"\r\nYScale = 1\r\nXScale = 1\r\n");
        form = std::make_unique<TMainWindowForm>();
        ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
        form->show();
        // The simulated board must be ready before any block is taken.
        ASSERT_EQ(form->State.DeviceReady, 1);
    }

    void TearDown() override { form.reset(); }

    SavedBlock AcquireOneBlock()
    {
        // Single-block mode, so the run stops after one block.
        ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), true);
        form->session().ToggleRun();
        // Waits up to 5000 ms for valid data and a stopped run.
        EXPECT_TRUE(ProcessEventsUntil([&] { return form->State.DataValid != 0 && !form->State.Running; }, 5000));
        // Repainted so View.X1 holds the time span as painted.
        form->centralWidget()->repaint();
        SavedBlock block;
        block.timeSpan = form->State.View.X1;
        block.channels = form->State.ChannelCount;
        block.bits = form->State.AdcBits;
        block.order = form->State.ReverseChannels ? 0 : 1;
        // Frames times channels, interleaved, as WriteToDisk stores them.
        const int count = form->State.AppliedBlockSize * form->State.ChannelCount;
        block.samples.assign(form->State.Samples.ItemPtr(0), form->State.Samples.ItemPtr(0) + count);
        for (int c = 0; c < form->State.ChannelCount; ++c) {
            float step = 0.0f;
            float offset = 0.0f;
            form->GetChannelScale(form->State.AppliedFirstChannel + c, &step, &offset);
            // Full scale of the widest channel: a step of 1/65536 gives 0.5.
            block.range = std::max(block.range, step * 32768.0f);
        }
        return block;
    }

    void Save(const std::string& path)
    {
        FileDialogRequest request;
        request.fileName = path;
        request.filterIndex = GetParam().filter;
        form->WriteToDisk(request);
    }

    Proposal Open(const std::string& path)
    {
        Proposal proposal;
        // Reads what the window proposes and confirms it unchanged, so the open runs on the
        // proposal alone.
        dialogs.QueueFormAnswer([&proposal](QDialog& dialog) {
            auto& window = static_cast<TOpenDataWindowForm&>(dialog);
            proposal.channels = window.ChannelCount;
            proposal.bits = window.UpDownBitNumber->Position();
            proposal.shift = window.UpDownShift->Position();
            // The range is only shown as text, so it is parsed back.
            ParseTypedNumber(window.ComboBoxRange->Text(), &proposal.range);
            proposal.order = window.ComboBox2->ItemIndex();
            window.done(QDialog::Accepted);
            return window.result();
        });
        FileDialogRequest request;
        request.fileName = path;
        request.filterIndex = GetParam().filter;
        form->ReadDataFile(request);
        return proposal;
    }

    std::string Messages() const { return dialogs.MessageBoxTexts(); }

    StartupRegistry registry;
    TestDialogResponder dialogs;
    std::unique_ptr<TMainWindowForm> form;
};

TEST_P(SavedBlockRoundTrip, OpensWithWhatWasSavedAndPaintsAtOnce)
{
    const SavedBlock saved = AcquireOneBlock();
    const std::string path = registry.Directory().File(GetParam().filter == RawFilter ? "block.dat" : "block.wav");
    Save(path);
    ASSERT_EQ(Messages(), "");

    // Cleared so that the check below proves the open itself restored the volts scale.
    form->State.View.Y1 = 0.0f;
    const Proposal proposal = Open(path);
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(proposal.channels, saved.channels);
    EXPECT_EQ(proposal.bits, saved.bits);
    EXPECT_EQ(proposal.shift, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(proposal.range), saved.range);
    EXPECT_EQ(proposal.order, saved.order);

    // Mode 2 is what the open sets for data read from a file.
    ASSERT_EQ(form->State.DeviceMode, 2);
    EXPECT_EQ(form->State.ChannelCount, saved.channels);
    ASSERT_EQ(form->State.DisplaySampleCount, static_cast<int>(saved.samples.size()));
    EXPECT_TRUE(std::equal(saved.samples.begin(), saved.samples.end(), form->State.Samples.ItemPtr(0)));
    // Painted before the event loop turned, on the volts axis it was saved with.
    EXPECT_EQ(Control<TRadioGroup>(form->Settings, "RadioGroupYScale")->ItemIndex(), 1);
    EXPECT_FLOAT_EQ(form->State.View.Y1, saved.range);
    EXPECT_EQ(Control<TRadioGroup>(form->Settings, "RadioGroupScale")->ItemIndex(), 1);
    EXPECT_FLOAT_EQ(form->State.View.X1, saved.timeSpan);
    EXPECT_EQ(form->State.AdcBits, saved.bits);
    const QString status = form->StatusBar1->PanelText(1);
    EXPECT_EQ(status, "The data have been read successfully");
    // The panel is wide enough to show the whole status text.
    EXPECT_GE(form->StatusBar1->PanelWidth(1), form->StatusBar1->TextWidth(status));
    EXPECT_FALSE(form->windowTitle().contains("Simulated board")) << form->windowTitle().toStdString();
    EXPECT_TRUE(form->windowTitle().contains(GetParam().filter == RawFilter ? "block.dat" : "block.wav"));
}

INSTANTIATE_TEST_SUITE_P(Boards, SavedBlockRoundTrip,
                         testing::Values(RoundTrip{"SimBoardA", RawFilter}, RoundTrip{"SimBoardA", WavFilter},
                                         RoundTrip{"SimBoardB", RawFilter}, RoundTrip{"SimBoardB", WavFilter},
                                         RoundTrip{"SimBoardC", RawFilter}, RoundTrip{"SimBoardC", WavFilter},
                                         RoundTrip{"SimBoardD", RawFilter}, RoundTrip{"SimBoardD", WavFilter},
                                         RoundTrip{"SimBoardE", RawFilter}, RoundTrip{"SimBoardE", WavFilter}));

// A WAV file of several channels that lost its description opens from its header alone, at the
// rate each channel was taken with.
using SavedWavAlone = SavedBlockRoundTrip;

TEST_P(SavedWavAlone, OpensAtTheRateOfEachChannel)
{
    Choose(Control<TComboBox>(form.get(), "ComboBoxCh1"), 3);
    const SavedBlock saved = AcquireOneBlock();
    ASSERT_GT(saved.channels, 1);
    const float rate = form->State.HeaderRate;
    const std::string path = registry.Directory().File("block.wav");
    Save(path);
    // With the description gone, only the WAV header is left to open from.
    ASSERT_EQ(std::remove(registry.Directory().File("block.txt").c_str()), 0);

    const Proposal proposal = Open(path);
    EXPECT_EQ(Messages(), "");
    // Without a description the proposal is ascending order.
    EXPECT_EQ(proposal.order, 1);
    ASSERT_EQ(form->State.DeviceMode, 2);
    EXPECT_EQ(form->State.ChannelCount, saved.channels);
    // The per-channel rate from the header must match the one taken at acquisition.
    EXPECT_FLOAT_EQ(form->State.HeaderRate, rate);
    ASSERT_EQ(form->State.DisplaySampleCount, static_cast<int>(saved.samples.size()));
    EXPECT_TRUE(std::equal(saved.samples.begin(), saved.samples.end(), form->State.Samples.ItemPtr(0)));
}

// Boards whose rates are whole numbers of hertz, as a WAV header holds them.
INSTANTIATE_TEST_SUITE_P(Boards, SavedWavAlone,
                         testing::Values(RoundTrip{"SimBoardA", WavFilter}, RoundTrip{"SimBoardC", WavFilter}));

}  // namespace
