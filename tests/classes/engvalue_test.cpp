/*
 * Checks the engineering-value helpers. FindDecade picks a power-of-ten exponent and its two
 * factors. FormatEngValue and FormatEngCount write a number scaled into a prefixed unit, and
 * FormatWithPicture renders a digit picture. ParseEngValue and ReadEngValue read such text back,
 * and CopyMapped is the character filter they rely on: it upper-cases unit letters or normalises
 * number characters into a bounded buffer. Most cases are table-driven, so a new behaviour is one
 * more row. The round-trip test ties formatter and parser together, so a change to either unit
 * table must keep both in step.
 */
#include "Classes/engvalue.h"
#include "tests/support/comma_locale.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct DecadeCase {
    double value;
    int decade;
};

class FindDecadeTest : public testing::TestWithParam<DecadeCase> { };

TEST_P(FindDecadeTest, GivesExponentAndFactors)
{
    // Both outputs start at -1, so a call that left them unwritten would fail the checks below.
    double factor = -1;
    double inverse = -1;
    const int d = FindDecade(&factor, &inverse, GetParam().value);
    EXPECT_EQ(d, GetParam().decade);
    // The tolerance is relative, 1e-12 of the expected power, so tiny and huge decades are judged
    // alike.
    EXPECT_NEAR(factor, std::pow(10.0, d), std::pow(10.0, d) * 1e-12);
    EXPECT_NEAR(inverse, std::pow(10.0, -d), std::pow(10.0, -d) * 1e-12);
}

// The table pins the exact boundaries: 1000 and 1001 stay in decade 2 while 1100 moves to 3. A
// negative value such as -1500 is judged by its magnitude.
INSTANTIATE_TEST_SUITE_P(Values, FindDecadeTest,
                         testing::Values(DecadeCase{1000, 2}, DecadeCase{1001, 2}, DecadeCase{1100, 3},
                                         DecadeCase{1500, 3}, DecadeCase{10, 0}, DecadeCase{1, 0}, DecadeCase{2, 0},
                                         DecadeCase{0.5, -1}, DecadeCase{0.001, -3}, DecadeCase{0.02, -2},
                                         DecadeCase{-1500, 3}, DecadeCase{999.99, 2}, DecadeCase{5e-11, -11}));

TEST(FindDecade, ZeroGivesZeroFactorsAndAcceptsNullOutputs)
{
    double factor = -1;
    double inverse = -1;
    // Zero has no decade; it yields 0 and sets both factors to 0 rather than 1.
    EXPECT_EQ(FindDecade(&factor, &inverse, 0.0), 0);
    EXPECT_EQ(factor, 0.0);
    EXPECT_EQ(inverse, 0.0);
    // Null output pointers are allowed, and only the return value is computed.
    EXPECT_EQ(FindDecade(nullptr, nullptr, 1500), 3);
}

// Only checks that these inputs return at all; no result is asserted.
TEST(FindDecade, EndsOnValuesOutsideTheUsualRange)
{
    for (double value : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()})
        FindDecade(nullptr, nullptr, value);
}

struct FormatCase {
    int kind;
    int language;
    const char* picture;
    double value;
    const char* expected;
};

class FormatEngValueTest : public testing::TestWithParam<FormatCase> { };

TEST_P(FormatEngValueTest, WritesValueInUnitOfItsDecade)
{
    const FormatCase& c = GetParam();
    // The string starts non-empty, so the check shows the output is replaced, not appended to.
    std::string text = "old";
    FormatEngValue(c.kind, c.language, c.picture, &text, c.value);
    EXPECT_EQ(text, c.expected);
}

