/*
 * Checks the info-view kernels from number to screen. FormatInfoValue prints one value.
 * InfoViewScale turns normalised codes into codes, volts or millivolts, and ChannelInfoScale may
 * then divide by a channel's gain. InfoBlockLines builds one channel's text block from
 * ChannelStats, an InfoLineChoice, that scale factor and a language index. MeasureInfoPicture and
 * the two layout functions size the blocks and place them, either in a window grid or over a plot
 * area.
 */
#include "engine/kernels/info_view.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Unit selectors, passed as the first argument of InfoViewScale and as the kind argument of
// ChannelInfoScale.
constexpr int kCodes = 0;
constexpr int kVolts = 1;
constexpr int kMillivolts = 2;

// Values print with three decimals, and one leading character is kept for the sign: a blank for
// zero and positive values, and a minus otherwise.
TEST(InfoValue, SignTakesThePlaceOfTheBlank)
{
    EXPECT_EQ(FormatInfoValue(5.0), " 5.000");
    EXPECT_EQ(FormatInfoValue(-5.0), "-5.000");
    EXPECT_EQ(FormatInfoValue(0.0), " 0.000");
}

TEST(InfoScale, ConvertsNormalisedCodesToTheShownUnit)
{
    // Volts, range 10, gain 1: a mean of 16384 shows as 5.000.
    EXPECT_EQ(FormatInfoValue(16384 * InfoViewScale(kVolts, 12, 10.0f, false, 1)), " 5.000");
    // Codes of a 12-bit board: 32752 shows as 2047.000.
    EXPECT_EQ(FormatInfoValue(32752 * InfoViewScale(kCodes, 12, 10.0f, false, 1)), " 2047.000");
    // The millivolt factor is 2/65536 times range 10 times 1000, so a mean of 16384 would show as
    // 5000, a thousand times the volt reading above.
    EXPECT_DOUBLE_EQ(InfoViewScale(kMillivolts, 12, 10.0f, false, 1), 2.0 / 65536 * 10000);
}

TEST(InfoScale, GainsDivideOnlyWhereTheyApply)
{
    const double plain = InfoViewScale(kVolts, 12, 10.0f, false, 1);
    EXPECT_DOUBLE_EQ(InfoViewScale(kVolts, 12, 10.0f, false, 4), plain / 4);
    // A gain of 0 is not used as a divisor, so the factor is unchanged.
    EXPECT_DOUBLE_EQ(InfoViewScale(kVolts, 12, 10.0f, false, 0), plain);
    // With the fourth argument true, the gain of 4 is not applied here; ChannelInfoScale below
    // divides only when that same flag is true.
    EXPECT_DOUBLE_EQ(InfoViewScale(kVolts, 12, 10.0f, true, 4), plain);

    const int gains[] = {2, 0, 8};
    // The per-channel gains table has 3 entries and is indexed by the last argument; channel 0 has
    // gain 2, so the factor is halved.
    EXPECT_DOUBLE_EQ(ChannelInfoScale(plain, kVolts, true, gains, 3, 0), plain / 2);
    EXPECT_DOUBLE_EQ(ChannelInfoScale(plain, kVolts, true, gains, 3, 1), plain);  // gain 0
    EXPECT_DOUBLE_EQ(ChannelInfoScale(plain, kVolts, true, gains, 3, 3), plain);  // no entry
    // A negative channel, like channel 3 past the three entries, leaves the factor undivided.
    EXPECT_DOUBLE_EQ(ChannelInfoScale(plain, kVolts, true, gains, 3, -1), plain);
    // In code units the factor is never divided, even though channel 2 has gain 8.
    EXPECT_DOUBLE_EQ(ChannelInfoScale(plain, kCodes, true, gains, 3, 2), plain);
    EXPECT_DOUBLE_EQ(ChannelInfoScale(plain, kVolts, false, gains, 3, 2), plain);
}

