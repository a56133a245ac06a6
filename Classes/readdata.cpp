/*
 * Reads sample files into 16-bit buffers with positioned reads, keeping its own position and limit
 * instead of the descriptor's offset. Open accepts only regular files; in WAV mode it parses the
 * RIFF header at once, otherwise Read parses it on first use. ReadWavHeader sets position_ and
 * limit_ to the data chunk, and ReadBytes never crosses limit_, so later chunks are never returned
 * as samples. SetMode must come before Open for the header to be checked there. Close clears the
 * mode, so it must be set again for the next file.
 */
#include "Classes/readdata.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr std::uint32_t FormatChunkFixedSize = 16;
// The fixed part of the format chunk begins at byte 20: 12 bytes of RIFF header, then the chunk's
// 4-byte id and 4-byte size.
constexpr std::uint64_t FormatChunkStart = 20;
// In the extensible layout the sub-format GUID starts 24 bytes into the format data, and its first
// two bytes hold the format code.
constexpr std::uint64_t ExtensibleSubFormatOffset = FormatChunkStart + 24;

std::uint16_t U16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A chunk of odd size is followed by one pad byte.
std::uint64_t EvenUp(std::uint64_t position)
{
    // For example, a chunk ending at 37 is followed by the next one at 38; an even position stays
    // as it is.
    return position + (position & 1);
}

std::uint64_t FileSizeOf(int file)
{
    struct stat info { };
    // 0 also stands for no file or a failed fstat, so callers cannot tell an empty file from an
    // error.
    if (file < 0 || ::fstat(file, &info) != 0 || info.st_size < 0)
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}
}  // namespace

int CBaseData::AddRef()
{
    return ++refCount_;
}

int CBaseData::Release()
{
    // The count starts at 1, so a Release without a matching AddRef destroys the object.
    if (--refCount_ > 0)
        return refCount_;
    delete this;
    return 0;
}

CReadData::~CReadData()
{
    if (file_ >= 0)
        ::close(file_);
}

bool CReadData::Fail(SampleFileError error)
{
    error_ = error;
    return false;
}

bool CReadData::Open(const std::string& path)
{
    if (file_ >= 0)
        return false;
    error_ = SampleFileError::None;
    systemError_ = 0;
    // O_NONBLOCK keeps open from waiting on a FIFO; such non-regular files are refused just below.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        systemError_ = errno;
        return Fail(SampleFileError::NotOpened);
    }
    struct stat info { };
    const bool known = ::fstat(file, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        // This is fstat's errno when fstat failed, otherwise EISDIR for a directory and EINVAL for
        // any other non-regular file.
        systemError_ = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(file);
        return Fail(SampleFileError::NotOpened);
    }
    file_ = file;
    position_ = 0;
    // Raw files read to end of file: the limit stays unbounded unless a WAV header narrows it.
    limit_ = std::numeric_limits<std::uint64_t>::max();
    headerRead_ = false;
    // file_ is stored first because ReadWavHeader reads through it.
    if (modeSet_ && mode_ == WavMode)
        return ReadWavHeader();
    return true;
}

bool CReadData::Close()
{
    if (file_ < 0)
        return false;
    ::close(file_);
    file_ = -1;
    modeSet_ = false;
    headerRead_ = false;
    return true;
}

bool CReadData::IsOpen() const
{
    return file_ >= 0;
}

bool CReadData::SetMode(int mode, int channels)
{
    if (mode < RawMode || mode > NoReadMode) {
        modeSet_ = false;
        return false;
    }
    mode_ = mode;
    // Channels are taken only in raw mode; in WAV mode they come from the header.
    if (mode == RawMode)
        channels_ = channels;
    modeSet_ = true;
    return true;
}

bool CReadData::GetFormat(int* channels, float* rate, int* bits)
{
    if (!modeSet_)
        return false;
    if (mode_ == WavMode) {
        if (!headerRead_)
            return false;
        if (rate)
            *rate = rate_;
        if (bits)
            *bits = bitsPerSample_;
    }
    // In raw mode nothing is written, not even the channels passed to SetMode.
    if (mode_ != RawMode && channels)
        *channels = channels_;
    return true;
}

std::uint64_t CReadData::GetSize()
{
    return FileSizeOf(file_);
}

