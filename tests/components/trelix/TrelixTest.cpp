/*
 * Loads the TRELIX component library with an optional registry fragment and checks what its
 * factory's CreateInstance returns for each word and what it writes to LOGFILE.TXT. Each test must
 * call Use first, because Say and Log dereference library_. Use also moves the process into the
 * library's directory, and TearDown moves back only if Use got as far as saving the previous
 * directory.
 */
#include "tests/support/component_library.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// Registry fragment that sets LogMode to 1, which turns the trace log on.
const char* const kLoggingOn = "[HKEY_CURRENT_USER\\software\\vantorel\\quorvi]\r\n\"LogMode\"=dword:00000001\r\n\r\n";
// Registry fragment that sets StartAnswer to 1 under the simulation key; the first test expects
// "Start" to return this value.
const char* const kStartAnswersOne =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Simulation\\TRELIX]\r\n\"StartAnswer\"=dword:00000001\r\n\r\n";

// Runs in the library's temporary directory, where the trace log is written.
class TrelixTest : public ::testing::Test {
protected:
    void Use(const std::string& extraRegistry)
    {
        library_ = std::make_unique<ComponentLibrary>("Base library\\1.0\\TRELIX", "libTrelix.so", extraRegistry);
        // The current directory is saved before the chdir below so that TearDown can return to it.
        // An ASSERT failure here leaves only Use, not the whole test.
        char previous[4096] = {};
        ASSERT_NE(::getcwd(previous, sizeof(previous)), nullptr);
        previous_ = previous;
        ASSERT_EQ(::chdir(library_->Directory().c_str()), 0);
    }
    void TearDown() override
    {
        if (!previous_.empty()) {
            EXPECT_EQ(::chdir(previous_.c_str()), 0);
        }
    }

    int Say(const char* word, void* driver)
    {
        // The driver pointer is passed as an integer. The factory's answer comes back inside the
        // returned pointer and is narrowed to int.
        void* answer = library_->Factory()->CreateInstance(word, reinterpret_cast<std::intptr_t>(driver));
        return static_cast<int>(reinterpret_cast<std::intptr_t>(answer));
    }

    std::string Log() const
    {
        // The path is built from the library's directory, so the read does not depend on the
        // current directory.
        std::ifstream in(library_->Directory() / "LOGFILE.TXT", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::unique_ptr<ComponentLibrary> library_;
    std::string previous_;
};

TEST_F(TrelixTest, AnswersStartFromTheRegistryAndEverythingElseWithZero)
{
    Use(kStartAnswersOne);
    int driver = 0;
    EXPECT_EQ(Say("Start", &driver), 1);
    EXPECT_EQ(Say("Setup", &driver), 0);
    // A null driver, and below a null word, still get 0.
    EXPECT_EQ(Say("SETUP", nullptr), 0);
    EXPECT_EQ(Say("start", &driver), 0) << "the words are case-sensitive";
    EXPECT_EQ(Say(nullptr, nullptr), 0);
}

TEST_F(TrelixTest, StartAnswersZeroWithoutTheSimulationKey)
{
    Use("");
    int driver = 0;
    EXPECT_EQ(Say("Start", &driver), 0);
}

TEST_F(TrelixTest, WritesEachWordToTheTraceLogWhenLoggingIsOn)
{
    Use(kLoggingOn);
    int driver = 0;
    Say("Setup", &driver);
    Say("Start", &driver);
    Say("SETUP", nullptr);
    const std::string log = Log();
    const auto setup = log.find("Setup");
    const auto start = log.find("Start");
    const auto release = log.find("SETUP");
    ASSERT_NE(setup, std::string::npos) << log;
    ASSERT_NE(start, std::string::npos) << log;
    ASSERT_NE(release, std::string::npos) << log;
    // The log entries must appear in the same order as the calls.
    EXPECT_LT(setup, start);
    EXPECT_LT(start, release);
    // rfind at position 0 only matches a CRLF at the very start of the log.
    EXPECT_EQ(log.rfind("\r\n", 0), 0u) << "each entry starts on a new line";
}

TEST_F(TrelixTest, WritesNoTraceLogWhenLoggingIsOff)
{
    Use("");
    Say("Setup", nullptr);
    // With no LogMode value in the registry, the log file is not created at all.
    EXPECT_FALSE(std::filesystem::exists(library_->Directory() / "LOGFILE.TXT"));
}

}  // namespace
