/*
 * Builds the localized messages telling why a sample file could not be opened or read, each as
 * "<path>: <reason>". Problem keeps the path, the reason and its two arguments and formats them
 * only when a language is asked for. SystemProblem instead fixes the system's error text once,
 * when the problem is built. HeaderFault turns a header error into its text, and the public
 * functions choose between the two kinds of message.
 */
#include "engine/SampleFileProblems.h"

#include "engine/state/Limits.h"
#include "platform/files.h"

namespace {

constexpr LocalText kNotRiff{"not a WAV file: it does not begin with RIFF", "не файл WAV: он не начинается с RIFF"};
constexpr LocalText kNotWave{"not a WAV file: RIFF is not followed by a WAVE format chunk",
                             "не файл WAV: за RIFF не следует блок формата WAVE"};
constexpr LocalText kBadFormatChunk{"the WAV format chunk is too short", "блок формата WAV слишком короткий"};
constexpr LocalText kNoDataChunk{"the WAV file has no data chunk", "в файле WAV нет блока данных"};
constexpr LocalText kNoChannels{"the WAV header gives no channels", "заголовок WAV не указывает каналов"};
constexpr LocalText kUnsupportedFormat{"only PCM samples of 8 or 16 bits can be read",
                                       "читаются только отсчёты PCM по 8 или 16 бит"};
// %1 the channels of the header, %2 the most the program shows.
constexpr LocalText kTooManyChannels{"the header gives %1 channels, at most %2 can be read",
                                     "заголовок указывает %1 каналов, читается не больше %2"};
constexpr LocalText kNoSamples{"the file holds no samples", "файл не содержит отсчётов"};
// %1 the samples, %2 the channels.
constexpr LocalText kFewerSamplesThanChannels{"it holds %1 samples, fewer than its %2 channels",
                                              "он содержит %1 отсчётов - меньше, чем его %2 каналов"};

// "<path>: <reason>", the reason's %1 and %2 filled with first and second.
LocalizedText Problem(const std::string& path, const LocalText& reason, const std::string& first = {},
                      const std::string& second = {})
{
    // The lambda holds copies of the path, the text and the arguments, so the result outlives the
    // caller's strings and can be shown again in another language.
    return [path, reason, first, second](int language) {
        return path + ": " + FormatText(reason, language, {first, second});
    };
}

LocalizedText SystemProblem(const std::string& path, int error)
{
    // FileErrorText runs once here, and every language later gets that same string.
    return [text = FileErrorText(path, error)](int) { return text; };
}

const LocalText* HeaderFault(SampleFileError error)
{
    switch (error) {
    case SampleFileError::NotRiff: return &kNotRiff;
    case SampleFileError::NotWave: return &kNotWave;
    case SampleFileError::BadFormatChunk: return &kBadFormatChunk;
    case SampleFileError::NoDataChunk: return &kNoDataChunk;
    case SampleFileError::NoChannels: return &kNoChannels;
    case SampleFileError::UnsupportedFormat: return &kUnsupportedFormat;
    // Any error with no header text gives null, which sends SampleFileOpenProblem to the system's
    // error instead.
    default: return nullptr;
    }
}

}  // namespace

LocalizedText SampleFileOpenProblem(const std::string& path, SampleFileError error, int systemError)
{
    const LocalText* fault = HeaderFault(error);
    // A header fault ignores systemError; any other error is told only by the system's reason.
    return fault ? Problem(path, *fault) : SystemProblem(path, systemError);
}

LocalizedText TooManyChannelsProblem(const std::string& path, int channels)
{
    // The second argument is the program's limit, MAX_CHANNELS, so the message gives both what the
    // file asks and what can be read.
    return Problem(path, kTooManyChannels, std::to_string(channels), std::to_string(MAX_CHANNELS));
}

LocalizedText SampleReadProblem(const std::string& path, int systemError)
{
    // A systemError of 0 means no system error came back, so the file is taken to hold no samples
    // at all.
    return systemError != 0 ? SystemProblem(path, systemError) : Problem(path, kNoSamples);
}

LocalizedText FewerSamplesThanChannelsProblem(const std::string& path, int samples, int channels)
{
    // For example, samples 1 and channels 2 give "<path>: it holds 1 samples, fewer than its 2
    // channels".
    return Problem(path, kFewerSamplesThanChannels, std::to_string(samples), std::to_string(channels));
}