// Kind 1 gives frequency units and kind 2 time units. 1000 stays "1000 Hz" because its decade is
// 2, while 1500 has decade 3 and becomes 1.5 kHz. 4e12 has no unit above GHz, so it prints as 4000
// GHz. 9999.9 lands in kHz as 9.9999, which the picture rounds to 10. A null picture gives one
// decimal place, kind 7 formats like kind 2, and language 2 like language 0.
INSTANTIATE_TEST_SUITE_P(
    English, FormatEngValueTest,
    testing::Values(FormatCase{1, 0, "###0.##", 1500, "1.5 kHz"}, FormatCase{1, 0, "###0.##", 1000, "1000 Hz"},
                    FormatCase{1, 0, "###0.##", 0.5, "0.5 Hz"}, FormatCase{1, 0, nullptr, 50, "50.0 Hz"},
                    FormatCase{1, 0, "###0.##", 2.5e6, "2.5 MHz"}, FormatCase{1, 0, "###0.##", 3e9, "3 GHz"},
                    FormatCase{1, 0, "###0.##", 4e12, "4000 GHz"}, FormatCase{1, 0, "###0.##", 9999.9, "10 kHz"},
                    FormatCase{1, 0, "###0.##", 44100, "44.1 kHz"}, FormatCase{1, 0, nullptr, 0, "0.0 Hz"},
                    FormatCase{1, 0, "###0.##", -1500, "-1.5 kHz"}, FormatCase{2, 0, "###0.##", 0.02, "20 ms"},
                    FormatCase{2, 0, "###0.##", 150, "150 s"}, FormatCase{2, 0, "###0.##", 5e-11, "0.05 ns"},
                    FormatCase{2, 0, "###0.##", 2.5e-6, "2.5 us"}, FormatCase{2, 0, "###0.##", 3e-8, "30 ns"},
                    FormatCase{7, 0, "###0.##", 0.02, "20 ms"}, FormatCase{1, 2, "###0.##", 1500, "1.5 kHz"}));

// Language 1 uses Cyrillic unit names with the same prefixes and scaling as the English table.
INSTANTIATE_TEST_SUITE_P(
    Russian, FormatEngValueTest,
    testing::Values(FormatCase{1, 1, nullptr, 50, "50.0 Гц"}, FormatCase{1, 1, "###0.##", 1500, "1.5 кГц"},
                    FormatCase{1, 1, "###0.##", 2.5e6, "2.5 МГц"}, FormatCase{1, 1, "###0.##", 3e9, "3 ГГц"},
                    FormatCase{2, 1, "###0.##", 0.02, "20 мc"}, FormatCase{2, 1, "###0.##", 2.5e-6, "2.5 мкc"},
                    FormatCase{2, 1, "###0.##", 5e-11, "0.05 нc"}, FormatCase{2, 1, "###0.##", 150, "150 c"}));

TEST(FormatEngValue, RussianTimeUnitIsLatinC)
{
    std::string text;
    // Picture "0" rounds to a whole number, leaving only the unit to check.
    FormatEngValue(2, 1, "0", &text, 1);
    EXPECT_EQ(text, "1 \x63");
}

// Formatting and parsing must use a dot whatever the process numeric locale is.
TEST(EngValue, IgnoresUserLocale)
{
    std::string text;
    double dotted = 0;
    {
        // Only LC_NUMERIC is changed, inside this inner scope; the checks run after the scope
        // closes.
        ScopedCommaLocale comma(LC_NUMERIC);
        SKIP_WITHOUT_COMMA_LOCALE(comma);
        FormatEngValue(1, 0, "###0.##", &text, 1500);
        dotted = ParseEngValue("1.5 kHz", 1, nullptr);
    }
    EXPECT_EQ(text, "1.5 kHz");
    EXPECT_DOUBLE_EQ(dotted, 1500);
}

// A null output string is accepted and nothing is written.
TEST(FormatEngValue, NullOutputIsIgnored)
{
    FormatEngValue(1, 0, nullptr, nullptr, 1500);
}

struct CountCase {
    int language;
    double count;
    const char* expected;
};

class FormatEngCountTest : public testing::TestWithParam<CountCase> { };

TEST_P(FormatEngCountTest, KeepsFourSignificantDigitsBesideTheirPrefix)
{
    EXPECT_EQ(FormatEngCount(GetParam().language, GetParam().count), GetParam().expected);
}

