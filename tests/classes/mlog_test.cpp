/*
 * Tests the trace log. ReadLogMode decides from a registry value whether tracing is on. An MLOG
 * object writes a step line with an opening brace when it is built and the closing brace when it
 * is destroyed. LogPrintf and LogWrite append text to LOGFILE.TXT in the current directory. The
 * TraceLog fixture moves into a fresh temporary directory for each test and back afterwards, so
 * each test starts with no log file. Other tests cover cutting long text, locked or unopenable
 * files, DeleteLogFile, falling back to a writable directory, and the LOG_STEP and LOG_LINE
 * macros.
 */
#include "Classes/mlog.h"
#include "platform/system_info.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_registry.h"
#include "tests/support/without_root.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh current directory with its own registry file.
class TraceLog : public testing::Test {
protected:
    // The log path is relative, so the test switches into its own directory; TearDown switches
    // back so the next test does not start here.
    void SetUp() override
    {
        saved_ = fs::current_path();
        fs::current_path(dir_.Path());
    }

    void TearDown() override { fs::current_path(saved_); }

    // The header and key line are fixed, so callers pass only the value lines, each ending in CRLF
    // like the lines above.
    void WriteRegistry(const std::string& values)
    {
        registry_.Write("Windows Registry Editor Version 5.00\r\n\r\n"
                        "[HKEY_CURRENT_USER\\software\\vantorel\\quorvi]\r\n"
                        + values);
    }

    // Reading a missing file would fail, so an absent log reads as an empty string; LogExists
    // tells the two cases apart.
    std::string Log() const { return LogExists() ? ReadTextFile(dir_.File("LOGFILE.TXT")) : std::string(); }
    bool LogExists() const { return fs::exists(dir_.File("LOGFILE.TXT")); }

    fs::path saved_;
    TempDir dir_;
    TestRegistry registry_;
};

struct ModeCase {
    const char* values;
    bool enabled;
};

class LogModeTest : public TraceLog, public testing::WithParamInterface<ModeCase> { };

// Only a DWORD of exactly 1 under the expected key turns logging on; 0, 2, a string "1" and a
// value with another name all read as off.
TEST_P(LogModeTest, OnlyDwordOneEnables)
{
    WriteRegistry(GetParam().values);
    EXPECT_EQ(ReadLogMode(), GetParam().enabled) << GetParam().values;
}

INSTANTIATE_TEST_SUITE_P(Values, LogModeTest,
                         testing::Values(ModeCase{"\"LogMode\"=dword:00000001\r\n", true},
                                         ModeCase{"\"LogMode\"=dword:00000000\r\n", false},
                                         ModeCase{"\"LogMode\"=dword:00000002\r\n", false},
                                         ModeCase{"\"LogMode\"=\"1\"\r\n", false},
                                         ModeCase{"\"Other\"=dword:00000001\r\n", false}));

// The mode stays off with no registry at all, and also with LogMode set under a parent key instead
// of the expected one.
TEST_F(TraceLog, MissingKeyOrRegistryDisables)
{
    EXPECT_FALSE(ReadLogMode());
    registry_.Write("[HKEY_CURRENT_USER\\software\\vantorel]\r\n\"LogMode\"=dword:00000001\r\n");
    EXPECT_FALSE(ReadLogMode());
}

TEST_F(TraceLog, StepsWriteOpeningAndClosingBraces)
{
    {
        MLOG a("A");
    }
    {
        MLOG b("B %d", 7);
    }
    // Each step starts on a new line with CRLF, and when nothing is logged inside it the closing
    // brace follows directly, giving "A {}".
    EXPECT_EQ(Log(), "\r\nA {}\r\nB 7 {}");
}

TEST_F(TraceLog, LinesInsideAStepComeBetweenItsBraces)
{
    {
        MLOG step("Load %s", "auto.cfg");
        LogPrintf("\r\nkeys %d", 12);
        LogWrite("\r\ndone");
    }
    // Text written while the step object lives lands between its braces; the caller supplies its
    // own CRLF.
    EXPECT_EQ(Log(), "\r\nLoad auto.cfg {\r\nkeys 12\r\ndone}");
}

TEST_F(TraceLog, PercentInArgumentsIsPrintedNotInterpreted)
{
    {
        MLOG step("Open %s", "data%d%s%n.dat");
    }
    LogPrintf("\r\nboard %s", "100%s");
    // The format is applied once: percent signs inside substituted arguments are copied as they
    // are, never read as further conversions.
    EXPECT_EQ(Log(), "\r\nOpen data%d%s%n.dat {}\r\nboard 100%s");
}