// Test stats for one channel. The Sample slots are scaled by the factor, while the spectral fields
// are printed as stored.
ChannelStats Record()
{
    ChannelStats s{};
    // As the tests read it, slot 0 prints as Min, slot 2 as Avg and slot 4 as Ueff. At the volt
    // factor, -16384 gives -5.000.
    s.Sample = {-16384, 16384, 0.0f, 8192.0f, 8192.0f};
    s.PeakFrequency = 1000.0f;
    s.Sinad = 74.0f;
    s.Enob = 12.0f;
    s.Sfdr = 90.5f;
    s.Snr = 74.25f;
    s.Thd = -92.0f;
    return s;
}

TEST(InfoBlock, ShowsTheTickedLinesInOrderWithoutGaps)
{
    // Five tick boxes for the Sample lines, then the switch for the spectral lines. Unticked lines
    // leave no empty line behind.
    const InfoLineChoice choice{{true, false, true, false, false}, false};
    const double scale = InfoViewScale(kVolts, 12, 10.0f, false, 1);
    EXPECT_EQ(InfoBlockLines(Record(), 3, choice, scale, 0, "1 kHz"),
              (std::vector<std::string>{"Chan # 3", "Min   = -5.000", "Avg   =  0.000"}));
    // The count is one more than the lines returned: 4 here for 3 lines, and 9 below for 8.
    EXPECT_EQ(InfoBlockLineCount(choice), 4);
}

TEST(InfoBlock, SpectralLinesFollowAndPrintValuesAsTheyAre)
{
    const InfoLineChoice choice{{false, false, false, false, true}, true};
    // Ueff is 8192 × 1/16 = 512. The frequency text is passed through unchanged, and SINAD to THD
    // ignore the scale factor.
    EXPECT_EQ(InfoBlockLines(Record(), 0, choice, 1.0 / 16, 0, "1.000 kHz"),
              (std::vector<std::string>{"Chan # 0", "Ueff  =  512.000", "Freq  = 1.000 kHz", "SINAD =  74.000",
                                        "ENB   =  12.000", "SFDR  =  90.500", "SNR   =  74.250", "THD   = -92.000"}));
    EXPECT_EQ(InfoBlockLineCount(choice), 9);
}

TEST(InfoBlock, NoFundamentalAndLanguages)
{
    ChannelStats s = Record();
    s.PeakFrequency = 0.0f;
    const InfoLineChoice choice{{false, false, false, false, false}, true};
    EXPECT_EQ(InfoBlockLines(s, 1, choice, 1.0, 0, "unused")[1], "Freq  = N/A");
    EXPECT_EQ(InfoBlockLines(s, 1, choice, 1.0, 1, "unused")[1], "Част  = ???");
    // Language 2 has no labels of its own here and falls back to the English ones.
    EXPECT_EQ(InfoBlockLines(s, 1, choice, 1.0, 2, "unused")[0], "Chan # 1");  // German: English
    EXPECT_EQ(InfoBlockLines(s, 1, choice, 1.0, 1, "unused")[0], "Канал # 1");
}

TEST(InfoBlock, ValuesNotMeasuredAreNotShownAsNumbers)
{
    ChannelStats s = Record();
    const float unmeasured = std::numeric_limits<float>::quiet_NaN();
    s.PeakFrequency = s.Sinad = s.Enob = s.Sfdr = s.Snr = s.Thd = unmeasured;
    const InfoLineChoice choice{{false, false, false, false, false}, true};
    EXPECT_EQ(InfoBlockLines(s, 6, choice, 1.0, 0, "unused"),
              (std::vector<std::string>{"Chan # 6", "Freq  = N/A", "SINAD = N/A", "ENB   = N/A", "SFDR  = N/A",
                                        "SNR   = N/A", "THD   = N/A"}));
    EXPECT_EQ(InfoBlockLines(s, 6, choice, 1.0, 1, "unused"),
              (std::vector<std::string>{"Канал # 6", "Част  = ???", "С/Ш+И = ???", "ЧЭР   = ???", "РДД   = ???",
                                        "С/Ш   = ???", "Кги   = ???"}));
    // A result measured as 0 stays a number beside those that were not measured.
    s.Sfdr = 0.0f;
    // Unlike a peak frequency of 0, a zero SFDR still prints as a number.
    EXPECT_EQ(InfoBlockLines(s, 6, choice, 1.0, 0, "unused")[4], "SFDR  =  0.000");
}

