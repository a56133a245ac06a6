/*
 * Tests the Win32-style registry that keeps its keys in a text file in .reg format: the Reg calls
 * read and write a file that TestRegistry sets up for each test, ParseRegistry and
 * SerializeRegistry convert between text and RegistryDocument, and RegistryTree answers key
 * lookups from the text. Key and the Query and Set helpers wrap the raw calls so each test states
 * only what it checks. The cases cover letter case, enumeration order, Win32 buffer rules,
 * malformed or random input, rereading of changed files, parsing of unchanged files only once, and
 * deletion. Some run calls in forked children, to apply permissions, a file size limit or several
 * writers at once.
 */
#include "platform/registry.h"
#include "platform/registry_document.h"
#include "platform/registry_tree.h"

#include "tests/support/test_registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Holds escaped backslashes and quotes, a dword, a default value, a key that exists only through
// its Nested section, and a section spelled "alpha" that must join the earlier "Alpha" key.
const char* const SampleFile = R"(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\Drivers\1.0\Alpha]
"path"="C:\\boards\\alpha \"fast\".so"
"LogMode"=dword:0000002a
@="default text"

[HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\Drivers\1.0\Beta\Nested]
"path"="/lib/beta.so"

[HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\Drivers\1.0\alpha\Extra]

[HKEY_CURRENT_USER\Software\Vantorel\Quorvi]
"Language"=dword:00000001
)";

// Opens a key for reading and closes it on scope exit; handle stays null when opening fails, so
// the destructor closes only keys that were opened.
class Key {
public:
    Key(HKEY parent, const char* path) { status = RegOpenKeyEx(parent, path, 0, KEY_READ, &handle); }
    ~Key()
    {
        if (handle)
            RegCloseKey(handle);
    }
    HKEY handle = nullptr;
    LONG status;
};

std::string QueryString(HKEY key, const char* name)
{
    char buffer[512] = {};
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS
        || type != REG_SZ)
        return "<none>";
    return std::string(buffer, size - 1);
}

// A failed read is reported through EXPECT but still returns, giving 0 or whatever was read.
DWORD QueryDword(HKEY key, const char* name)
{
    DWORD value = 0, size = sizeof value, type = REG_NONE;
    EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    return value;
}

// Walks indexes from 0 until ERROR_NO_MORE_ITEMS; any other error is recorded and ends the walk
// instead of looping forever.
std::vector<std::string> SubKeys(HKEY key)
{
    std::vector<std::string> names;
    char name[256];
    for (DWORD index = 0;; ++index) {
        // Reset on each pass because the call overwrites size with the name's length.
        DWORD size = sizeof name;
        const LONG status = RegEnumKeyEx(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        EXPECT_EQ(status, ERROR_SUCCESS);
        if (status != ERROR_SUCCESS)
            break;
        // The size reported back is the name's length without its zero.
        EXPECT_EQ(size, std::strlen(name));
        names.emplace_back(name);
    }
    return names;
}

LONG SetString(HKEY key, const char* name, const std::string& text)
{
    // The length passed includes the terminating zero, as REG_SZ data is stored with it.
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1));
}

