#pragma once
// Reading a raw or WAV sample file in place of a block from the board: the file's samples are
// shown and measured as if they had been acquired, with the board released.
#include "Classes/mbuffer.h"
#include "engine/texts/LocalText.h"

#include <cstdint>
#include <string>

struct MainWindowState;

// The kinds of sample file, as the open dialog's filter index counts them.
enum FileKind { RawFile = 1, WavFile = 2 };

// What the window does while a file is read: asks whether a file too large may be read in part,
// and shows the progress of a long read, which the user may give up.
class FileReadConversation {
public:
    virtual ~FileReadConversation() = default;
    // `path` holds `held` samples, more than the `most` the program holds: true when the user
    // agrees to read only the first `most`.
    virtual bool AgreeToReadTheFirstSamples(const std::string& path, std::uint64_t held, std::int64_t most) = 0;
    virtual void ShowProgress(int pieces) = 0;
    virtual void StepProgress() = 0;
    virtual bool Cancelled() = 0;
    virtual void EndProgress() = 0;
};

enum class FileReadOutcome {
    Read,
    GivenUp,      // the user declined or cancelled: nothing was read
    Unsupported,  // not a kind this program reads
    CannotOpen,   // the file does not open, or its header is wrong
    Failed,       // no samples could be read
};

// What the file's header says; a raw file says nothing and keeps what is given.
struct SampleFileFormat {
    int channels = 1;
    float rate = 1000.0f;
    int bits = 16;
};

// Reads the file of `kind` into `samples`, which then hold exactly the file's samples (at most
// MostFileSamples()). A file that cannot be opened or read leaves in `why` the file and the reason.
FileReadOutcome ReadSampleFile(const std::string& path, int kind, FileReadConversation& conversation,
                               MBufferTemplate<short>& samples, SampleFileFormat& format, LocalizedText& why);

// Shift left by a positive shift, clear the lowest bits for a negative one; unsigned data
// with its zero at 0x8000 becomes signed. 16-bit wrap throughout.
void ConvertSamples(short* samples, std::int64_t count, int shift, bool isSigned);

// The file's samples become the block on view, without a copy: `channels` channels of `rate`
// samples per second each, `bits` bits wide, with no board gain.
void TakeFileBlock(MainWindowState& state, MBufferTemplate<short>& samples, int channels, float rate, int bits);
