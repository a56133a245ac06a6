/*
 * Checks conversion between UTF-8 and the single-byte code page 1251. Text the code page can hold
 * must convert both ways unchanged. Text it cannot hold loses each missing character or broken
 * byte sequence to a question mark on the way in. Every byte value but one must survive a round
 * trip. The table suites name each test after its case.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

struct ConversionCase {
    const char* name;
    std::string utf8;
    std::string cp1251;
};

class BothDirections : public ::testing::TestWithParam<ConversionCase> { };

TEST_P(BothDirections, Convert)
{
    EXPECT_EQ(Utf8ToCp1251(GetParam().utf8), GetParam().cp1251);
    EXPECT_EQ(Cp1251ToUtf8(GetParam().cp1251), GetParam().utf8);
}

// The ascii case shows bytes below 128, CR and LF included, passing unchanged. The zero_byte
// strings are built with an explicit length of 3, so the embedded zero is kept instead of ending
// the literal.
INSTANTIATE_TEST_SUITE_P(Texts, BothDirections,
                         ::testing::Values(ConversionCase{"ascii", "Channel 1, 100 Hz\r\n", "Channel 1, 100 Hz\r\n"},
                                           ConversionCase{"cyrillic", "Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
                                           ConversionCase{"yo_and_signs", "Ёё№€«»", "\xA8\xB8\xB9\x88\xAB\xBB"},
                                           ConversionCase{"empty", "", ""},
                                           ConversionCase{"zero_byte", std::string("a\0b", 3), std::string("a\0b", 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LossyCase {
    const char* name;
    std::string utf8;
    std::string cp1251;
};

class ToCp1251 : public ::testing::TestWithParam<LossyCase> { };

TEST_P(ToCp1251, ReplacesWhatItCannotCarry)
{
    EXPECT_EQ(Utf8ToCp1251(GetParam().utf8), GetParam().cp1251);
}

// Each case pins a count of question marks. Each CJK character gives one, and the emoji's four
// bytes give one. A two-byte overlong form gives two and the three-byte surrogate gives three.
// After a broken lead byte, the valid character that follows still converts.
INSTANTIATE_TEST_SUITE_P(Texts, ToCp1251,
                         ::testing::Values(LossyCase{"missing_characters", "日本 é", "?? ?"},
                                           LossyCase{"emoji", "x\xF0\x9F\x98\x80y", "x?y"},
                                           LossyCase{"stray_byte",
                                                     "a\xFF"
                                                     "b",
                                                     "a?b"},
                                           LossyCase{"truncated_sequence", "a\xD0", "a?"},
                                           LossyCase{"continuation_without_lead", "\x80\x80", "??"},
                                           LossyCase{"overlong_slash", "\xC0\xAF", "??"},
                                           LossyCase{"surrogate", "\xED\xA0\x80", "???"},
                                           LossyCase{"broken_then_cyrillic",
                                                     "\xD0"
                                                     "Я",
                                                     "?\xDF"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Byte 0 is left out here because the zero_byte case covers it. Bytes 1 to 255 go to UTF-8 and
// back.
TEST(Cp1251, EveryDefinedByteSurvivesARoundTrip)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    std::string expected = all;
    // The string starts at byte 1, so byte b sits at index b - 1.
    expected[0x98 - 1] = '?';  // the one byte the code page leaves undefined
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), expected);
}

}  // namespace
