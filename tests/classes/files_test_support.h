#pragma once
// Helpers shared by the tests of the file classes: a fresh directory per test, whole-file
// reads and writes, a text table, and a global locale whose decimal point is a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <random>
#include <string>

#include "Classes/texttable.h"
#include "tests/support/comma_locale.h"

class TempDir {
public:
    TempDir()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("quorvi-files-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A fixture file of tests/data.
inline std::string TestData(const std::string& name)
{
    const char* root = std::getenv("QUORVI_TEST_DATA");
    return std::string(root ? root : "tests/data") + "/" + name;
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Installs a text table for the lifetime of the object.
class ScopedTexts {
public:
    explicit ScopedTexts(std::map<int, std::string> texts)
    {
        SetTextSource([texts = std::move(texts)](int n) -> std::optional<std::string> {
            auto it = texts.find(n);
            if (it == texts.end())
                return std::nullopt;
            return it->second;
        });
    }
    ~ScopedTexts() { SetTextSource(nullptr); }
};

// The C++ global locale with "," as decimal point, and the C locale of a comma country
// (comma_locale.h); both restored afterwards.
class CommaLocale {
public:
    CommaLocale() : previousCpp_(std::locale())
    {
        struct Comma : std::numpunct<char> {
            char do_decimal_point() const override { return ','; }
            char do_thousands_sep() const override { return ' '; }
            std::string do_grouping() const override { return "\3"; }
        };
        std::locale::global(std::locale(std::locale::classic(), new Comma));
    }
    ~CommaLocale() { std::locale::global(previousCpp_); }
    const ScopedCommaLocale& C() const { return c_; }

private:
    std::locale previousCpp_;
    ScopedCommaLocale c_;
};
