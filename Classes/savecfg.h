#pragma once
// Writer of configuration files: one entry a line, key, value and comment in fixed
// columns, CP1251 with CR LF on disk. Keys are addressed by their number n (see
// texttable.h). Every writing operation returns false when it wrote nothing.
// The entries go to a file beside the target that replaces it only when it is complete
// (platform/pending_file.h): a full disk, a kill or a failed write never cuts the old file.
#include "platform/pending_file.h"

#include <cstdint>
#include <string>

class SaveConfigFile {
public:
    // When the file cannot be written (Error() tells why) every write returns false.
    // A writer dropped without Close (an exception half-way) leaves the old file as it was.
    explicit SaveConfigFile(const std::string& path);
    SaveConfigFile(const SaveConfigFile&) = delete;
    SaveConfigFile& operator=(const SaveConfigFile&) = delete;

    bool IsOpen() const { return file_.IsOpen(); }
    // Puts the written file in place of the old one; false when it could not be opened or a
    // write, the sync or the rename failed: the old file is then untouched.
    bool Close();
    // The errno of the first failure, 0 when there was none.
    int Error() const { return file_.Error(); }

    // The text verbatim; its line ends become CR LF, none is added.
    bool WriteText(int textNumber);
    bool WriteInt(int n, int value, bool hex);
    bool WriteFloat(int n, float value);
    bool WritePair(int n, int a, int b);
    bool WriteRect(int n, int a, int b, int c, int d);
    bool WriteString(int n, const std::string& text, bool quoted);
    bool WriteEntry(int n, const std::string& valueText, bool padKey);
    // Eight values a line; the lines after the first continue under the first value.
    bool WriteHexArray(int n, const std::uint32_t* values, int count);
    bool WriteFloatArray(int n, const float* values, int count);
    bool WriteIntArray(int n, const int* values, int count);

    // Blanks appended up to width characters; a longer text stays as it is.
    static std::string PadTo(std::string text, int width);

private:
    bool WriteArrayLine(int n, const std::string& values);
    bool Put(const std::string& cp1251);

    PendingFile file_;
};
