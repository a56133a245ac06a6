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
// when one is installed; both restored afterwards.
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
        const char* previous = std::setlocale(LC_ALL, nullptr);
        previousC_ = previous ? previous : "C";
        for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_ALL, name)) {
                cLocaleHasComma_ = true;
                break;
            }
    }
    ~CommaLocale()
    {
        std::locale::global(previousCpp_);
        std::setlocale(LC_ALL, previousC_.c_str());
    }
    bool CLocaleHasComma() const { return cLocaleHasComma_; }

private:
    std::locale previousCpp_;
    std::string previousC_;
    bool cLocaleHasComma_ = false;
};