std::size_t CReadData::ReadAt(std::uint64_t offset, void* out, std::size_t bytes)
{
    auto* target = static_cast<char*>(out);
    std::size_t done = 0;
    while (done < bytes) {
        // pread leaves the descriptor's offset untouched. The loop continues over short reads,
        // retries EINTR, and stops at end of file or on an error after recording errno.
        ssize_t got = ::pread(file_, target + done, bytes - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            systemError_ = errno;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::size_t CReadData::ReadBytes(void* out, std::size_t bytes)
{
    if (position_ >= limit_)
        return 0;
    // For example, at position 100 with limit 150, a request for 64 bytes reads only 50.
    if (bytes > limit_ - position_)
        bytes = static_cast<std::size_t>(limit_ - position_);
    const std::size_t got = ReadAt(position_, out, bytes);
    position_ += got;
    return got;
}

bool CReadData::ReadWavHeader()
{
    headerRead_ = false;
    unsigned char riff[8];
    if (ReadAt(0, riff, sizeof riff) != sizeof riff || std::memcmp(riff, "RIFF", 4) != 0)
        return Fail(SampleFileError::NotRiff);
    // Bytes 8 to 35: "WAVEfmt ", the format chunk's size and its fixed part.
    unsigned char head[28];
    // The format chunk must follow "WAVE" directly; a file with another chunk first is refused as
    // NotWave.
    if (ReadAt(8, head, sizeof head) != sizeof head || std::memcmp(head, "WAVEfmt ", 8) != 0)
        return Fail(SampleFileError::NotWave);
    const std::uint32_t formatSize = U32(head + 8);
    if (formatSize < FormatChunkFixedSize)
        return Fail(SampleFileError::BadFormatChunk);
    const std::uint16_t formatTag = U16(head + 12);
    // Offsets in head are 8 less than in the file: format tag at 20, channels at 22, rate at 24,
    // block align at 32, bits at 34.
    const auto channels = static_cast<std::int16_t>(U16(head + 14));
    const std::uint32_t rate = U32(head + 16);
    const auto blockAlign = static_cast<std::int16_t>(U16(head + 24));
    const auto bits = static_cast<std::int16_t>(U16(head + 26));

    const std::uint64_t fileSize = FileSizeOf(file_);
    // Chunks are walked from the end of the format chunk. Each chunk header holds 8 bytes, an id
    // and then a little-endian size, and the next chunk starts after that size rounded up to even.
    std::uint64_t position = EvenUp(FormatChunkStart + formatSize);
    bool found = false;
    while (position < fileSize) {
        unsigned char chunk[8];
        if (ReadAt(position, chunk, sizeof chunk) != sizeof chunk)
            break;
        if (std::memcmp(chunk, "data", 4) == 0) {
            position_ = position + 8;
            // A data chunk that claims more than the file holds ends with the file.
            limit_ = std::min<std::uint64_t>(position_ + U32(chunk + 4), fileSize);
            found = true;
            break;
        }
        // position is 64-bit, so a size near 4 GiB cannot wrap it; the size only moves it past
        // fileSize and ends the loop.
        position = EvenUp(position + 8 + U32(chunk + 4));
    }
    if (!found)
        return Fail(SampleFileError::NoDataChunk);
    if (channels <= 0)
        return Fail(SampleFileError::NoChannels);

    bool pcm = formatTag == FormatPcm;
    // The sub-format is read only when the chunk is long enough to hold it; a shorter extensible
    // chunk counts as not PCM.
    if (formatTag == FormatExtensible && formatSize >= 40) {
        unsigned char subFormat[2];
        pcm = ReadAt(ExtensibleSubFormatOffset, subFormat, sizeof subFormat) == sizeof subFormat
            && U16(subFormat) == FormatPcm;
    }
    // Block align must equal the frame size exactly (for example, 2 channels of 16 bits need 4),
    // which makes bytesPerSample_ either 1 or 2.
    if (!pcm || (bits != 8 && bits != 16) || blockAlign != channels * (bits / 8))
        return Fail(SampleFileError::UnsupportedFormat);

    channels_ = channels;
    bytesPerSample_ = blockAlign / channels;
    rate_ = static_cast<float>(rate);
    bitsPerSample_ = bits;
    headerRead_ = true;
    return true;
}

int CReadData::Read(std::int16_t* buffer, int count)
{
    if (file_ < 0 || !modeSet_ || !buffer || count <= 0)
        return 0;
    const auto samples = static_cast<std::size_t>(count);
    switch (mode_) {
    // Raw bytes are copied as they are, and a trailing odd byte is read but not counted as a
    // sample.
    case RawMode: return static_cast<int>(ReadBytes(buffer, samples * 2) / 2);
    case WavMode:
        if (!headerRead_ && !ReadWavHeader())
            return 0;
        if (bytesPerSample_ == 2)
            return static_cast<int>(ReadBytes(buffer, samples * 2) / 2);
        if (bytesPerSample_ == 1) {
            auto* bytes = reinterpret_cast<unsigned char*>(buffer);
            const std::size_t got = ReadBytes(bytes, samples);
            // Widened from the last byte down, so that no byte is overwritten before it is read.
            for (std::size_t i = got; i-- > 0;)
                buffer[i] = static_cast<std::int16_t>((bytes[i] - 128) * 256);
            return static_cast<int>(got);
        }
        return 0;
    default: return 0;
    }
}