// LogPrintf keeps 255 of 400 bytes. For a step, the 255-byte limit includes the leading CRLF and
// the trailing " {", so 255 - 2 - 2 = 251 x's remain.
TEST_F(TraceLog, LongTextsAreCutTo255Bytes)
{
    const std::string longName(400, 'x');
    LogPrintf("%s", longName.c_str());
    EXPECT_EQ(Log(), std::string(255, 'x'));

    fs::remove(dir_.File("LOGFILE.TXT"));
    {
        MLOG step("%s", longName.c_str());
    }
    EXPECT_EQ(Log(), "\r\n" + std::string(251, 'x') + " {}");
}

// Each ж is two bytes in UTF-8, so 200 of them make 400 bytes. A cut at 255 would split the 128th
// character, so the cut falls back to 254 bytes, which is 127 whole characters.
TEST_F(TraceLog, CutNeverSplitsAUtf8Character)
{
    std::string russian;
    for (int i = 0; i < 200; ++i)
        russian += "ж";
    LogPrintf("%s", russian.c_str());
    EXPECT_EQ(Log(), russian.substr(0, 254));
}

// While another descriptor holds an exclusive flock, plain writes and a step's braces are dropped
// instead of waited for; writing resumes once the lock is released.
TEST_F(TraceLog, LockedFileSkipsTheLineAndGoesOn)
{
    LogWrite("first");
    const int holder = ::open("LOGFILE.TXT", O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    LogWrite("lost");
    {
        MLOG step("lost too");
    }
    ::close(holder);
    LogWrite("second");
    EXPECT_EQ(Log(), "firstsecond");
}

// A directory in place of the log file makes every open fail; each call must simply return and
// leave the directory in place.
TEST_F(TraceLog, UnopenableFileSkipsTheLine)
{
    fs::create_directory(dir_.File("LOGFILE.TXT"));
    LogWrite("nowhere");
    LogPrintf("%d", 1);
    {
        MLOG step("nowhere");
    }
    EXPECT_TRUE(fs::is_directory(dir_.File("LOGFILE.TXT")));
}

// DeleteLogFile on a missing file does no harm, and after a real delete the next write creates a
// file holding only the new text.
TEST_F(TraceLog, DeleteLogFileStartsAFreshTrace)
{
    DeleteLogFile();
    LogWrite("old run");
    DeleteLogFile();
    EXPECT_FALSE(LogExists());
    LogWrite("new run");
    EXPECT_EQ(Log(), "new run");
}

// Runs in a non-root child because root ignores the read-only bit. The child returns 1 if
// LogFilePath is not in the state folder taken from XDG_STATE_HOME and 2 if the write did not land
// there. Nothing may appear in the current directory.
TEST_F(TraceLog, UnwritableCurrentDirectorySendsTraceToTheWritableDirectory)
{
    SKIP_UNLESS_CHILD_CAN_GIVE_UP_ROOT();
    LetChildThrough(dir_.Path());
    MakeReadOnly(dir_.Path());
    const TempDir state;
    LetChildThrough(state.Path());
    MakeChildFolder(state.File("state"));
    const ScopedEnvironmentVariable variable("XDG_STATE_HOME", state.File("state").c_str());

    const int status = RunWithoutRoot([] {
        const std::string expected = WritableDirectory(UserFolder::State) + "LOGFILE.TXT";
        if (LogFilePath() != expected)
            return 1;
        DeleteLogFile();
        LogWrite("elsewhere");
        const bool written = ReadTextFile(expected) == "elsewhere";
        ::unlink(expected.c_str());
        return written ? 0 : 2;
    });

    // Write permission is restored before the checks, so the temporary directory can still be
    // removed if an expectation fails.
    fs::permissions(dir_.Path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(LogExists());
}

TEST_F(TraceLog, SitesWriteNothingAndEvaluateNothingWhenOff)
{
    int evaluated = 0;
    LogEnabled = false;
    LOG_STEP("Step %d", ++evaluated);
    LOG_LINE("\r\nline %d", ++evaluated);
    EXPECT_EQ(evaluated, 0);
    EXPECT_FALSE(LogExists());

    LogEnabled = true;
    LOG_STEP("Step %d", ++evaluated);
    LOG_LINE("\r\nline %d", ++evaluated);
    LogEnabled = false;
    EXPECT_EQ(Log(), "\r\nStep 1 {}\r\nline 2");
}

}  // namespace
