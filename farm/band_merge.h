#pragma once
// The bands of a picture cut by lines: each band is an ordinary native picture whose header
// holds the band's line range. The merge puts them back into one picture of the whole range.
#include <string>
#include <vector>

#include "renderer/imagefiles/native_picture.h"

namespace farm {
using namespace renderer;

// What one band file holds.
struct BandState {
  NativeHeader header;
  int wholeLines = 0;  // complete lines after the header
  bool readable = false;
  // The band holds exactly the lines of its header's range.
  bool complete() const {
    return readable && header.bitsPerPixel == 24 && header.firstLine + wholeLines == header.endLine;
  }
};

// Reads the header and counts the complete lines (a line cut short at the end is not counted).
BandState readBandState(const std::string& fileName);

// One band to merge: its file, and the first line taken from it. A band may start earlier
// than the lines taken from it when its first lines depend on the lines above (the rapide
// loop draws a band's first line from the six lines before it); those lines are skipped.
struct BandFile {
  std::string name;
  int takenFrom = -1;  // -1: from the first line of its header
};

enum class MergeStatus {
  merged,         // the picture is on the disk under its own name
  unreadable,     // a band cannot be read (band: its index)
  otherSize,      // a band's width or height differs from the first band's (band: its index)
  incomplete,     // a band holds fewer or more lines than its range (band; lines missing)
  gap,            // no band holds lines first .. last
  overlap,        // two bands both hold lines first .. last (band: the later one)
  outsideRange,   // a band holds lines first .. last outside the merged range (band)
  writeFailed,    // the merged picture could not be created
};

struct MergeResult {
  MergeStatus status = MergeStatus::merged;
  int band = -1;        // index in the list given, for the statuses about one band
  int firstLine = 0;    // the lines concerned, inclusive
  int lastLine = 0;
};

// Checks that the bands are complete, share one width and height, and that the lines taken
// from them cover [firstLine, endLine) once, then writes them as one picture: first under output + ".part",
// renamed to output once complete. Nothing is written unless every check passes.
MergeResult mergeBands(const std::vector<BandFile>& bands, int firstLine, int endLine,
                       const std::string& output);

// The merge's message for a result, in the user's words (empty for merged).
std::string describeMerge(const MergeResult& result, const std::vector<BandFile>& bands);

}  // namespace farm
