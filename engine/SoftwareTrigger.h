#pragma once
// Search for a trigger edge in one column of an interleaved block of 16-bit samples.
// No Qt: the main window's trigger step calls it with its members.
#include <cstddef>

struct SyncSearch {
    const short* samples = nullptr;
    std::size_t sampleCount = 0;  // values in samples, all columns
    int columns = 0;              // channels interleaved per frame
    int column = 0;               // the column scanned
    int prehistory = 0;           // frames kept before the edge
    int level = 0;                // code the edge crosses
    bool rising = true;
    int smoothing = 8;   // following frames averaged to confirm a candidate
    int scanFrames = 0;  // bounds the scan to scanFrames - 32 frames (at least one)
};

// The number of frames from the start of the block to the first frame to show (the
// edge lies prehistory frames later), or -1 when no confirmed edge lies in the scanned
// range. Never reads outside samples[0, sampleCount).
int FindSyncFrame(const SyncSearch& search);
