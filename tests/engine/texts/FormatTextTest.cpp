/*
 * Checks FormatText, which fills numbered places such as %1 in a pattern with the values given,
 * and LocalText, which picks one of two texts by a language number. Each table case is passed
 * through Format and compared with its expected text. The case's name becomes its test's name.
 */
#include "engine/texts/LocalText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FormatCase {
    const char* name;
    std::string pattern;
    std::vector<std::string> values;
    std::string expected;
};

// Spells out the braced value list for each count of values up to three, so a case with four or
// more values would pass only its first three.
std::string Format(const FormatCase& c)
{
    switch (c.values.size()) {
    case 0: return FormatText(c.pattern, {});
    case 1: return FormatText(c.pattern, {c.values[0]});
    case 2: return FormatText(c.pattern, {c.values[0], c.values[1]});
    default: return FormatText(c.pattern, {c.values[0], c.values[1], c.values[2]});
    }
}

class FormatTextCases : public testing::TestWithParam<FormatCase> { };

TEST_P(FormatTextCases, FillsEachPlaceOnce)
{
    EXPECT_EQ(Format(GetParam()), GetParam().expected);
}

// The last argument names each test after its case, as in
// Patterns/FormatTextCases.FillsEachPlaceOnce/OutOfOrder. The cases require that places may come
// out of order or repeat, that a place with no value is kept as written (%3 stays in "failed
// (2/%3)"), and that a % not followed by a digit is copied as text.
INSTANTIATE_TEST_SUITE_P(Patterns, FormatTextCases,
                         testing::Values(FormatCase{"InOrder", "%1 min %2 s", {"2", "11"}, "2 min 11 s"},
                                         FormatCase{"OutOfOrder", "%2 of %1", {"a", "b"}, "b of a"},
                                         FormatCase{"Repeated", "%1/%1", {"x"}, "x/x"},
                                         FormatCase{
                                             "PlaceWithoutValueStays", "%1 (%2/%3)", {"failed", "2"}, "failed (2/%3)"},
                                         FormatCase{"PercentNotAPlace", "100% of %1", {"it"}, "100% of it"},
                                         FormatCase{"TrailingPercent", "%1 %", {"5"}, "5 %"},
                                         // A file name that holds "%2" is shown as it is, not filled again.
                                         FormatCase{"ValueIsNotFilledAgain",
                                                    "%1 could not be written: %2",
                                                    {"/tmp/a%2b", "no space"},
                                                    "/tmp/a%2b could not be written: no space"},
                                         FormatCase{"Utf8Kept", "Файл %1", {"данные.dat"}, "Файл данные.dat"}),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Language 1 selects the second text, and any other number, 2 included, selects the first.
// FormatText also takes a LocalText and a language and fills the chosen pattern, so "%1 с" with 42
// gives "42 с".
TEST(LocalTextLanguages, RussianForOneEnglishOtherwise)
{
    constexpr LocalText text{"Saved", "Сохранено"};
    EXPECT_STREQ(text.For(0), "Saved");
    EXPECT_STREQ(text.For(1), "Сохранено");
    EXPECT_STREQ(text.For(2), "Saved");
    EXPECT_EQ(FormatText(LocalText{"%1 s", "%1 с"}, 1, {"42"}), "42 с");
    EXPECT_EQ(Localized(text)(1), "Сохранено");
}

}  // namespace
