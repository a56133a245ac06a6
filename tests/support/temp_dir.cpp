/*
 * Backs the scoped test helpers: TempDir makes a unique directory with mkdtemp and deletes it with
 * everything in it on destruction. ScopedEnvironmentVariable and ScopedWorkingDirectory remember
 * the earlier state in their constructor and restore it in their destructor. The two file helpers
 * read and write whole files in binary mode, so line endings pass through unchanged.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvi-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs its own writable, NUL-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot create a temporary directory");
    // The trailing '/' lets File() append a name directly.
    path_ = std::string(name.data()) + "/";
}

TempDir::~TempDir()
{
    std::error_code error;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::filesystem::remove_all(path_, error);
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* name, const char* value) : name_(name)
{
    // A variable set to an empty string counts as having a value and is restored as empty, not
    // unset.
    if (const char* old = std::getenv(name)) {
        hadValue_ = true;
        oldValue_ = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    if (hadValue_)
        setenv(name_.c_str(), oldValue_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& directory)
    : previous_(std::filesystem::current_path().string())
{
    std::filesystem::current_path(directory);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    std::error_code error;
    // The earlier directory may be gone by now; the error is then ignored rather than thrown from
    // a destructor.
    std::filesystem::current_path(previous_, error);
}

std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteTextFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}
