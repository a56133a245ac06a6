/*
 * Tests a key/value text file class that writes entries with optional comment lines, hex integers,
 * six-decimal numbers, quoted strings and comma-separated arrays wrapped four to a line, then
 * reads them back by key. The fixture's Written helper gives a fresh object the temp path and lets
 * a test write between the two OpenForWrite calls. It then returns the file's raw bytes. Loaded
 * stores the given bytes and loads them into the shared reader. The read tests cover key matching
 * at line starts, comments, quotes, continuation lines, LF-only input, locale-independent
 * decimals, size limits, malformed input and integer parsing.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

#include "Classes/kvconfig.h"
#include "files_test_support.h"
#include "platform/codepage.h"

namespace {

// Each test gets its own temporary directory, so path names a file no other test touches; the
// blank in its name checks that such paths load and save.
class DescriptionFileTest : public ::testing::Test {
protected:
    // Writes through a fresh object and gives the file's bytes.
    std::string Written(const std::function<void(KvConfigWork_Class&)>& write)
    {
        {
            KvConfigWork_Class kv;
            // Load gives the object its file name before OpenForWrite; its result is ignored
            // because the file need not exist yet, as LoadKeepsTheNameOfAFileNotWrittenYet shows.
            kv.Load(path);
            EXPECT_TRUE(kv.OpenForWrite(true));
            write(kv);
            EXPECT_TRUE(kv.OpenForWrite(false));
        }
        // The inner scope ends the object's life before the bytes are read, so only what
        // OpenForWrite(false) left on disk is checked.
        return ReadBytes(path);
    }

    // Returns the fixture's own reader, so the reference stays valid for the whole test; each call
    // reloads it from the new bytes.
    KvConfigWork_Class& Loaded(const std::string& bytes)
    {
        WriteBytes(path, bytes);
        EXPECT_TRUE(reader.Load(path));
        return reader;
    }

    TempDir dir;
    std::string path = dir / "data file.txt";
    KvConfigWork_Class reader;
};

TEST_F(DescriptionFileTest, WritesEntryWithCommentAndEmptyLine)
{
    // Every entry is followed by an empty line, and a non-null comment becomes a ';' line above
    // it, stored after Utf8ToCp1251 conversion.
    EXPECT_EQ(Written([](auto& kv) { EXPECT_TRUE(kv.WriteInt("Count", 3, "Число", false)); }),
              ";" + Utf8ToCp1251("Число") + "\r\nCount = 3\r\n\r\n");
    // With hex true the value is written as 0x plus eight upper-case digits, so 255 gives
    // 0x000000FF.
    EXPECT_EQ(Written([](auto& kv) { EXPECT_TRUE(kv.WriteInt("Mask", 255, nullptr, true)); }),
              "Mask = 0x000000FF\r\n\r\n");
    // An empty comment string writes no comment line, the same as nullptr.
    EXPECT_EQ(Written([](auto& kv) { EXPECT_TRUE(kv.WriteFloat("Rate", 1000.5f, "")); }), "Rate = 1000.500000\r\n\r\n");
    EXPECT_EQ(Written([](auto& kv) { EXPECT_TRUE(kv.WriteString("Board", "Плата", nullptr)); }),
              "Board = \"" + Utf8ToCp1251("Плата") + "\"\r\n\r\n");
    EXPECT_EQ(Written([](auto& kv) {
                  EXPECT_TRUE(kv.WriteComment("c"));
                  EXPECT_TRUE(kv.WriteLine("line"));
                  // WriteLine(nullptr) writes only a line end, which gives the blank line after
                  // "line".
                  EXPECT_TRUE(kv.WriteLine(nullptr));
              }),
              ";c\r\nline\r\n\r\n");
}

TEST_F(DescriptionFileTest, WritesArraysFourValuesALine)
{
    const double four[] = {1, 2, 3, 4};
    // Four values fit on one line: each is followed by a blank, and ' , ' separates them.
    EXPECT_EQ(Written([&](auto& kv) { kv.WriteDoubleArray("R", four, 4, nullptr); }),
              "R = 1.000000 , 2.000000 , 3.000000 , 4.000000 \r\n\r\n");
    const int six[] = {1, 2, 3, 4, 5, 6};
    // Past four values the line ends with ',\' before CRLF and continues indented by four blanks,
    // so six ints split 4 + 2.
    EXPECT_EQ(Written([&](auto& kv) { kv.WriteIntArray("K", six, 6, nullptr, false); }),
              "K = 1 , 2 , 3 , 4 ,\\\r\n    5 , 6 \r\n\r\n");
    const double five[] = {1, 2, 3, 4, 5};
    // The fifth value goes alone onto the continuation line, so wrapping depends on the count, not
    // on line width.
    EXPECT_EQ(Written([&](auto& kv) { kv.WriteDoubleArray("R", five, 5, nullptr); }),
              "R = 1.000000 , 2.000000 , 3.000000 , 4.000000 ,\\\r\n    5.000000 \r\n\r\n");
}

TEST_F(DescriptionFileTest, ValuesReadBackAsWritten)
{
    // Includes INT_MAX and INT_MIN, and nine values make each array wrap over three lines (4 + 4 +
    // 1).
    const std::vector<int> ints = {1, -7, 2147483647, -2147483647 - 1, 0, 12, 13, 14, 15};
    const std::vector<double> doubles = {0.5, -10.25, 1e6, 0.000125, 3, 4, 5, 6, 7};
    Written([&](auto& kv) {
        EXPECT_TRUE(kv.WriteIntArray("Ints", ints.data(), static_cast<int>(ints.size()), "целые", false));
        EXPECT_TRUE(kv.WriteIntArray("Hex", ints.data(), static_cast<int>(ints.size()), nullptr, true));
        // This comment begins with ';', and the next one holds '=' and ';'; every key must still
        // be found on reading.
        EXPECT_TRUE(kv.WriteDoubleArray("Doubles", doubles.data(), static_cast<int>(doubles.size()), "; x"));
        EXPECT_TRUE(kv.WriteInt("Single", -42, "a comment with = and ;", false));
        EXPECT_TRUE(kv.WriteFloat("Rate", 44100.0f, nullptr));
        // The quoted text holds ';' and '//', which must stay part of the value rather than start
        // a comment.
        EXPECT_TRUE(kv.WriteString("Path", "/home/user/мои данные//a;b", nullptr));
    });
    ASSERT_TRUE(reader.Load(path));
    // count goes in as the buffer's capacity and comes back as the number of values read, so the
    // vector is resized to it.
    std::vector<int> readInts(20);
    int count = 20;
    EXPECT_TRUE(reader.GetIntArray("Ints", readInts.data(), &count, false));
    readInts.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(readInts, ints);
    std::vector<int> readHex(20);
    count = 20;
    // The hex array is read with hex true, matching how it was written.
    EXPECT_TRUE(reader.GetIntArray("Hex", readHex.data(), &count, true));
    readHex.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(readHex, ints);
    std::vector<double> readDoubles(20);
    count = 20;
    EXPECT_TRUE(reader.GetDoubleArray("Doubles", readDoubles.data(), &count));
    readDoubles.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(readDoubles, doubles);
    int single = 0;
    EXPECT_TRUE(reader.GetInt("Single", &single, 0, false));
    EXPECT_EQ(single, -42);
    float rate = 0;
    EXPECT_TRUE(reader.GetFloat("Rate", &rate, 0));
    EXPECT_EQ(rate, 44100.0f);
    std::string text;
    // GetValueText gives the raw text after '=', with the leading blank and the quotes kept.
    EXPECT_TRUE(reader.GetValueText("Path", &text));
    EXPECT_EQ(text, " \"/home/user/мои данные//a;b\"");
}

TEST_F(DescriptionFileTest, KeysAreCaseSensitiveAndAtLineStart)
{
    // Only 'Count' at a line start followed by '=' is an entry. 'Count = 5' after a comma,
    // 'count', 'CountX' and 'Count: 9' are passed over, so the last line gives 10 even without
    // blanks around '='.
    auto& kv = Loaded("Other = 1 , Count = 5\r\ncount = 6\r\nCountX = 7\r\n  Spaced = 8\r\nCount: 9\r\nCount=10\r\n");
    int value = -1;
    EXPECT_TRUE(kv.GetInt("Count", &value, -1, false));
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(kv.GetInt("Spaced", &value, -1, false)) << "blanks at a line start vanish";
    EXPECT_EQ(value, 8);
    // On a miss GetInt returns false and stores the default, -3.
    EXPECT_FALSE(kv.GetInt("COUNT", &value, -3, false));
    EXPECT_EQ(value, -3);
    EXPECT_EQ(kv.FindKey("Missing"), -1);
    // An empty key finds nothing rather than matching every line.
    EXPECT_EQ(kv.FindKey(""), -1);
}

TEST_F(DescriptionFileTest, KeyFollowedByColonIsNotAnEntry)
{
    auto& kv = Loaded("Count: 9\r\n");
    int value = 0;
    // Even as the only line, a colon entry is not found, so the default 1 is stored.
    EXPECT_FALSE(kv.GetInt("Count", &value, 1, false));
    EXPECT_EQ(value, 1);
}

TEST_F(DescriptionFileTest, CommentsAndQuotes)
{
    // A ';' outside quotes starts a comment that runs to the line end. Inside quotes it is text. A
    // backslash ending a comment carries the comment, not the value, onto the next line.
    auto& kv = Loaded("A = 5 ; trailing comment\r\nB = \"x ; y\"   ; c\r\n;C = 1\r\nD = \"  two  blanks\"\r\n"
                      "E = 1 ,\\\r\n 2 ; comment \\\r\n still comment\r\nF = 3");
    int value = 0;
    EXPECT_TRUE(kv.GetInt("A", &value, 0, false));
    EXPECT_EQ(value, 5);
    std::string text;
    EXPECT_TRUE(kv.GetValueText("B", &text));
    // The three blanks before the comment shrink to one, while blanks inside quotes, as in D, are
    // kept.
    EXPECT_EQ(text, " \"x ; y\" ");
    // A line that starts with ';' is a comment, so C is no key.
    EXPECT_EQ(kv.FindKey("C"), -1);
    EXPECT_TRUE(kv.GetValueText("D", &text));
    EXPECT_EQ(text, " \"  two  blanks\"");
    int values[4] = {};
    int count = 4;
    EXPECT_TRUE(kv.GetIntArray("E", values, &count, false));
    // E yields only 1 and 2; 'still comment' belongs to the comment continued by its backslash.
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(kv.GetInt("F", &value, 0, false)) << "the last line has no line end";
    EXPECT_EQ(value, 3);
}

TEST_F(DescriptionFileTest, ArraysStopAtCapacityAndSkipEmptyPieces)
{
    // The empty piece and 'x' are skipped, so L yields 1, 2, 3, 4 before capacity 4 stops it; M
    // has '=' but no values.
    auto& kv = Loaded("L = 1 , 2 , , x , 3 , 4 , 5 , 6\nM =\n");
    int values[4] = {};
    int count = 4;
    EXPECT_TRUE(kv.GetIntArray("L", values, &count, false));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(values[3], 4);
    count = 4;
    EXPECT_TRUE(kv.GetIntArray("M", values, &count, false));
    // A present key with no values still succeeds, with count 0.
    EXPECT_EQ(count, 0);
    count = 4;
    EXPECT_FALSE(kv.GetIntArray("N", values, &count, false));
    // A missing key fails and also sets count to 0.
    EXPECT_EQ(count, 0);
}

TEST_F(DescriptionFileTest, ReadsLfOnlyFiles)
{
    // Bare LF line ends, including one after a continuation backslash, must read the same as CRLF.
    auto& kv = Loaded("ChannelCount = 2\nSamplingFrequency = 500.5\nSampleFormat = 2 , 12 ,\\\n 1 , 4\n");
    int channels = 0;
    float rate = 0;
    EXPECT_TRUE(kv.GetInt("ChannelCount", &channels, 1, false));
    EXPECT_EQ(channels, 2);
    EXPECT_TRUE(kv.GetFloat("SamplingFrequency", &rate, 1000));
    EXPECT_EQ(rate, 500.5f);
    int format[4] = {};
    int count = 4;
    EXPECT_TRUE(kv.GetIntArray("SampleFormat", format, &count, false));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(format[3], 4);
}

TEST_F(DescriptionFileTest, NumbersUseDotWhateverTheLocale)
{
    CommaLocale comma;
    SKIP_WITHOUT_COMMA_LOCALE(comma.C());
    const double ranges[] = {2.5, 0.125};
    const std::string bytes = Written([&](auto& kv) {
        kv.WriteFloat("Rate", 1234.5f, nullptr);
        kv.WriteDoubleArray("Ranges", ranges, 2, nullptr);
    });
    // Even under the locale set up by comma, numbers are written with '.', and reading gives the
    // exact value back.
    EXPECT_EQ(bytes, "Rate = 1234.500000\r\n\r\nRanges = 2.500000 , 0.125000 \r\n\r\n");
    ASSERT_TRUE(reader.Load(path));
    float rate = 0;
    EXPECT_TRUE(reader.GetFloat("Rate", &rate, 0));
    EXPECT_EQ(rate, 1234.5f);
}

TEST_F(DescriptionFileTest, LoadKeepsTheNameOfAFileNotWrittenYet)
{
    KvConfigWork_Class kv;
    // Without a prior Load the object has no file name, so opening and writing fail, while closing
    // succeeds.
    EXPECT_FALSE(kv.OpenForWrite(true)) << "no name yet";
    EXPECT_FALSE(kv.WriteInt("A", 1, nullptr, false));
    EXPECT_FALSE(kv.WriteComment("c"));
    EXPECT_TRUE(kv.OpenForWrite(false));
    const std::string fresh = dir / "папка с пробелами/новый.txt";
    std::filesystem::create_directories(std::filesystem::path(fresh).parent_path());
    // Load fails for a file that does not exist yet but keeps its name, so the open that follows
    // creates it inside a directory whose name has blanks.
    EXPECT_FALSE(kv.Load(fresh));
    EXPECT_TRUE(kv.OpenForWrite(true));
    EXPECT_TRUE(kv.WriteInt("A", 1, nullptr, false));
    EXPECT_TRUE(kv.OpenForWrite(false));
    // Once closed, writes fail again.
    EXPECT_FALSE(kv.WriteInt("A", 2, nullptr, false)) << "closed";
    EXPECT_EQ(ReadBytes(fresh), "A = 1\r\n\r\n");
}

TEST_F(DescriptionFileTest, OversizedAndUnreadableFilesAreRefused)
{
    {
        // Creates an empty file, which resize_file then grows to one byte past MaxFileSize.
        std::ofstream(path, std::ios::binary);
    }
    std::filesystem::resize_file(path, KvConfigWork_Class::MaxFileSize + 1);
    KvConfigWork_Class kv;
    EXPECT_FALSE(kv.Load(path));
    int value = 0;
    // After the refused Load there is nothing to look up, so GetInt returns false and stores the
    // default 4.
    EXPECT_FALSE(kv.GetInt("A", &value, 4, false));
    EXPECT_EQ(value, 4);
    // A directory and a missing file both fail to load, while an empty file loads with no keys.
    EXPECT_FALSE(kv.Load(dir.Path()));
    EXPECT_TRUE(kv.Load(dir / "empty.txt") == false);
    WriteBytes(dir / "empty.txt", "");
    EXPECT_TRUE(kv.Load(dir / "empty.txt"));
    EXPECT_EQ(kv.FindKey("A"), -1);
}

TEST_F(DescriptionFileTest, BinaryAndTruncatedFilesDoNotCrash)
{
    std::string binary;
    // A fixed 4096-byte pattern, plus short inputs cut off after a key, '=', a backslash, an open
    // quote or a CR.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 167) & 0xFF);
    for (const std::string& bytes : {binary, std::string("A"), std::string("A ="), std::string("A = \\"),
                                     std::string("A = \"x\\"), std::string("A\r"), std::string("A = 1 ,\\\r")}) {
        auto& kv = Loaded(bytes);
        int values[4];
        int count = 4;
        double d[2];
        int dcount = 2;
        float f;
        std::string text;
        // Only the absence of crashes is checked, and results are ignored; GetInt writes just one
        // int into values.
        kv.GetInt("A", values, 0, true);
        kv.GetFloat("A", &f, 0);
        kv.GetIntArray("A", values, &count, false);
        kv.GetDoubleArray("A", d, &dcount);
        kv.GetValueText("A", &text);
    }
}

TEST_F(DescriptionFileTest, ReadsAStoredDescription)
{
    KvConfigWork_Class kv;
    // TestData gives a file kept with the tests, and its fields are checked one by one.
    ASSERT_TRUE(kv.Load(TestData("description/stored.txt")));
    float rate = 0;
    int channels = 0;
    int format[4] = {};
    int count = 4;
    double ranges[2] = {};
    int rangeCount = 2;
    std::string board;
    EXPECT_TRUE(kv.GetFloat("SamplingFrequency", &rate, 1000));
    EXPECT_EQ(rate, 25000.0f);
    EXPECT_TRUE(kv.GetInt("ChannelCount", &channels, 1, false));
    EXPECT_EQ(channels, 2);
    EXPECT_TRUE(kv.GetIntArray("SampleFormat", format, &count, false));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(format[1], 12);
    EXPECT_TRUE(kv.GetDoubleArray("SamplesRanges", ranges, &rangeCount));
    EXPECT_EQ(rangeCount, 2);
    EXPECT_EQ(ranges[1], 2.5);
    EXPECT_TRUE(kv.GetValueText("Board", &board));
    // Board is compared as raw text, with its leading blank and quotes.
    EXPECT_EQ(board, " \"Kolvex9PCI, плата 1\"");
}

TEST(DescriptionParseTest, ParsesLikeFormattedInput)
{
    struct Case {
        const char* text;
        bool hex;
        bool isSigned;
        bool ok;
        int value;
    };
    // Leading blanks and trailing junk are allowed (' 12abc' gives 12), and with hex the 0x prefix
    // is optional. Unsigned mode still accepts '-1'. A decimal that is too large clamps to
    // INT_MAX, while 0xFFFFFFFF wraps to -1.
    const Case cases[] = {
        {" 12abc", false, true, true, 12},    {"-5", false, true, true, -5},
        {"x", false, true, false, 0},         {"", false, true, false, 0},
        {"0x1f", true, true, true, 31},       {"FF", true, true, true, 255},
        {"-1", false, false, true, -1},       {"99999999999", false, true, true, 2147483647},
        {"0xFFFFFFFF", true, true, true, -1}, {"+7", false, true, true, 7},
    };
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(KvConfigWork_Class::ParseInt(c.text, &value, c.hex, c.isSigned), c.ok) << c.text;
        // value is only compared when parsing succeeded, because failing cases expect no
        // particular value.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

}  // namespace