// Four significant digits are kept around the prefix. 65536 is 65.536 k, shown as 65.54 k, and
// 1048576 is 1.048576 M, shown as 1.049 M. Counts below 1000 are printed bare, with no prefix.
INSTANTIATE_TEST_SUITE_P(
    Counts, FormatEngCountTest,
    testing::Values(CountCase{0, 0, "0"}, CountCase{0, 999, "999"}, CountCase{0, 1024, "1.024 k"},
                    CountCase{0, 65536, "65.54 k"}, CountCase{0, 262144, "262.1 k"}, CountCase{0, 1048576, "1.049 M"},
                    CountCase{0, 134217728, "134.2 M"}, CountCase{0, 2147483647, "2.147 G"},
                    CountCase{1, 134217728, "134.2 М"}, CountCase{1, 262144, "262.1 к"}));

struct PictureCase {
    const char* picture;
    double value;
    const char* expected;
};

class PictureTest : public testing::TestWithParam<PictureCase> { };

TEST_P(PictureTest, RoundsToLastPlaceAndDropsOptionalDigits)
{
    EXPECT_EQ(FormatWithPicture(GetParam().value, GetParam().picture), GetParam().expected);
}

// Each '#' is an optional digit and each '0' a required one, and the value is rounded at the
// picture's last place. 1.23456 with four places gives 1.2346. 0.004 with two places rounds to 0
// and prints without a minus even when negative. Halves round away from zero, so 2.5 and -2.5 give
// 3 and -3. Literal spaces are copied, whole digits beyond the picture are kept, and infinity
// prints as INF.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureTest,
    testing::Values(PictureCase{"###0.0###", 50, "50.0"}, PictureCase{"###0.0###", 1.23456, "1.2346"},
                    PictureCase{"###0.0###", 0.00004, "0.0"}, PictureCase{"###0.##", 2.675, "2.68"},
                    PictureCase{"###0.##", 0.005, "0.01"}, PictureCase{"###0.##", 0.004, "0"},
                    PictureCase{"###0.##", -0.004, "0"}, PictureCase{"###0.##", 9.999, "10"},
                    PictureCase{"###0", 2.5, "3"}, PictureCase{"###0", -2.5, "-3"},
                    PictureCase{"###0.##", 123456789, "123456789"}, PictureCase{"000.00", 1.5, "001.50"},
                    PictureCase{"#.##", 0.5, ".5"}, PictureCase{"#", 0, "0"}, PictureCase{" ####0.000", 1.5, " 1.500"},
                    PictureCase{"####0.000", -1.5, "-1.500"}, PictureCase{"###0.##", 1e20, "100000000000000000000"},
                    PictureCase{"###0.##", std::numeric_limits<double>::infinity(), "INF"}));

struct ParseCase {
    const char* text;
    int kind;
    double value;
    bool ok;
};

class ParseEngValueTest : public testing::TestWithParam<ParseCase> { };