TEST(InfoPicture, SizesForAllBlocksInColumns)
{
    // 32 blocks in 4 columns: 8 rows.
    InfoPictureSize size = MeasureInfoPicture(4, 32, 9, 12, 100);
    // Arguments: columns, blocks, lines per block, line height, block width. The width is the
    // columns actually used times 100.
    EXPECT_EQ(size.width, 400);
    // Rows are 32/4 = 8, so the height is 9 lines × 8 rows × 12 pixels minus one line height: 852.
    EXPECT_EQ(size.height, 9 * 8 * 12 - 12);
    size = MeasureInfoPicture(4, 2, 9, 12, 100);
    // Two blocks fill only 2 of the 4 columns, so the picture is 200 wide and one row high.
    EXPECT_EQ(size.width, 200);
    EXPECT_EQ(size.height, 9 * 12 - 12);
    size = MeasureInfoPicture(0, 3, 9, 12, 100);  // columns below 1 count as 1
    EXPECT_EQ(size.width, 100);
    EXPECT_EQ(size.height, 9 * 3 * 12 - 12);
}

TEST(InfoLayout, WindowWrapsAfterTheColumnCount)
{
    std::vector<int> channels(32);
    for (int i = 0; i < 32; ++i)
        channels[i] = i;
    // Block i goes to row i / columns and column i % columns, so block 31 lands at row 7, column
    // 3.
    const std::vector<InfoBlockPlace> places = LayoutInfoBlocksInWindow(channels, 4);
    ASSERT_EQ(places.size(), 32u);
    EXPECT_EQ(places[4].row, 1);
    EXPECT_EQ(places[4].column, 0);
    EXPECT_EQ(places[31].row, 7);
    EXPECT_EQ(places[31].column, 3);
    // A column count of 0 lays the blocks out in a single column, so block 31 is at row 31.
    EXPECT_EQ(LayoutInfoBlocksInWindow(channels, 0).back().row, 31);
}

TEST(InfoLayout, OverThePlotWrapsAtTheRightEdgeAndStopsAtTheBottom)
{
    const std::vector<int> channels{0, 2, 5, 7, 9};
    // Room for two cells per row and two rows.
    const std::vector<InfoBlockPlace> places = LayoutInfoBlocksOverPlot(channels, 70, 30, 70 + 250, 30 + 250, 100, 120);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[1].channel, 2);
    EXPECT_EQ(places[1].column, 1);
    EXPECT_EQ(places[2].row, 1);
    EXPECT_EQ(places[2].column, 0);
    EXPECT_EQ(places[3].channel, 7);
}

TEST(InfoLayout, NothingOverAPlotTooSmallForOneBlock)
{
    const std::vector<int> channels{0};
    // The plot is 99 wide, one pixel short of a cell; the next line is 119 high, one pixel short.
    EXPECT_TRUE(LayoutInfoBlocksOverPlot(channels, 70, 30, 70 + 99, 400, 100, 120).empty());
    EXPECT_TRUE(LayoutInfoBlocksOverPlot(channels, 70, 30, 400, 30 + 119, 100, 120).empty());
    // A plot exactly 100 by 120 holds one block.
    EXPECT_EQ(LayoutInfoBlocksOverPlot(channels, 70, 30, 170, 150, 100, 120).size(), 1u);
}

}  // namespace
