// What a start takes from its configuration is what closing saves back: a number of any length
// at its key's nearer bound.
#include "tests/ui/configuration/ConfiguredWindow.h"

#include <string>

namespace {

class SavedValues : public ConfiguredWindow {
protected:
    // What closing the window saves to its start configuration.
    std::string SavedAtClose()
    {
        form->close();
        return ReadTextFile(StartConfigPath);
    }
};

struct NumberCase {
    const char* name;
    const char* key;
    const char* value;
    const char* saved;
};

void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << c.key << " = " << c.value;
}

class NumberOfAnyLength : public SavedValues, public testing::WithParamInterface<NumberCase> { };

TEST_P(NumberOfAnyLength, IsSavedBackAtItsKeysNearerBound)
{
    const NumberCase& c = GetParam();
    Start("A", BoardEntry("A") + Entry(c.key, c.value));
    EXPECT_EQ(SavedValue(SavedAtClose(), c.key), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberOfAnyLength,
                         testing::Values(NumberCase{"FontSizeAboveInt", "FontSize", "4294967305", "12"},
                                         NumberCase{"YCellsAboveInt", "YCells", "4294967302", "10"},
                                         NumberCase{"AveragingAboveInt", "Averaging", "4294967306", "50"},
                                         NumberCase{"FontSizeBelowInt", "FontSize", "-4294967287", "6"},
                                         NumberCase{"AveragingBelowInt64", "Averaging", "-18446744073709551607", "1"},
                                         NumberCase{"FadingRateOfManyDigits", "FadingRate",
                                                    "99999999999999999999999999999999999", "100"},
                                         NumberCase{"XCellsInHexAboveAWord", "XCells", "0x100000005", "10"}),
                         [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

}  // namespace
