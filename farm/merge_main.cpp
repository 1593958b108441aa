// kaleid-merge: puts the line bands of a picture back into one native picture, or tells
// what one band holds.
//   kaleid-merge [-l first end] picture.kld band.kld[@line]...
//                                  (@line: the lines of that band are taken from line on)
//   kaleid-merge -t band.kld     prints "width height first end lines"; exit 0 when complete
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "farm/band_merge.h"

using namespace farm;

namespace {

constexpr int kExitMerged = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUnreadable = 2;
constexpr int kExitUsage = 3;

int usage() {
  std::fprintf(stderr,
               "Usage : kaleid-merge [-l première fin] image.kld bande.kld[@ligne]...\n"
               "        kaleid-merge -t bande.kld\n");
  return kExitUsage;
}

bool readNumber(const char* text, int& value) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < 0 || number > INT_MAX) return false;
  value = int(number);
  return true;
}

int tellBand(const char* name) {
  const BandState state = readBandState(name);
  if (!state.readable) {
    std::fprintf(stderr, "%s : bande illisible\n", name);
    return kExitUnreadable;
  }
  std::printf("%d %d %d %d %d\n", state.header.width, state.header.height, state.header.firstLine,
              state.header.endLine, state.wholeLines);
  return state.complete() ? kExitMerged : kExitRefused;
}

}  // namespace

int main(int argc, char** argv) {
  int argument = 1;
  if (argc == 3 && std::strcmp(argv[1], "-t") == 0) return tellBand(argv[2]);
  bool rangeGiven = false;
  int firstLine = 0, endLine = 0;
  if (argument < argc && std::strcmp(argv[argument], "-l") == 0) {
    if (argument + 2 >= argc || !readNumber(argv[argument + 1], firstLine) ||
        !readNumber(argv[argument + 2], endLine) || endLine < firstLine)
      return usage();
    rangeGiven = true;
    argument += 3;
  }
  if (argc - argument < 2) return usage();
  const std::string output = argv[argument++];
  std::vector<BandFile> bands;
  for (; argument < argc; ++argument) {
    BandFile band{argv[argument], -1};
    const std::size_t at = band.name.rfind('@');
    if (at != std::string::npos) {
      if (!readNumber(band.name.c_str() + at + 1, band.takenFrom)) return usage();
      band.name.resize(at);
    }
    bands.push_back(band);
  }
  if (!rangeGiven) {
    // The range of the bands themselves: from the lowest first line to the highest end.
    firstLine = INT_MAX;
    for (const BandFile& band : bands) {
      const BandState state = readBandState(band.name);
      if (!state.readable) continue;
      firstLine = std::min(firstLine, std::max(state.header.firstLine, band.takenFrom));
      endLine = std::max(endLine, state.header.endLine);
    }
    if (firstLine == INT_MAX) firstLine = 0;
  }
  const MergeResult result = mergeBands(bands, firstLine, endLine, output);
  if (result.status != MergeStatus::merged) {
    std::fprintf(stderr, "%s\n%s non écrite.\n", describeMerge(result, bands).c_str(), output.c_str());
    return kExitRefused;
  }
  return kExitMerged;
}
