#pragma once
// The build's registry file, less the components a test leaves out, written as the test's
// own registry; the second-copy guard's names live in the test's own runtime directory and
// the start configuration in the test's directory, never auto.cfg beside the test program.
#include "tests/support/test_registry.h"
#include "ui/MainWindowForm.h"

#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>

inline std::string BuildRegistryWithout(std::initializer_list<const char*> leftOut)
{
    const std::string built = ReadTextFile(std::string(std::getenv("QUORVI_BUILD_DIR")) + "/bin/registry.reg");
    std::istringstream lines(built);
    std::string kept;
    bool keep = true;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '[') {
            keep = true;
            for (const char* name : leftOut)
                if (line.find(name) != std::string::npos)
                    keep = false;
        }
        if (keep)
            kept += line + "\n";
    }
    return kept;
}

class StartupRegistry {
public:
    explicit StartupRegistry(std::initializer_list<const char*> leftOut = {})
        : registry_(BuildRegistryWithout(leftOut)), runtime_("XDG_RUNTIME_DIR", registry_.Directory().Path().c_str())
    {
        StartConfigPath = registry_.Directory().File("start.cfg");
    }
    ~StartupRegistry() { StartConfigPath.clear(); }

    // A value line under the simulation key of a board preset ("A" .. "E").
    void AddBoardSwitch(const std::string& preset, const std::string& valueLine) const
    {
        registry_.Write(registry_.Read() + "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Simulation\\" + preset
                        + "]\n" + valueLine + "\n");
    }
    // A key below SOFTWARE\Brenmark LTD with one value line.
    void AddKey(const std::string& key, const std::string& valueLine) const
    {
        registry_.Write(registry_.Read() + "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\" + key + "]\n" + valueLine
                        + "\n");
    }
    // The program's trace log on: LOGFILE.TXT in its current directory.
    void TurnTraceLogOn() const
    {
        registry_.Write(registry_.Read()
                        + "\n[HKEY_CURRENT_USER\\software\\vantorel\\quorvi]\n\"LogMode\"=dword:00000001\n");
    }
    const TempDir& Directory() const { return registry_.Directory(); }
    std::string FilePath() const { return registry_.FilePath(); }

private:
    TestRegistry registry_;
    ScopedEnvironmentVariable runtime_;
};