LONG SetDword(HKEY key, const char* name, DWORD value)
{
    return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

TEST(Registry, ReadsStringsDwordsAndDefaultValueWithEscapes)
{
    TestRegistry registry(SampleFile);
    Key alpha(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenmark LTD\\Drivers\\1.0\\Alpha");
    ASSERT_EQ(alpha.status, ERROR_SUCCESS);
    EXPECT_EQ(QueryString(alpha.handle, "path"), "C:\\boards\\alpha \"fast\".so");
    EXPECT_EQ(QueryDword(alpha.handle, "LogMode"), 42u);
    // A null name and an empty name both select the default value written as @.
    EXPECT_EQ(QueryString(alpha.handle, nullptr), "default text");
    EXPECT_EQ(QueryString(alpha.handle, ""), "default text");
}

TEST(Registry, KeysAndValueNamesIgnoreLetterCase)
{
    TestRegistry registry(SampleFile);
    // Every component is spelled differently from the file and must still match.
    Key quorvi(HKEY_CURRENT_USER, "software\\vantorel\\quorvi");
    ASSERT_EQ(quorvi.status, ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(quorvi.handle, "LANGUAGE"), 1u);
    Key drivers(HKEY_LOCAL_MACHINE, "Software\\brenmark ltd\\DRIVERS\\1.0");
    EXPECT_EQ(drivers.status, ERROR_SUCCESS);
}

TEST(Registry, EnumeratesDirectChildrenInFileOrderIncludingImpliedKeys)
{
    TestRegistry registry(SampleFile);
    Key drivers(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenmark LTD\\Drivers\\1.0");
    ASSERT_EQ(drivers.status, ERROR_SUCCESS);
    // Alpha is listed once although a later section spells it "alpha", and Beta exists only
    // because of its Nested section.
    EXPECT_EQ(SubKeys(drivers.handle), (std::vector<std::string>{"Alpha", "Beta"}));
    Key beta(drivers.handle, "Beta");
    ASSERT_EQ(beta.status, ERROR_SUCCESS) << "a key exists when a descendant's section does";
    EXPECT_EQ(SubKeys(beta.handle), std::vector<std::string>{"Nested"});
    // A hive handle enumerates too; it shows the first components of its sections.
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE), std::vector<std::string>{"SOFTWARE"});
}

TEST(Registry, EnumerationReportsANameThatDoesNotFit)
{
    TestRegistry registry(SampleFile);
    Key drivers(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenmark LTD\\Drivers\\1.0");
    char name[5];
    DWORD size = sizeof name;
    // "Alpha" needs 5 characters plus the zero, which a 5-byte buffer cannot hold; "Beta" needs 5
    // and fits, and size comes back as 4, without the zero.
    EXPECT_EQ(RegEnumKeyEx(drivers.handle, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    size = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(drivers.handle, 1, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Beta");
    EXPECT_EQ(size, 4u);
}

TEST(Registry, QueryFollowsWin32BufferRules)
{
    TestRegistry registry(SampleFile);
    Key alpha(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenmark LTD\\Drivers\\1.0\\Alpha");
    const DWORD needed = static_cast<DWORD>(std::strlen("C:\\boards\\alpha \"fast\".so") + 1);

    DWORD type = REG_NONE, size = 0;
    // A null data buffer asks only for the size and type, and succeeds.
    EXPECT_EQ(RegQueryValueEx(alpha.handle, "path", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(type, REG_SZ);

    char small[8] = "intact";
    size = sizeof small;
    // A buffer too small for the text fails with ERROR_MORE_DATA and still reports the size
    // needed.
    EXPECT_EQ(RegQueryValueEx(alpha.handle, "path", nullptr, &type, reinterpret_cast<BYTE*>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, needed);

    DWORD number = 0;
    size = sizeof number;
    // The type reported with the error lets a caller that expected a DWORD see that the value is a
    // string.
    EXPECT_EQ(RegQueryValueEx(alpha.handle, "path", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
              ERROR_MORE_DATA)
        << "a string read into a DWORD buffer is too big, and its type tells the caller";
    EXPECT_EQ(type, REG_SZ);

    size = sizeof number;
    EXPECT_EQ(RegQueryValueEx(alpha.handle, "missing", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
              ERROR_FILE_NOT_FOUND);
    // A data buffer without a size pointer is an invalid call.
    EXPECT_EQ(RegQueryValueEx(alpha.handle, "path", nullptr, &type, reinterpret_cast<BYTE*>(&number), nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST(Registry, MissingKeysAndBadHandlesFail)
{
    TestRegistry registry(SampleFile);
    Key missing(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nobody");
    EXPECT_EQ(missing.status, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing.handle, nullptr);
    Key prefixOnly(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenmark");
    // "Brenmark" only begins a component's name, so it must not match the key "Brenmark LTD".
    EXPECT_EQ(prefixOnly.status, ERROR_FILE_NOT_FOUND) << "a name prefix is not a parent key";

    int bogus = 0;
    // The address of a local int is no key handle; every call given it must reject it with
    // ERROR_INVALID_HANDLE.
    HKEY bad = reinterpret_cast<HKEY>(&bogus);
    HKEY result = nullptr;
    EXPECT_EQ(RegOpenKeyEx(bad, "x", 0, KEY_READ, &result), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(bad), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetDword(bad, "x", 1), ERROR_INVALID_HANDLE);
}

struct UnreadableFile {
    const char* name;
    std::string content;
};

class UnreadableRegistryFile : public ::testing::TestWithParam<UnreadableFile> { };

TEST_P(UnreadableRegistryFile, IsAnEmptyRegistry)
{
    TestRegistry registry;
    // The "missing" case writes nothing so that no file exists; "empty" has the same empty content
    // but is written, giving an empty file.
    if (!GetParam().content.empty() || std::string(GetParam().name) == "empty")
        registry.Write(GetParam().content);
    Key key(HKEY_LOCAL_MACHINE, "SOFTWARE");
    EXPECT_EQ(key.status, ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(SubKeys(HKEY_CURRENT_USER).empty());

    // Whatever the file held, creating a key and writing and reading a value must work afterwards.
    HKEY created = nullptr;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
        ERROR_SUCCESS);
    EXPECT_EQ(SetDword(created, "Value", 5), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(created, "Value"), 5u);
    RegCloseKey(created);
}

// The binary content is built with an explicit length of 14 because it holds zero bytes, which
// would otherwise end the literal early.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableRegistryFile,
                         ::testing::Values(UnreadableFile{"missing", ""}, UnreadableFile{"empty", ""},
                                           UnreadableFile{"binary",
                                                          std::string("\x7f"
                                                                      "ELF\0\0\x01\xff[\xfe\n\"=",
                                                                      14)},
                                           UnreadableFile{"text",
                                                          "this is not a registry\n[unterminated\n\"x\"=\"y\"\n"},
                                           UnreadableFile{"unknown_hive", "[HKEY_NOWHERE\\SOFTWARE]\n\"x\"=\"y\"\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Random files built of plausible and broken lines.
class RandomRegistryText {
public:
    // Seeded, so the same seed always yields the same files and a failure can be reproduced.
    explicit RandomRegistryText(unsigned seed) : random_(seed) { }

    std::string File()
    {
        std::string text;
        // Pick(30) gives 0 to 30, so each file has 1 to 31 lines; Pick(4) == 0 ends about one line
        // in five with CRLF.
        for (int line = Pick(30); line >= 0; --line)
            text += Line() + (Pick(4) == 0 ? "\r\n" : "\n");
        return text;
    }

private:
    // The range includes count, so Pick(3) gives one of 0, 1, 2 or 3.
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count)(random_); }

    template <std::size_t N> std::string_view OneOf(const std::string_view (&choices)[N])
    {
        // N - 1 because Pick includes its upper bound.
        return choices[Pick(N - 1)];
    }

    std::string Word()
    {
        // Escapes, a lone backslash or quote, brackets, an equals sign, a non-ASCII byte pair, a
        // zero byte (given length 1, since a plain literal would end there), a comment mark and
        // the default-value mark.
        static constexpr std::string_view pieces[] = {"a", "B", "\\\\",     "\\\"", "\\",      "\"", " ", "=",
                                                      "]", "[", "\xD0\xAF", "x y",  {"\0", 1}, ";",  "@"};
        std::string word;
        // Zero to four pieces, so a word may be empty.
        for (std::size_t i = Pick(4); i > 0; --i)
            word += OneOf(pieces);
        return word;
    }

    std::string Line()
    {
        static constexpr std::string_view hives[] = {"HKEY_CURRENT_USER", "hkey_local_machine", "HKEY_OTHER", ""};
        static constexpr std::string_view data[] = {"dword:", "hex:", "hex(2):", "hex(b):", "qword:", "\"", "-", ""};
        static constexpr std::string_view bytes[] = {"00", "ff", "1", ",", " ", "\\\n  ", "zz", "abc"};
        // Pick(3): 0 builds a section header, 1 or 2 a value line, 3 a pair of bare words.
        switch (Pick(3)) {
        case 0: {
            std::string line = "[" + std::string(OneOf(hives));
            for (std::size_t i = Pick(3); i > 0; --i)
                line += "\\" + Word();
            // One header in five lacks its closing bracket.
            return Pick(5) == 0 ? line : line + "]";
        }
        case 1:
        case 2: {
            // About one value line in four names the default value with @.
            std::string line = Pick(3) == 0 ? "@" : "\"" + Word() + "\"";
            line += "=" + std::string(OneOf(data));
            for (std::size_t i = Pick(6); i > 0; --i)
                line += Pick(1) ? std::string(OneOf(bytes)) : Word();
            return line;
        }
        default: return Word() + Word();
        }
    }

    std::mt19937 random_;
};

// Broken lines are dropped on parsing, so the random text itself need not come back; what must
// hold is that serialized text parses and serializes back to itself.
TEST(Registry, RewrittenFileOfAnyContentReadsBackUnchanged)
{
    RandomRegistryText generator(1234);
    std::size_t values = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = generator.File();
        const RegistryDocument document = ParseRegistry(text);
        for (const auto& section : document.sections)
            values += section.values.size();
        const std::string once = SerializeRegistry(document);
        ASSERT_EQ(SerializeRegistry(ParseRegistry(once)), once) << "from:\n" << text;
    }
    // Counts parsed values over all 3000 files, so that the round trip is shown on real values and
    // not only on empty documents.
    EXPECT_GT(values, 1000u) << "the generator should produce readable values";
}

// What the registry calls see, worked out from the parsed document alone: every section's key,
// its values, and every key's subkeys in file order, each spelled as first written.
struct DocumentAnswers {
    // Keyed by the path as folded by FoldRegistryName; lists each key's direct children in order
    // of first appearance.
    std::map<std::string, std::vector<std::string>> subKeys;  // folded path -> names
    // Holds the last component of each path as it was spelled the first time it appeared.
    std::map<std::string, std::string> spelling;              // folded path -> first spelling

    explicit DocumentAnswers(const RegistryDocument& document)
    {
        for (const char* hive : {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"})
            subKeys[FoldRegistryName(hive)];
        for (const RegistrySection& section : document.sections) {
            const std::vector<std::string> components = SplitKeyPath(section.path);
            // The first component is the hive.
            std::string path = components.front();
            for (std::size_t depth = 1; depth < components.size(); ++depth) {
                const std::string parent = FoldRegistryName(path);
                path += "\\" + components[depth];
                // emplace succeeds only the first time a folded path is seen, so a key repeated in
                // other letter case adds no second child and keeps its first spelling: after
                // "...\Alpha", the section "...\alpha\Extra" adds only Extra.
                if (spelling.emplace(FoldRegistryName(path), components[depth]).second)
                    subKeys[parent].push_back(components[depth]);
                // Gives every key, leaves included, an entry, so that their empty subkey lists are
                // checked as well.
                subKeys[FoldRegistryName(path)];
            }
        }
    }
};

// Every field is compared, verbatim included, so the tree must keep values exactly as the parser
// does.
void ExpectSameValues(const std::vector<RegistryValue>* actual, const std::vector<RegistryValue>& expected)
{
    ASSERT_NE(actual, nullptr);
    ASSERT_EQ(actual->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*actual)[i].name, expected[i].name);
        EXPECT_EQ((*actual)[i].type, expected[i].type);
        EXPECT_EQ((*actual)[i].data, expected[i].data);
        EXPECT_EQ((*actual)[i].verbatim, expected[i].verbatim);
    }
}

// The tree reads only where sections start and sorts out keys and values when asked: it must
// answer as the whole document does, also where a hex value's continuation starts with '['.
void ExpectTreeAnswersAsTheDocument(const std::string& text)
{
    // Prints the text on failure, which matters for the random cases.
    SCOPED_TRACE(text);
    const RegistryTree tree(text);
    const RegistryDocument document = ParseRegistry(text);
    const DocumentAnswers answers(document);
    // Every section must be found at the same index and hold the same values in the same order.
    for (std::size_t i = 0; i < document.sections.size(); ++i) {
        const std::string& path = document.sections[i].path;
        ASSERT_TRUE(tree.Exists(path)) << path;
        EXPECT_EQ(tree.SectionIndex(path), i) << path;
        ExpectSameValues(tree.Values(path), document.sections[i].values);
    }
    for (const auto& [folded, names] : answers.subKeys) {
        std::vector<std::string> found;
        // SubKey returns null past the last index, which ends the walk.
        while (const std::string* name = tree.SubKey(folded, found.size()))
            found.push_back(*name);
        EXPECT_EQ(found, names) << folded;
        EXPECT_EQ(tree.HasSubKeys(folded), !names.empty()) << folded;
        const auto spelled = answers.spelling.find(folded);
        if (spelled != answers.spelling.end()) {
            // The key's own name, as the tree spells it, must be the one first written.
            EXPECT_EQ(SplitKeyPath(tree.Canonical(folded)).back(), spelled->second) << folded;
        }
        // A key without a section of its own, such as one implied by a subkey's section, must have
        // no values.
        if (!tree.SectionIndex(folded)) {
            EXPECT_EQ(tree.Values(folded), nullptr) << folded;
        }
    }
    // An unknown path must not exist.
    EXPECT_FALSE(tree.Exists("HKEY_LOCAL_MACHINE\\no such key at all"));
}

TEST(Registry, TheTreeAnswersAsTheParsedDocument)
{
    ExpectTreeAnswersAsTheDocument(SampleFile);
    // A hex value carried on into lines that look like sections.
    ExpectTreeAnswersAsTheDocument("[HKEY_CURRENT_USER\\A]\n\"x\"=hex:01,\\\n[HKEY_CURRENT_USER\\B]\n\"y\"=\"z\"\n");
    ExpectTreeAnswersAsTheDocument(
        "[HKEY_CURRENT_USER\\A]\n\"x\"=hex:01,\\\\\n\n  \r\n[HKEY_CURRENT_USER\\B]\n\"y\"=\"z\"\n");
    ExpectTreeAnswersAsTheDocument(
        "[HKEY_CURRENT_USER\\A]\n\"x\"=\"ends in\\\\\"\n[HKEY_CURRENT_USER\\B]\n\"y\"=\"z\"\n");
    ExpectTreeAnswersAsTheDocument(
        "\xEF\xBB\xBF[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"1\"\r\n  [hkey_current_user\\\\a\\]\r\n\"X\"=\"2\"");
    ExpectTreeAnswersAsTheDocument(
        "\xEF\xBB\xBF[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n[HKEY_CURRENT_USER\\B]\n\"y\"=\"2\"");
    RandomRegistryText generator(99);
    for (int round = 0; round < 1500; ++round) {
        ExpectTreeAnswersAsTheDocument(generator.File());
        // Stops after the first failing file so the output shows one case instead of up to 1500.
        if (HasFailure())
            return;
    }
}

TEST(Registry, SkipsMalformedLinesAndKeepsTheRest)
{
    TestRegistry registry(R"(Windows Registry Editor Version 5.00
[HKEY_CURRENT_USER\Software\Q]
"good1"="one"
"broken"="no end
"badnumber"=dword:xyz
"toolong"=dword:123456789
novalue
"noequals" "x"
"good2"=dword:00000002
"trailing"="x" junk
; a comment
"good3"="three")");
    Key key(HKEY_CURRENT_USER, "Software\\Q");
    ASSERT_EQ(key.status, ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key.handle, "good1"), "one");
    EXPECT_EQ(QueryDword(key.handle, "good2"), 2u);
    EXPECT_EQ(QueryString(key.handle, "good3"), "three");
    // Each broken line is skipped as a whole: its value must not exist, not even partly read,
    // while the good lines before and after it are kept.
    for (const char* name : {"broken", "badnumber", "toolong", "noequals", "trailing"}) {
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueEx(key.handle, name, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND) << name;
    }
}

TEST(Registry, CreatedKeysKeepTheSpellingOfExistingParents)
{
    TestRegistry registry(SampleFile);
    HKEY key = nullptr;
    DWORD disposition = 0;
    // The parents exist in other letter case; the key is new, and only its new component takes the
    // spelling given here.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "software\\vantorel\\quorvi\\Settings", 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(SetString(key, "Name", "x"), ERROR_SUCCESS);
    RegCloseKey(key);
    // The file names the parents as they were already spelled in the file.
    EXPECT_NE(registry.Read().find("[HKEY_CURRENT_USER\\Software\\Vantorel\\Quorvi\\Settings]"), std::string::npos);

    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\VANTOREL\\QUORVI", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, &disposition),
              ERROR_SUCCESS);
    // Any letter case opens the same key, and the result says it already existed.
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(SubKeys(key), std::vector<std::string>{"Settings"});
    RegCloseKey(key);
}

TEST(Registry, WritesRoundTripAndKeepValuesOfUnknownTypes)
{
    TestRegistry registry(R"(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SOFTWARE\Keep]
"binary"=hex:01,02,ff
"expand"=hex(2):41,00,\
  42,00,00,00
"odd"=qword:0000000000000001
"Mixed"="old"
)");
    Key key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Keep");
    ASSERT_EQ(key.status, ERROR_SUCCESS);
    // Backslashes, quotes and a trailing backslash all need escaping to read back unchanged.
    const std::string tricky = "back\\slash \"quoted\" and trailing\\";
    ASSERT_EQ(SetString(key.handle, "tricky", tricky), ERROR_SUCCESS);
    // Writes the existing value "Mixed"; the file keeps that spelling.
    ASSERT_EQ(SetString(key.handle, "MIXED", "new"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key.handle, "number", 0xDEADBEEF), ERROR_SUCCESS);

    const std::string file = registry.Read();
    EXPECT_NE(file.find("\"binary\"=hex:01,02,ff"), std::string::npos) << file;
    // A value that continued over two lines is written back on one line with the same bytes.
    EXPECT_NE(file.find("\"expand\"=hex(2):41,00,42,00,00,00"), std::string::npos) << file;
    EXPECT_NE(file.find("\"odd\"=qword:0000000000000001"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Mixed\"=\"new\""), std::string::npos) << "the value keeps its first spelling";
    // A DWORD is written as eight lowercase hex digits.
    EXPECT_NE(file.find("\"number\"=dword:deadbeef"), std::string::npos) << file;

    EXPECT_EQ(QueryString(key.handle, "tricky"), tricky);
    EXPECT_EQ(QueryDword(key.handle, "number"), 0xDEADBEEFu);
    BYTE bytes[8];
    DWORD size = sizeof bytes, type = 0;
    ASSERT_EQ(RegQueryValueEx(key.handle, "binary", nullptr, &type, bytes, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    // Three bytes read back from the hex form, the last being 0xff.
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(bytes[2], 0xFF);
}

// A text value given in hex form may hold line ends; written back as a quoted text it would
// spill onto the next lines and turn into keys and values of its own.
TEST(Registry, ATextWithLineEndsIsWrittenBackInHexForm)
{
    const std::string injected = "x\n[HKEY_LOCAL_MACHINE\\Injected]\n\"path\"=\"/evil.so\"\n";
    std::string hex;
    // Turns each byte into two hex digits and a comma; digits has room for those three characters
    // and the zero.
    for (unsigned char c : injected) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02x,", c);
        hex += digits;
    }
    // Drops the comma after the last byte.
    hex.pop_back();
    // hex(1) is the string type in hex form, as QueryString below reads it back.
    TestRegistry registry("[HKEY_CURRENT_USER\\Software\\Q]\n\"text\"=hex(1):" + hex + "\n");
    Key key(HKEY_CURRENT_USER, "Software\\Q");
    // Any write rewrites the file, which puts the hex-form text through serialization.
    ASSERT_EQ(SetDword(key.handle, "other", 1), ERROR_SUCCESS);  // the program rewrites the file
    EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "Injected").status, ERROR_FILE_NOT_FOUND) << registry.Read();
    EXPECT_EQ(QueryString(key.handle, "text"), injected);
    // The rewritten file must also come back unchanged when parsed and serialized again.
    EXPECT_EQ(SerializeRegistry(ParseRegistry(registry.Read())), registry.Read());
}

TEST(Registry, ReadsTheFileAgainWhenItChanges)
{
    TestRegistry registry(SampleFile);
    Key quorvi(HKEY_CURRENT_USER, "Software\\Vantorel\\Quorvi");
    ASSERT_EQ(quorvi.status, ERROR_SUCCESS);
    // The key opened before the rewrite stays usable and reads the new content.
    registry.Write("[HKEY_CURRENT_USER\\Software\\Vantorel\\Quorvi]\n\"Language\"=dword:00000000\n");
    EXPECT_EQ(QueryDword(quorvi.handle, "Language"), 0u);
    // Rewritten in place with the same size, within the same clock tick as the last read.
    registry.Write("[HKEY_CURRENT_USER\\Software\\Vantorel\\Quorvi]\n\"Language\"=dword:00000002\n");
    EXPECT_EQ(QueryDword(quorvi.handle, "Language"), 2u);
}

// Sets the file's times an hour back, as for a registry that was installed long ago.
void MakeOld(const std::string& path)
{
    // Element 0 is the access time and element 1 the modification time; both are set the same hour
    // back.
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Sections the program never asks about, as other products' keys in a shared registry.
std::string ForeignSections(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other Vendor\\Product " + std::to_string(i % 50) + "\\Part "
            + std::to_string(i) + "]\n\"path\"=\"/opt/other/" + std::to_string(i) + ".so\"\n";
    return text;
}

TEST(Registry, AnUnchangedFileIsParsedOnceForAnyNumberOfCalls)
{
    TestRegistry registry(std::string(SampleFile) + ForeignSections(5000));
    // The file is aged first, so the parse count below measures an old, unchanged file.
    MakeOld(registry.FilePath());
    const std::uint64_t before = RegistryParseCount();
    for (int round = 0; round < 200; ++round) {
        Key drivers(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenmark LTD\\Drivers\\1.0");
        ASSERT_EQ(drivers.status, ERROR_SUCCESS);
        ASSERT_EQ(SubKeys(drivers.handle), (std::vector<std::string>{"Alpha", "Beta"}));
        Key alpha(drivers.handle, "Alpha");
        ASSERT_EQ(QueryString(alpha.handle, "path"), "C:\\boards\\alpha \"fast\".so");
        // The lookup runs in lowercase through the thousands of foreign sections, which must not
        // add parses either.
        Key other(HKEY_LOCAL_MACHINE, "software\\other vendor\\product 7\\part 4957");
        ASSERT_EQ(QueryString(other.handle, "path"), "/opt/other/4957.so");
    }
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE), std::vector<std::string>{"SOFTWARE"});
    // Two hundred rounds of opens, enumerations and queries cost exactly one parse.
    EXPECT_EQ(RegistryParseCount() - before, 1u);

    // A write replaces the file: the next call sees the change.
    Key quorvi(HKEY_CURRENT_USER, "Software\\Vantorel\\Quorvi");
    // The write replaces the file, and the following query must read the new value.
    ASSERT_EQ(SetDword(quorvi.handle, "Language", 2), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(quorvi.handle, "Language"), 2u);
}

TEST(Registry, RepeatedSectionsAndValuesMergeIntoTheFirst)
{
    std::string text = "[HKEY_CURRENT_USER\\Software\\Q]\n\"a\"=\"1\"\n";
    // Three thousand repeats of the same key in lowercase, each setting "A" and one of v0 to v6.
    for (int i = 0; i < 3000; ++i)
        text += "[hkey_current_user\\software\\q]\n\"A\"=\"" + std::to_string(i) + "\"\n\"v" + std::to_string(i % 7)
            + "\"=dword:00000001\n";
    const RegistryDocument document = ParseRegistry(text);
    ASSERT_EQ(document.sections.size(), 1u);
    EXPECT_EQ(document.sections[0].path, "HKEY_CURRENT_USER\\Software\\Q");
    // The repeats merge into the first section: the value "a" followed by v0 to v6 makes 8.
    ASSERT_EQ(document.sections[0].values.size(), 8u);
    EXPECT_EQ(document.sections[0].values[0].name, "A") << "the last one counts";
    // The value stays first in place, while its name and data come from the last repeat.
    EXPECT_EQ(document.sections[0].values[0].data, "2999");
}

TEST(Registry, RejectsValuesThatTheFileCannotHold)
{
    TestRegistry registry(SampleFile);
    Key quorvi(HKEY_CURRENT_USER, "Software\\Vantorel\\Quorvi");
    const std::string before = registry.Read();
    // A line break in a value's data, a value's name or a key's name could not be stored as one
    // line of the file, and is rejected.
    EXPECT_EQ(SetString(quorvi.handle, "multi", "line\none"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetString(quorvi.handle, "name\r\n[HKEY_LOCAL_MACHINE\\Injected]", "x"), ERROR_INVALID_PARAMETER);
    HKEY created = nullptr;
    EXPECT_EQ(RegCreateKeyEx(quorvi.handle, "bad\nkey", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
              ERROR_INVALID_PARAMETER);
    const WORD shortNumber = 1;
    // Two bytes given for a REG_DWORD are too few and are rejected.
    EXPECT_EQ(RegSetValueEx(quorvi.handle, "short", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&shortNumber), 2),
              ERROR_INVALID_PARAMETER);
    // None of the rejected calls may have touched the file.
    EXPECT_EQ(registry.Read(), before);
}

TEST(Registry, DeletesValuesAndLeafKeysOnly)
{
    TestRegistry registry(SampleFile);
    Key alpha(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenmark LTD\\Drivers\\1.0\\Alpha");
    // Deletion ignores letter case; the second deletion finds nothing and the other values stay.
    EXPECT_EQ(RegDeleteValue(alpha.handle, "LOGMODE"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(alpha.handle, "LogMode"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(QueryString(alpha.handle, "path"), "C:\\boards\\alpha \"fast\".so");

    Key drivers(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenmark LTD\\Drivers\\1.0");
    // Alpha still has Extra below it; the leaf must go first, named here as a relative path in
    // other letter case.
    EXPECT_EQ(RegDeleteKey(drivers.handle, "Alpha"), ERROR_ACCESS_DENIED) << "Alpha has a subkey";
    EXPECT_EQ(RegDeleteKey(drivers.handle, "alpha\\extra"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(drivers.handle, "Alpha"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(drivers.handle, "Alpha"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SubKeys(drivers.handle), std::vector<std::string>{"Beta"});
    // A null subkey names the hive root itself, which cannot be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, nullptr), ERROR_ACCESS_DENIED);
}

// Runs body in a child process and returns its exit status.
template <typename Body> int InChild(Body body)
{
    // The child ends through _exit, which passes body's result as its exit status without running
    // the parent's exit handlers or test teardown.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which no expected status equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that is there but cannot be read is no empty registry to write back: the write
// would replace every key it holds by the one key written.
TEST(Registry, AFileThatCannotBeReadIsNeverRewritten)
{
    TestRegistry registry(SampleFile);
    const std::string before = registry.Read();
    const std::string file = registry.FilePath();
    const std::string folder = registry.Directory().Path();
    // 0200 lets the owner write but not read, so the file exists and cannot be read.
    ASSERT_EQ(chmod(file.c_str(), 0200), 0);
    const int result = InChild([&] {
        // Permissions do not bind root: the calls run as a user they bind.
        constexpr uid_t Nobody = 65534;
        // As root, the folder and file go to the nobody user and the child drops to it; setgid
        // comes first because it would be refused after setuid. 100 marks a failed setup and
        // equals no expected code.
        if (geteuid() == 0
            && (chown(folder.c_str(), Nobody, Nobody) != 0 || chown(file.c_str(), Nobody, Nobody) != 0
                || setgid(Nobody) != 0 || setuid(Nobody) != 0))
            return 100;
        HKEY created = nullptr;
        const LONG status = RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                           &created, nullptr);
        if (created)
            RegCloseKey(created);
        return static_cast<int>(status);
    });
    // Read access is restored so the parent can read the file and clean up.
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(result, ERROR_ACCESS_DENIED);
    // The key was not created and the file was not replaced by a one-key registry.
    EXPECT_EQ(registry.Read(), before);
}

TEST(Registry, FailedRewriteLeavesTheOldFileWhole)
{
    std::string big(4000, 'x');
    TestRegistry registry(SampleFile);
    const std::string before = registry.Read();
    const int result = InChild([&] {
        // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        // A 64-byte file size limit is far below the sample file's size, so rewriting the file
        // fails.
        setrlimit(RLIMIT_FSIZE, &limit);
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vantorel\\Quorvi", 0, KEY_WRITE, &key) != ERROR_SUCCESS)
            return 100;
        return static_cast<int>(SetString(key, "Big", big));
    });
    EXPECT_EQ(result, ERROR_WRITE_FAULT);
    EXPECT_EQ(registry.Read(), before);
    for (const auto& entry : std::filesystem::directory_iterator(registry.Directory().Path())) {
        const std::string name = entry.path().filename().string();
        // Only the registry file and its lock file may remain; a partly written temporary file
        // would show here.
        EXPECT_TRUE(name == "registry.reg" || name == "registry.reg.lock") << "left behind: " << name;
    }
}

TEST(Registry, ConcurrentWritersFromSeveralProcessesLoseNothing)
{
    TestRegistry registry;
    // Four processes writing 15 values each, all into the same key at the same time.
    constexpr int Writers = 4, ValuesEach = 15;
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t pid = fork();
        if (pid == 0) {
            HKEY key = nullptr;
            if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Race", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                               nullptr)
                != ERROR_SUCCESS)
                _exit(1);
            for (int i = 0; i < ValuesEach; ++i) {
                const std::string name = "w" + std::to_string(writer) + "_" + std::to_string(i);
                if (SetDword(key, name.c_str(), static_cast<DWORD>(i)) != ERROR_SUCCESS)
                    _exit(2);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Key key(HKEY_CURRENT_USER, "Software\\Race");
    ASSERT_EQ(key.status, ERROR_SUCCESS);
    // Every one of the 60 values must be there, so no writer's rewrite dropped another's values.
    for (int writer = 0; writer < Writers; ++writer)
        for (int i = 0; i < ValuesEach; ++i)
            EXPECT_EQ(QueryDword(key.handle, ("w" + std::to_string(writer) + "_" + std::to_string(i)).c_str()),
                      static_cast<DWORD>(i));
}

TEST(Registry, FilePathComesFromTheEnvironmentOrBesideTheProgram)
{
    {
        TestRegistry registry;
        // While a TestRegistry lives, the registry calls use its file.
        EXPECT_EQ(RegistryFilePath(), registry.FilePath());
    }
    ScopedEnvironmentVariable unset("QUORVI_REGISTRY", nullptr);
    const std::string path = RegistryFilePath();
    // Without the environment variable, the path is absolute and its file name is registry.reg.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "registry.reg");
    EXPECT_EQ(path.front(), '/');
}

// An installed registry names its libraries relative to its own folder, so the installed tree
// can be moved as a whole; the current directory plays no part.
TEST(Registry, NamedFilesWithARelativeFolderAreTakenFromTheRegistryFilesFolder)
{
    {
        const ScopedEnvironmentVariable file("QUORVI_REGISTRY", "/opt/quorvi/bin/registry.reg");
        // A path starting with ./ or ../ is joined to the registry file's folder as it stands,
        // without being simplified.
        EXPECT_EQ(RegistryNamedFile("../lib/quorvi/libA.so"), "/opt/quorvi/bin/../lib/quorvi/libA.so");
        EXPECT_EQ(RegistryNamedFile("./libA.so"), "/opt/quorvi/bin/./libA.so");
        EXPECT_EQ(RegistryNamedFile("/usr/lib/libA.so"), "/usr/lib/libA.so");
        // An absolute path, a bare name and an empty name all come back unchanged.
        EXPECT_EQ(RegistryNamedFile("libA.so"), "libA.so") << "a bare name is the system loader's to search";
        EXPECT_EQ(RegistryNamedFile(""), "");
    }
    const ScopedEnvironmentVariable file("QUORVI_REGISTRY", "registry.reg");
    // A registry file named without a folder gives no folder to join, so the path stays as given.
    EXPECT_EQ(RegistryNamedFile("lib/libA.so"), "lib/libA.so") << "beside a registry file named without a folder";
}

}  // namespace
