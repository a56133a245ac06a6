#pragma once
// The recordings under tests/data/recording/<case>/, one text file per artefact, compared
// byte for byte. With QUORVI_RECORD=1 in the environment the test writes them instead.
#include <string>
#include <vector>

struct Artefact {
    std::string name;  // its file in the case's folder
    std::string text;
};

// True when the recordings are to be written rather than compared.
bool RewritingRecordings();

// The source tree's folder of one case's recordings, or of all of them with no name.
std::string RecordingFolder(const std::string& caseName = {});

// The names of the case folders on disk.
std::vector<std::string> RecordedCaseNames();

// Writes the case's artefacts as its recording, dropping what an earlier one held.
void WriteRecording(const std::string& caseName, const std::vector<Artefact>& artefacts);

// Empty when the artefact matches its recording; otherwise the case, the artefact and the
// first line that differs.
std::string DifferenceFromRecording(const std::string& caseName, const Artefact& artefact);

// ----- What a run leaves, made comparable from run to run -----

// Every mention of the test's temporary directory (with its trailing '/') as "<dir>/".
std::string WithoutDirectory(std::string text, const std::string& directory);

// The board's call journal with each pointer of a parameter record that is set shown as
// "PPPPPPPPPPPPPPPP" (addresses change from run to run; the journal adds what the gains
// pointer points to), and each "Post message" line right after the "Start" line of the block
// it announces: the board's thread writes it when it gets to it.
std::string ComparableBoardJournal(const std::string& journal);

// A configuration or description file: its code page 1251 read as UTF-8 text, and the
// clock's start time in a description ("hh:mm:ss  dd/mm/yyyy") shown as those letters.
std::string ReadableSettingsFile(const std::string& bytes);

// The files in the folder, by name: each under a "== name (bytes)" line; descriptions (.txt)
// as ReadableSettingsFile gives them, data files (.dat, 16-bit samples) as their first samples
// and a digest. "(none)" for a folder without files.
std::string FolderListing(const std::string& folder);
