#pragma once
// The description file beside a raw sample file: "key = value" lines with comment lines,
// case-sensitive keys at the start of a line, C-style numbers, comma-separated arrays.
// CP1251 with CR LF on disk; keys, values and comments in the program are UTF-8.
// The entries go to a file beside the target that replaces it only when it is complete
// (platform/pending_file.h): a full disk or a failed write never leaves a cut or empty description.
#include "platform/pending_file.h"

#include <cstdint>
#include <string>

class KvConfigWork_Class {
public:
    static constexpr std::uint64_t MaxFileSize = 20971520;
    static constexpr int DefaultValuesPerLine = 4;

    KvConfigWork_Class() = default;
    ~KvConfigWork_Class();
    KvConfigWork_Class(const KvConfigWork_Class&) = delete;
    KvConfigWork_Class& operator=(const KvConfigWork_Class&) = delete;

    // Binds the object to the path (kept also when false is returned, so that a
    // description not written yet can be created) and reads the file; false, with errno
    // telling why, when it cannot be read.
    bool Load(const std::string& path);
    // With create, starts writing the named file anew (the old one stays until the new one is
    // whole). Without, puts what was written in place of the old file; false when the file could
    // not be opened or a write, the sync or the rename failed: the old file is then untouched.
    // An object dropped before that leaves the old file as it was.
    bool OpenForWrite(bool create);
    // The errno of the first failure of the file being written, 0 when there was none.
    int WriteError() const { return file_.Error(); }

    // Writers return false and write nothing without an open file, and false once a write to
    // the file failed. A null or empty comment writes no comment line.
    bool WriteComment(const char* text);
    bool WriteLine(const char* text);
    bool WriteString(const char* key, const char* value, const char* comment);
    bool WriteInt(const char* key, int value, const char* comment, bool hex);
    bool WriteFloat(const char* key, float value, const char* comment);
    bool WriteIntArray(const char* key, const int* values, int count, const char* comment, bool hex);
    bool WriteDoubleArray(const char* key, const double* values, int count, const char* comment);

    // Offset of the line that starts with the key, -1 when none.
    int FindKey(const char* key) const;
    // True when the file read holds nothing but blanks and line ends.
    bool IsBlank() const;
    // Everything after "=" up to the line end, leading blank included.
    bool GetValueText(const char* key, std::string* out) const;
    static bool ParseInt(const char* text, int* out, bool hex, bool isSigned);
    // out := default first; then the value when it reads as a number.
    bool GetInt(const char* key, int* out, int defaultValue, bool hex) const;
    bool GetFloat(const char* key, float* out, float defaultValue) const;
    // count: the capacity on entry, the number of values stored on return.
    bool GetIntArray(const char* key, int* out, int* count, bool hex) const;
    bool GetDoubleArray(const char* key, double* out, int* count) const;

    int ValuesPerLine() const { return valuesPerLine_; }

private:
    void Clear();
    void Normalise(const std::string& raw);
    bool Put(const std::string& utf8);
    std::string EntryStart(const char* key, const char* comment) const;
    template <typename Format> bool WriteArray(const char* key, int count, const char* comment, Format format);
    template <typename T, typename Scan> bool GetArray(const char* key, T* out, int* count, Scan scan) const;

    std::string fileName_;
    PendingFile file_;
    std::string text_;
    int valuesPerLine_ = DefaultValuesPerLine;
};
