#pragma once
// Reader of sample files into 16-bit buffers: raw files of 16-bit little-endian samples
// and WAV files with 16-bit or 8-bit PCM data.
#include <cstdint>
#include <string>

// A minimal reference-counted object: a new one holds one reference, its creator's;
// Release of the last reference destroys an object made with new.
class CBaseData {
public:
    virtual int AddRef();
    virtual int Release();
    virtual ~CBaseData() = default;

protected:
    CBaseData() = default;

private:
    std::int32_t refCount_ = 1;
};

// Why the last Open or header check failed.
enum class SampleFileError {
    None,
    NotOpened,          // the file does not exist, is not a regular file or may not be read
    NotRiff,            // it does not start with "RIFF"
    NotWave,            // the next eight bytes are not "WAVEfmt "
    BadFormatChunk,     // the format chunk is shorter than its fixed part
    NoDataChunk,        // no "data" chunk before the end of the file
    NoChannels,         // the header gives no channels
    UnsupportedFormat,  // not PCM with 8 or 16 bits per sample
};

class CReadData : public CBaseData {
public:
    enum Mode { RawMode = 0, WavMode = 1, NoReadMode = 2 };

    CReadData() = default;
    ~CReadData() override;
    CReadData(const CReadData&) = delete;
    CReadData& operator=(const CReadData&) = delete;

    // False when a file is already open. In WAV mode the header is checked at once and
    // that is the result (the file stays open on a bad header until Close).
    virtual bool Open(const std::string& path);
    virtual bool Close();
    virtual bool IsOpen() const;
    // Mode 0 raw (channels given here), 1 WAV, 2 reads nothing; others clear the mode.
    virtual bool SetMode(int mode, int channels);
    // WAV: channels, rate and bits of the header; raw: nothing is written. False without a
    // mode, or in WAV mode before a good header.
    virtual bool GetFormat(int* channels, float* rate, int* bits);
    // Samples read into buffer (at most count); a WAV file gives only its data chunk.
    virtual int Read(std::int16_t* buffer, int count);
    // Bytes of the open file, 0 when none is open.
    virtual std::uint64_t GetSize();

    SampleFileError LastError() const { return error_; }
    // The system's error of the last Open that failed to open the file or of the last read
    // that failed (EISDIR or EINVAL for a file that is not a regular one); 0 when there was none.
    int SystemError() const { return systemError_; }
    int BytesPerSample() const { return bytesPerSample_; }

private:
    bool ReadWavHeader();
    bool Fail(SampleFileError error);
    // Reads up to bytes from the current position, not beyond limit; advances the position.
    std::size_t ReadBytes(void* out, std::size_t bytes);
    std::size_t ReadAt(std::uint64_t offset, void* out, std::size_t bytes);

    int file_ = -1;
    bool modeSet_ = false;
    bool headerRead_ = false;
    std::int32_t mode_ = RawMode;
    std::int32_t bytesPerSample_ = 0;
    std::int32_t channels_ = 0;
    std::int32_t bitsPerSample_ = 0;
    float rate_ = 0;
    std::uint64_t position_ = 0;
    std::uint64_t limit_ = 0;  // end of the readable samples: the data chunk's end, or the file's
    SampleFileError error_ = SampleFileError::None;
    int systemError_ = 0;
};
