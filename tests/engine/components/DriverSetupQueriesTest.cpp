// What the set-up asks the driver and tells the user, with no window: resources another
// device holds, the board's name and caption, and the text of a failed set-up.
#include "engine/DriverSetup.h"
#include "quorvi/AdcParamCodes.h"
#include "tests/engine/components/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DriverSetupQueries, AFailedSetupQuotesTheDriversTextOfTheCodeInTheLanguage)
{
    EXPECT_EQ(SetupFailedText(-3, 0), "The driver reported an error:\n\"Invalid base address\"\nwith the code -3");
    EXPECT_EQ(SetupFailedText(-8, 1),
              "При настройке драйвера произошла ошибка:\n\"Не определённый код ошибки\"\nс кодом -8");
}

TEST(DriverSetupQueries, TheBoardsNameAndSerialGoIntoTheCaptionAndTheAboutBox)
{
    ScriptedDevice adc;
    adc.Answer(ADCP_BOARD_NAME, "Board X");
    const BoardName unnumbered = ReadBoardName(&adc);
    EXPECT_EQ(unnumbered.label, "Board X");
    EXPECT_EQ(unnumbered.identity, "Board X\n");
    adc.Answer(ADCP_SERIAL_NUMBER, 42u);
    const BoardName numbered = ReadBoardName(&adc);
    EXPECT_EQ(numbered.label, "Board X s/n 42");
    EXPECT_EQ(numbered.identity, "Board X\n№ 42\n");
    EXPECT_EQ(BoardCaptionText(numbered.identity, "1.2.3.4", 0), "Board X\n№ 42\nLibrary version: 1.2.3.4");
    EXPECT_EQ(BoardCaptionText("", "", 1), "Не подключено.\n");
    // A serial number the driver answers with another result than 1 is not trusted.
    adc.Answer(ADCP_SERIAL_NUMBER, 42u, 2);
    EXPECT_EQ(ReadBoardName(&adc).label, "Board X");
}

TEST(DriverSetupQueries, AResourceIsBusyOnlyWhenTheDriverSaysSo)
{
    ScriptedDevice adc;
    EXPECT_FALSE(IrqBusy(&adc, 5));
    adc.Answer(ADCP_FREE_IRQ_MASK, 1 << 7);
    EXPECT_TRUE(IrqBusy(&adc, 5));
    EXPECT_FALSE(IrqBusy(&adc, 7));
    EXPECT_FALSE(IrqBusy(&adc, 1));
    adc.Answer(ADCP_FREE_DRQ_MASK, 0);
    EXPECT_TRUE(DrqBusy(&adc, 3));
    EXPECT_FALSE(DrqBusy(nullptr, 3));
    EXPECT_EQ(ResourceListEntry(nullptr, 3, 0), 0);
}

}  // namespace
