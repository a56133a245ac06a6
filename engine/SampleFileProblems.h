#pragma once
// Why a sample file could not be opened or read, as the open messages tell it: the file and the
// reason, "<path>: <reason>", the reason being the system's own or what is wrong with the file.
#include "Classes/readdata.h"
#include "engine/texts/LocalText.h"

#include <string>

// The reader's Open failed: the system's error when it could not be opened, else its header's fault.
LocalizedText SampleFileOpenProblem(const std::string& path, SampleFileError error, int systemError);
LocalizedText TooManyChannelsProblem(const std::string& path, int channels);
// No samples came: the system's error, or none when the file simply holds none.
LocalizedText SampleReadProblem(const std::string& path, int systemError);
LocalizedText FewerSamplesThanChannelsProblem(const std::string& path, int samples, int channels);
