#pragma once
// Reader of configuration files. A ConfigFile holds one file, normalised so that keys
// are found case-insensitively and comments, punctuation and continuation lines are
// gone; LoadConfigFile asks a user file first and a base file second. Files are CP1251
// on disk; texts handed out are UTF-8.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quorvi/WinTypes.h"

class ConfigFile {
public:
    // Files above this size count as absent.
    static constexpr std::uint64_t MaxFileSize = 131072;

    explicit ConfigFile(const std::string& path);

    bool HasText() const { return !text_.empty(); }
    int Size() const { return size_; }
    // The line (counted from 0) where the last key was found.
    int LineIndex() const { return lineIndex_; }

    bool FindKey(const char* key, int* lineEnd, int* valueStart);
    // Reads the token at *position (up to lineEnd) and moves *position past it, also
    // when the token is not a number. Only the outputs given are written, on success.
    bool ParseNumber(int lineEnd, int* position, int* intOut, double* doubleOut, float* floatOut) const;
    // 1 found, 0 not found (the default, when given, is copied), -1 no text.
    int GetString(const char* key, char* out, int max, const char* defaultText);
    // 1 a number was read; 0 otherwise (out := default when default is not 0); -1 no text.
    int GetInt(const char* key, int* out, int defaultValue);
    int GetFloat(const char* key, float* out, float defaultValue);
    // The count of numbers read (up to max), 0 when the key is missing, -1 no text.
    int GetIntArray(const char* key, int* out, int max);
    int GetFloatArray(const char* key, float* out, int max);

private:
    enum class Quote : std::uint8_t { None, Opening, Inside, Closing };

    void Normalise(const std::string& raw);
    bool MatchAt(const std::string& key, int position, int* matchEnd) const;

    std::string text_;           // normalised bytes plus a terminating zero; empty: no text
    std::vector<Quote> quotes_;  // where each byte stands relative to double quotes
    int size_ = 0;
    int lineIndex_ = 0;
};

class LoadConfigFile {
public:
    // The user file's name is read from the base file under the key whose name is text
    // userKeyText; noDefault: without such a name there is no user file at all.
    LoadConfigFile(const std::string& basePath, int userKeyText, bool noDefault);

    // Copies the user file name (at most 255 bytes and a zero): out holds 256 bytes.
    void GetUserFileName(char* out) const;

    bool ReadInt(int textNumber, int* out, int min, int max);
    bool ReadBool(int textNumber, bool* out);
    bool ReadFloat(int textNumber, float* out);
    bool ReadString(int textNumber, char* out, int max);
    bool ReadPair(int textNumber, int* a, int* b);
    bool ReadRect(int textNumber, int* a, int* b, int* c, int* d);
    bool ReadIntArray(int textNumber, int* out, int max);
    // The count of values read; -1 when the key's text does not exist or neither file exists.
    int ReadFloatArray(int textNumber, float* out, int max);
    int ReadIntArrayCount(int textNumber, int* out, int max);

private:
    // The files to ask, user file first.
    std::vector<ConfigFile*> Levels() const;
    bool ReadNumbers(int textNumber, int needed, int* values);

    std::unique_ptr<ConfigFile> base_;
    std::unique_ptr<ConfigFile> user_;
    std::string userFileName_;
};

// The directory of the module's file (of the program for a null module), ending in '/'.
// False when the file name is not available or does not fit into size characters.
bool GetProgramDir(char* out, int size, HMODULE module);
// True when the path names a directory as well as a file.
bool HasDirectory(const char* path);
