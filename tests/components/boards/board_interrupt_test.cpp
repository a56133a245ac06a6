// Interrupt mode: WM_DATA_READY through the platform's PostMessage, one per armed block,
// only after the block is complete, never after Stop or Release.
#include "board_harness.h"
#include "tests/support/event_loop.h"

#include "platform/qt/window_handles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

namespace {

class MessageCounter : public QObject {
public:
    MessageCounter() : handle(RegisterWindow(this)) { }

    bool event(QEvent* event) override
    {
        if (event->type() != WindowMessageEvent::EventType())
            return QObject::event(event);
        const auto* message = static_cast<WindowMessageEvent*>(event);
        if (message->message == WM_DATA_READY)
            ++count;
        if (onMessage)
            onMessage();
        return true;
    }

    HWND handle;
    int count = 0;
    std::function<void()> onMessage;
};

AdcParamRecord Record21(float rate, int samples)
{
    return Make21(rate, samples, 1, 0, 1, 0);
}

class InterruptMode : public testing::Test {
protected:
    InterruptMode()
    {
        registry.AddDriver("B", BoardLibraryPath("B"));
        registry.AddDriver("D", BoardLibraryPath("D"));
        registry.SetSwitch("B", "TimeScalePercent", 0);
        registry.SetSwitch("D", "TimeScalePercent", 0);
    }

    int SetupWithIrq(IADCDevice* device, int base, int irq) { return SetupWithIrq(device, base, irq, window); }

    static int SetupWithIrq(IADCDevice* device, int base, int irq, const MessageCounter& to)
    {
        const DriverNotifyRecord notify{to.handle, WM_DATA_READY, 0};
        return device->Setup(base, 1, static_cast<std::uint32_t>(irq) | ADC_IRQ_WITH_NOTIFY, &notify);
    }

    BoardRegistry registry;
    MessageCounter window;
};

TEST_F(InterruptMode, OneMessagePerArmedBlockAndNoneUnarmed)
{
    LoadedBoard board("B");
    ASSERT_EQ(SetupWithIrq(board.device(), 0xD000, 11), 1);
    AdcParamRecord record = Record21(1e6f, 4096);
    ASSERT_EQ(board->Init(1, &record, nullptr), 1);
    std::vector<std::int16_t> samples(4096);
    int complete = 0;
    window.onMessage = [&] {
        // The block is complete when the message arrives.
        board->Stop();
        if (board->GetData(ADC_READ_CHANNEL_0, samples.data(), 4096, nullptr) == 4096)
            ++complete;
    };
    for (int block = 1; block <= 5; ++block) {
        board->ArmInterrupt();
        ASSERT_EQ(board->Start(), 1);
        ASSERT_TRUE(ProcessEventsUntil([&] { return window.count == block; }));
    }
    // The handler's Stop waited for the worker: whatever it posted is in the queue.
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    EXPECT_EQ(window.count, 5);
    EXPECT_EQ(complete, 5);

    window.onMessage = nullptr;
    ASSERT_EQ(board->Start(), 1);  // not armed
    // Ready once the worker has finished the block, and posted had it been armed.
    ASSERT_EQ(ParamInt(board.device(), ADCP_READY), 1);
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    EXPECT_EQ(window.count, 5);
}

TEST_F(InterruptMode, NothingIsPostedAfterStopOrRelease)
{
    registry.SetSwitch("B", "TimeScalePercent", 100);
    {
        LoadedBoard board("B");
        ASSERT_EQ(SetupWithIrq(board.device(), 0xD000, 11), 1);
        AdcParamRecord record = Record21(10e3f, 2048);  // about 0.2 s
        ASSERT_EQ(board->Init(1, &record, nullptr), 1);
        board->ArmInterrupt();
        ASSERT_EQ(board->Start(), 1);
        board->Stop();
        // A board of its own started after the stop, with a block twice as long, posts its
        // message well after the stopped block's time has come.
        LoadedBoard witness("B");
        MessageCounter witnessWindow;
        ASSERT_EQ(SetupWithIrq(witness.device(), 0xD000, 11, witnessWindow), 1);
        AdcParamRecord longer = Record21(10e3f, 4096);
        ASSERT_EQ(witness->Init(1, &longer, nullptr), 1);
        witness->ArmInterrupt();
        ASSERT_EQ(witness->Start(), 1);
        ASSERT_TRUE(ProcessEventsUntil([&] { return witnessWindow.count == 1; }));
        EXPECT_EQ(window.count, 0) << "stopped";

        board->ArmInterrupt();
        ASSERT_EQ(board->Start(), 1);
    }  // released while the block runs; the release ends the worker
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    EXPECT_EQ(window.count, 0) << "released";
}

TEST_F(InterruptMode, PolledSetupPostsNothing)
{
    LoadedBoard board("B");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    AdcParamRecord record = Record21(1e6f, 1024);
    ASSERT_EQ(board->Init(1, &record, nullptr), 1);
    board->ArmInterrupt();
    ASSERT_EQ(board->Start(), 1);
    ASSERT_EQ(ParamInt(board.device(), ADCP_READY), 1);
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    EXPECT_EQ(window.count, 0);
}

// A plain board posts only when its record asks for the message.
TEST_F(InterruptMode, PlainBoardFollowsTheNotificationField)
{
    LoadedBoard board("D");
    ASSERT_EQ(SetupWithIrq(board.device(), 0x300, 5), 1);
    for (int notify : {0, ADC_NOTIFY_MESSAGE}) {
        AdcParamRecord record = Make1(100e3f, 1024, 0, 1, 1, notify);
        ASSERT_EQ(board->Init(1, &record, nullptr), 1);
        board->ArmInterrupt();
        ASSERT_EQ(board->Start(), 1);
        ASSERT_EQ(ParamInt(board.device(), ADCP_READY), 1);
        ASSERT_TRUE(ProcessEventsPostedSoFar());
        EXPECT_EQ(window.count, notify ? 1 : 0);
    }
}

TEST_F(InterruptMode, MessageGoesToAWindowThatIsGoneHarmlessly)
{
    LoadedBoard board("B");
    HWND gone = nullptr;
    {
        MessageCounter temporary;
        gone = temporary.handle;
    }
    const DriverNotifyRecord notify{gone, WM_DATA_READY, 0};
    ASSERT_EQ(board->Setup(0xD000, 0, 11 | ADC_IRQ_WITH_NOTIFY, &notify), 1);
    AdcParamRecord record = Record21(1e6f, 1024);
    ASSERT_EQ(board->Init(1, &record, nullptr), 1);
    board->ArmInterrupt();
    ASSERT_EQ(board->Start(), 1);
    EXPECT_EQ(ParamInt(board.device(), ADCP_READY), 1);
    EXPECT_TRUE(ProcessEventsPostedSoFar());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
