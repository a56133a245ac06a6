// Reading a raw or WAV sample file: its samples read piece by piece, converted to the
// program's signed 16 bits and taken over as the block on view.
#include "engine/ReadDataFile.h"

#include "Classes/readdata.h"
#include "engine/BlockLimits.h"
#include "engine/ProgressHeld.h"
#include "engine/SampleFileProblems.h"
#include "engine/state/MainWindowState.h"

#include <algorithm>
#include <cerrno>

namespace {

// Samples read between two looks at the window; a read of more pieces than a few shows its
// progress and may be given up.
constexpr int kReadPiece = 1 << 20;
constexpr int kPiecesReadUnseen = 4;

enum class ReadOutcome { Read, Failed, Cancelled };

// Reads one sample of every page of memory a piece was read into. Where the system makes the
// program's first look at each page of new memory cost far more than any later one (measured
// here: the first pass over a block of 256 Mi samples just read took over a second, the second
// under a tenth of one), that cost is taken piece by piece under the read's progress and Cancel,
// instead of falling whole on the conversion, measurement or paint after the open-data window,
// which hold the window.
void LookAtEveryPage(const std::int16_t* piece, int count)
{
    constexpr int kSamplesPerPage = 4096 / sizeof(std::int16_t);
    const volatile std::int16_t* samples = piece;
    for (int i = 0; i < count; i += kSamplesPerPage)
        (void)samples[i];
    if (count > 0)
        (void)samples[count - 1];
}

// Reads up to `count` samples into `out` piece by piece, the program answering meanwhile;
// `done` tells how many came.
ReadOutcome ReadSamples(FileReadConversation& conversation, CReadData& reader, std::int16_t* out, int count, int& done)
{
    ProgressHeld<FileReadConversation> progress(conversation);
    const int pieces = (count + kReadPiece - 1) / kReadPiece;
    if (pieces > kPiecesReadUnseen)
        progress.Show(pieces);
    done = 0;
    while (done < count) {
        const int wanted = std::min(kReadPiece, count - done);
        const int got = reader.Read(out + done, wanted);
        LookAtEveryPage(out + done, got);
        done += std::max(got, 0);
        if (got < wanted)
            break;
        if (progress.Shown()) {
            conversation.StepProgress();
            if (conversation.Cancelled())
                return ReadOutcome::Cancelled;
        }
    }
    return done > 0 ? ReadOutcome::Read : ReadOutcome::Failed;
}

// The samples read become the main window's sample buffer, without a copy.
void TakeOverSamples(MBufferTemplate<short>& samples, MBufferTemplate<short>& read)
{
    const int count = read.GetSize();
    short* block = read.ItemPtr(0);
    read.Detach();
    samples.Free();
    samples.Attach(block, count);
}

}  // namespace

FileReadOutcome ReadSampleFile(const std::string& path, int kind, FileReadConversation& conversation,
                               MBufferTemplate<short>& samples, SampleFileFormat& format, LocalizedText& why)
{
    CReadData reader;
    if (kind == RawFile)
        reader.SetMode(CReadData::RawMode, 1);
    else if (kind == WavFile)
        reader.SetMode(CReadData::WavMode, 0);
    else
        return FileReadOutcome::Unsupported;
    if (!reader.Open(path)) {
        why = SampleFileOpenProblem(path, reader.LastError(), reader.SystemError());
        return FileReadOutcome::CannotOpen;
    }
    reader.GetFormat(&format.channels, &format.rate, &format.bits);
    if (format.channels < 1 || format.channels > MAX_CHANNELS) {
        why = TooManyChannelsProblem(path, format.channels);
        return FileReadOutcome::CannotOpen;
    }

    const std::uint64_t size = reader.GetSize();
    const std::uint64_t held = kind == WavFile && format.bits == 8 ? size : size / 2;
    const std::int64_t most = MostFileSamples();
    if (held > static_cast<std::uint64_t>(most) && !conversation.AgreeToReadTheFirstSamples(path, held, most))
        return FileReadOutcome::GivenUp;
    const int toRead = static_cast<int>(std::min<std::uint64_t>(held, static_cast<std::uint64_t>(most)));
    int n = 0;
    ReadOutcome outcome = ReadOutcome::Failed;
    const bool room = toRead > 0 && samples.Resize(toRead, false);
    if (room)
        outcome = ReadSamples(conversation, reader, samples.ItemPtr(0), toRead, n);
    if (outcome == ReadOutcome::Cancelled)
        return FileReadOutcome::GivenUp;
    if (outcome == ReadOutcome::Failed || !reader.Close()) {
        why = SampleReadProblem(path, toRead > 0 && !room ? ENOMEM : reader.SystemError());
        return FileReadOutcome::Failed;
    }
    // The buffer holds exactly the file's samples: whatever lay beyond them is not the file's.
    samples.Resize(n, true);
    return FileReadOutcome::Read;
}

// The same steps for every sample, and none at all for signed data left as it is: a block of
// hundreds of megabytes converts in a moment.
void ConvertSamples(short* samples, std::int64_t count, int shift, bool isSigned)
{
    const int left = std::clamp(shift, 0, 16);
    const int cleared = std::clamp(-shift, 0, 16);
    const std::uint32_t kept = cleared >= 16 ? 0u : 0xFFFFu << cleared;
    const std::uint32_t offset = isSigned ? 0u : 0x8000u;
    if (left == 0 && cleared == 0 && offset == 0)
        return;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint32_t value = static_cast<std::uint16_t>(samples[i]);
        samples[i] = static_cast<short>(static_cast<std::uint16_t>(((value << left) & kept) + offset));
    }
}

void TakeFileBlock(MainWindowState& state, MBufferTemplate<short>& samples, int channels, float rate, int bits)
{
    const int frames = samples.GetSize() / channels;
    TakeOverSamples(state.Samples, samples);
    state.View.Data = state.Samples.ItemPtr(0);
    state.DataValid = 1;
    state.SamplingRate = state.ActualRate = static_cast<float>(channels) * rate;
    state.RoundedRate = state.AppliedRate = static_cast<std::int64_t>(state.SamplingRate);
    state.PendingBlock = frames;
    state.BlockSize = state.AppliedBlockSize = state.View.Points = state.PendingBlock;
    state.View.Mode = 0;
    state.SelectedChannel = 0;
    state.View.Channels = state.BufferChannels = channels;
    // The axes keep the user's units; their scale becomes the file's, with no board gain.
    state.AdcBits = bits;
    state.AppliedGain = 0;
}