TEST_P(ParseEngValueTest, ReadsNumberAndUnit)
{
    const ParseCase& c = GetParam();
    // ok starts as the opposite of the expected flag, so the test fails if the call never writes
    // it.
    bool ok = !c.ok;
    EXPECT_DOUBLE_EQ(ParseEngValue(c.text, c.kind, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
}

// The returned value is the number read even when ok is false, as "10 kHz." giving 10. Trailing
// text of any kind, even one space, makes ok false, and a bare number such as "100" is not ok. A
// comma reads as a decimal point, and unit letters are case-folded, so "3 mhz" reads as mega. A
// value in the other kind's unit is inverted: "2 ms" as frequency gives 500, and "1 kHz" as time
// gives 0.001. A leading minus is accepted and the magnitude returned, while "+7" and "--3" fail.
INSTANTIATE_TEST_SUITE_P(English, ParseEngValueTest,
                         testing::Values(ParseCase{"1,5 kHz", 1, 1500, true}, ParseCase{"1.5kHz", 1, 1500, true},
                                         ParseCase{"2 ms", 1, 500, true}, ParseCase{"100", 1, 100, false},
                                         ParseCase{"10 kHz.", 1, 10, false}, ParseCase{"10 kHz ", 1, 10, false},
                                         ParseCase{"  \t44.1 KHZ", 1, 44100, true}, ParseCase{"3 mhz", 1, 3e6, true},
                                         ParseCase{"1 GHz", 1, 1e9, true}, ParseCase{"50 Hz", 1, 50, true},
                                         ParseCase{"20 ms", 2, 0.02, true}, ParseCase{"5 us", 2, 5e-6, true},
                                         ParseCase{"40 ns", 2, 4e-8, true}, ParseCase{"2 s", 2, 2, true},
                                         ParseCase{"1 kHz", 2, 0.001, true}, ParseCase{"0 ms", 1, 0, true},
                                         ParseCase{"-3 kHz", 1, 3000, true}, ParseCase{"+7", 1, 7, false},
                                         ParseCase{"1e3 Hz", 1, 1000, true}, ParseCase{"1.5E", 1, 1.5, false},
                                         ParseCase{"--3", 1, 0, false}, ParseCase{"", 1, 0, false},
                                         ParseCase{"kHz", 1, 0, true}, ParseCase{"10 furlongs", 1, 10, false},
                                         ParseCase{"1e999 Hz", 1, 0, true}));

// A prefix alone stands for the kind's base unit, and its letter is read by kind, so 'm' is milli
// for time. A doubled prefix or a trailing dot makes the unit fail, leaving only the number.
INSTANTIATE_TEST_SUITE_P(PrefixAlone, ParseEngValueTest,
                         testing::Values(ParseCase{"100k", 1, 1e5, true}, ParseCase{"100 k", 1, 1e5, true},
                                         ParseCase{"1.5M", 1, 1.5e6, true}, ParseCase{"2,5 k", 1, 2500, true},
                                         ParseCase{"1 G", 1, 1e9, true}, ParseCase{"5m", 2, 0.005, true},
                                         ParseCase{"3 u", 2, 3e-6, true}, ParseCase{"40n", 2, 4e-8, true},
                                         ParseCase{"2 к", 1, 2000, true}, ParseCase{"7 мк", 2, 7e-6, true},
                                         ParseCase{"5 k.", 1, 5, false}, ParseCase{"2 kk", 1, 2, false}));

// Cyrillic units parse in either case, and a time unit converts to frequency here too: "2 мс"
// gives 500. A letter after the unit makes ok false.
INSTANTIATE_TEST_SUITE_P(Russian, ParseEngValueTest,
                         testing::Values(ParseCase{"-3 кГц", 1, 3000, true}, ParseCase{"\u22123 кГц", 1, 3000, true},
                                         ParseCase{"1,5 кгц", 1, 1500, true}, ParseCase{"2 МГц", 1, 2e6, true},
                                         ParseCase{"1 ГГц", 1, 1e9, true}, ParseCase{"50 Гц", 1, 50, true},
                                         ParseCase{"20 мс", 2, 0.02, true}, ParseCase{"5 мкс", 2, 5e-6, true},
                                         ParseCase{"40 нс", 2, 4e-8, true}, ParseCase{"2 с", 2, 2, true},
                                         ParseCase{"2 мс", 1, 500, true}, ParseCase{"1 кГцё", 1, 1, false}));

struct ReadingCase {
    const char* text;
    bool number;
    bool negative;
    bool rest;
};

class ReadEngValueTest : public testing::TestWithParam<ReadingCase> { };

// The fields tell whether a complete number was read, whether it had a minus, and whether unparsed
// text followed.
TEST_P(ReadEngValueTest, TellsAWholeValueFromATextThatOnlyBeginsLikeOne)
{
    const ReadingCase& c = GetParam();
    const EngValueReading reading = ReadEngValue(c.text, EngFrequency);
    EXPECT_EQ(reading.number, c.number) << c.text;
    EXPECT_EQ(reading.negative, c.negative) << c.text;
    EXPECT_EQ(reading.rest, c.rest) << c.text;
}

// "fast" sets rest with no number, but "5-3", "1.5E" and "1.2.3" set nothing. A malformed number
// is not reported as a number followed by text. Empty text sets no field.
INSTANTIATE_TEST_SUITE_P(Texts, ReadEngValueTest,
                         testing::Values(ReadingCase{"100k", true, false, false}, ReadingCase{"12", true, false, false},
                                         ReadingCase{"-5", true, true, false}, ReadingCase{"fast", false, false, true},
                                         ReadingCase{"", false, false, false}, ReadingCase{"5-3", false, false, false},
                                         ReadingCase{"1.5E", false, false, false},
                                         ReadingCase{"10 furlongs", true, false, true},
                                         ReadingCase{"1.2.3", false, false, false}));

TEST(ParseEngValue, OkMayBeNull)
{
    EXPECT_DOUBLE_EQ(ParseEngValue("1.5 kHz", 1, nullptr), 1500);
}

// Round trip in both languages; "###0.##" keeps enough places for every listed value to read back
// exactly.
TEST(ParseEngValue, ReadsWhatFormatWrote)
{
    for (double value : {0.5, 50.0, 1500.0, 44100.0, 2.5e6, 3e9}) {
        for (int language : {0, 1}) {
            std::string text;
            FormatEngValue(1, language, "###0.##", &text, value);
            bool ok = false;
            EXPECT_DOUBLE_EQ(ParseEngValue(text, 1, &ok), value) << text;
            EXPECT_TRUE(ok) << text;
        }
    }
}

// Leading blanks are consumed but not written, Cyrillic and Latin letters are upper-cased, and the
// return is the count of input bytes consumed, here the whole input.
TEST(CopyMapped, UpperCasesCyrillicByCodePoint)
{
    std::string out;
    const std::string_view in = " \tёжzГц";
    EXPECT_EQ(CopyMapped(&out, in, MapUnitChar, U'\0'), in.size());
    EXPECT_EQ(out, "ЁЖZГЦ");
}

// MapNumberChar turns the comma into a dot and rejects the space. The stop character is then
// appended, so the output ends in a NUL byte while the return, 4, excludes it.
TEST(CopyMapped, StopsAtUnmappedCharacterAndWritesStop)
{
    std::string out;
    const std::string_view in = "12,5 kHz";
    EXPECT_EQ(CopyMapped(&out, in, MapNumberChar, U'\0'), 4u);
    EXPECT_EQ(out, std::string("12.5\0", 5));
}

// Input is cut at MaxMappedBytes. A two-byte character is never split: after 126 single-byte
// letters the copy stops before the first Cyrillic letter.
TEST(CopyMapped, TakesAtMostTheBufferLength)
{
    std::string out;
    const std::string in(300, '7');
    EXPECT_EQ(CopyMapped(&out, in, MapNumberChar, U'\0'), MaxMappedBytes);
    EXPECT_EQ(out.size(), MaxMappedBytes);

    std::string letters;
    const std::string cyrillic = std::string(126, 'a') + "жж";
    EXPECT_EQ(CopyMapped(&letters, cyrillic, MapUnitChar, U'\0'), 126u);
    EXPECT_EQ(letters.size(), 126u);
}

TEST(CopyMapped, MalformedUtf8StopsTheUnit)
{
    std::string out;
    // The incomplete multi-byte tail ends the copy after the two whole letters. Parsing then keeps
    // the number 5 but reports failure.
    EXPECT_EQ(CopyMapped(&out, "KH\xD0", MapUnitChar, U'\0'), 2u);
    bool ok = true;
    EXPECT_DOUBLE_EQ(ParseEngValue("5 kH\xD0", 1, &ok), 5);
    EXPECT_FALSE(ok);
}

TEST(ClearFpuExceptions, ClearsPendingFlags)
{
    // FE_INEXACT is raised as well, so more than one flag must be cleared.
    std::feraiseexcept(FE_DIVBYZERO | FE_INEXACT);
    ASSERT_NE(std::fetestexcept(FE_ALL_EXCEPT), 0);
    ClearFpuExceptions();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

}  // namespace
