/*
 * Checks a set of band files and joins them into one native picture. A first pass reads each file
 * to its end and notes the lines it offers; a second walks those ranges in line order and looks
 * for gaps, strays and overlaps. Only then are the bands opened again and their lines copied to a
 * temporary file, which is renamed at the end. The first problem found ends the merge, and
 * describeMerge turns its result into a message.
 */
#include "farm/band_merge.h"

#include <algorithm>
#include <cstdio>

#include "renderer/runtime/run_state.h"

namespace farm {
using namespace renderer;

namespace {

// Lines of one band, in picture rows: [first, end) is what its header asks for.
struct BandLines {
  // Place in the caller's list, kept because the ranges are sorted later while names and results
  // go by the original order.
  int index;
  int first;
  int end;
};

// Shows that the name can be created before the picture is opened on it, and empties a file left
// there earlier.
bool createEmpty(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (!file) return false;
  return std::fclose(file) == 0;
}

// Copies every line of the band into the open picture through the native line coder, so the
// merged file is exactly what one run over the whole range writes.
void copyLines(const std::string& band, int takenFrom, NativePicture& picture) {
  NativeReader reader;
  if (!openNativeReader(reader, band.c_str())) return;
  const int width = reader.header.width;
  std::vector<std::uint8_t> rgb(std::size_t(3) * std::size_t(width));
  // The writer takes four bytes per pixel, the reader gives three; the fourth byte stays 0.
  std::vector<std::uint8_t> pixels(std::size_t(4) * std::size_t(width));
  for (int line = reader.header.firstLine; line < reader.header.endLine; ++line) {
    // Read even when the line is then skipped, because the reader moves on only by decoding.
    readNativeLine(reader, rgb.data());
    if (line < takenFrom) continue;
    for (int x = 0; x < width; ++x) {
      pixels[4 * std::size_t(x)] = rgb[3 * std::size_t(x)];
      pixels[4 * std::size_t(x) + 1] = rgb[3 * std::size_t(x) + 1];
      pixels[4 * std::size_t(x) + 2] = rgb[3 * std::size_t(x) + 2];
    }
    writeNativeLine(picture, pixels.data());
  }
  closeNativeReader(reader);
}

}  // namespace

// Counts by decoding up to the first line that cannot be read whole, so the cost grows with the
// file. A file that cannot be opened gives the default state, with readable false.
BandState readBandState(const std::string& fileName) {
  BandState state;
  NativeReader reader;
  if (!openNativeReader(reader, fileName.c_str())) return state;
  state.readable = true;
  state.header = reader.header;
  // The lower bound of 1 keeps a negative width from turning into a huge unsigned size.
  std::vector<std::uint8_t> rgb(std::size_t(3) * std::size_t(std::max(reader.header.width, 1)));
  if (reader.header.width > 0) {
    while (readNativeLine(reader, rgb.data())) ++state.wholeLines;
  }
  closeNativeReader(reader);
  return state;
}

MergeResult mergeBands(const std::vector<BandFile>& bands, int firstLine, int endLine,
                       const std::string& output) {
  MergeResult result;
  std::vector<BandState> states;
  std::vector<BandLines> lines;
  for (std::size_t index = 0; index < bands.size(); ++index) {
    const BandState state = readBandState(bands[index].name);
    // Set before the checks, so each return in this loop names the band at fault.
    result.band = int(index);
    if (!state.readable || state.header.bitsPerPixel != 24) {
      result.status = MergeStatus::unreadable;
      return result;
    }
    if (!states.empty() && (state.header.width != states[0].header.width ||
                            state.header.height != states[0].header.height)) {
      result.status = MergeStatus::otherSize;
      return result;
    }
    if (!state.complete()) {
      result.status = MergeStatus::incomplete;
      result.firstLine = state.header.firstLine + state.wholeLines;
      result.lastLine = state.header.endLine - 1;
      return result;
    }
    states.push_back(state);
    const int takenFrom = bands[index].takenFrom;
    // A start equal to endLine is allowed and leaves the band empty; a negative one means the
    // header's own first line.
    if (takenFrom > state.header.endLine || (takenFrom >= 0 && takenFrom < state.header.firstLine)) {
      result.status = MergeStatus::outsideRange;
      result.firstLine = takenFrom;
      result.lastLine = takenFrom;
      return result;
    }
    lines.push_back({int(index), std::max(state.header.firstLine, takenFrom), state.header.endLine});
  }
  // What follows concerns the whole cover; the checks about a single band set the index again.
  result.band = -1;
  // Empty bands hold nothing and take no part in the cover.
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const BandLines& band) { return band.first >= band.end; }),
              lines.end());
  // In this order one running line number is enough to find gaps and overlaps.
  std::sort(lines.begin(), lines.end(), [](const BandLines& a, const BandLines& b) { return a.first < b.first; });
  // Lines from firstLine up to, not including, next are covered exactly once at each turn of the
  // loop.
  int next = firstLine;
  for (const BandLines& band : lines) {
    if (band.first > next) {
      result.status = MergeStatus::gap;
      result.firstLine = next;
      result.lastLine = band.first - 1;
      return result;
    }
    // Comes before the overlap test, since a band starting above firstLine also starts before next
    // and would be reported as an overlap.
    if (band.first < firstLine || band.end > endLine) {
      result.status = MergeStatus::outsideRange;
      result.band = band.index;
      result.firstLine = band.first;
      result.lastLine = band.end - 1;
      return result;
    }
    if (band.first < next) {
      result.status = MergeStatus::overlap;
      result.band = band.index;
      result.firstLine = band.first;
      // The smaller end counts, as a band may lie wholly inside the one before: after 0 to 10, a
      // band of 3 and 4 overlaps in 3 to 4 only.
      result.lastLine = std::min(band.end, next) - 1;
      return result;
    }
    next = band.end;
  }
  // The empty test also protects states[0] below: with no bands and an empty range, next would
  // already equal endLine.
  if (next < endLine || lines.empty()) {
    result.status = MergeStatus::gap;
    result.firstLine = next;
    result.lastLine = endLine - 1;
    return result;
  }

  // The picture is written under a temporary name and takes its own only once whole, so a
  // reader never finds half a picture under the real name.
  const std::string partial = output + ".part";
  // A length equal to the buffer size is refused too, which leaves room for the ending zero.
  if (partial.size() >= std::size_t(kNameBufferSize) || !createEmpty(partial)) {
    result.status = MergeStatus::writeFailed;
    return result;
  }
  // This belongs to the shared run state and stays 0 after the merge.
  currentRun().options.resumeRender = 0;
  int pictureFirst = firstLine;
  NativePicture* picture = openNativePicture(partial.c_str(), states[0].header.width, states[0].header.height,
                                             pictureFirst, endLine, nullptr);
  // The checks above make these ranges follow one another without a break, so the lines arrive in
  // picture order.
  for (const BandLines& band : lines) copyLines(bands[std::size_t(band.index)].name, band.first, *picture);
  closeNativePicture(*picture);
  if (std::rename(partial.c_str(), output.c_str()) != 0) {
    std::remove(partial.c_str());
    result.status = MergeStatus::writeFailed;
  }
  return result;
}

// Needs the same list that mergeBands was given, because the result holds only an index into it.
std::string describeMerge(const MergeResult& result, const std::vector<BandFile>& bands) {
  char text[512];
  // With no band concerned, the index is -1 and the name stays empty.
  const char* band = result.band >= 0 && std::size_t(result.band) < bands.size() ? bands[std::size_t(result.band)].name.c_str() : "";
  switch (result.status) {
    case MergeStatus::merged: return "";
    case MergeStatus::unreadable: std::snprintf(text, sizeof text, "Bande illisible : %s", band); break;
    case MergeStatus::otherSize: std::snprintf(text, sizeof text, "Bande d'une autre taille d'image : %s", band); break;
    case MergeStatus::incomplete:
      if (result.firstLine <= result.lastLine)
        std::snprintf(text, sizeof text, "Bande incomplète : %s (lignes %d à %d manquantes)", band,
                      result.firstLine, result.lastLine);
      else
        std::snprintf(text, sizeof text, "Bande incomplète : %s (lignes en trop)", band);
      break;
    case MergeStatus::gap:
      std::snprintf(text, sizeof text, "Lignes %d à %d absentes de toutes les bandes", result.firstLine,
                    result.lastLine);
      break;
    case MergeStatus::overlap:
      std::snprintf(text, sizeof text, "Lignes %d à %d présentes deux fois (%s)", result.firstLine,
                    result.lastLine, band);
      break;
    case MergeStatus::outsideRange:
      std::snprintf(text, sizeof text, "Bande hors de l'image (lignes %d à %d) : %s", result.firstLine,
                    result.lastLine, band);
      break;
    case MergeStatus::writeFailed: std::snprintf(text, sizeof text, "Écriture de l'image fusionnée impossible"); break;
  }
  return text;
}

}  // namespace farm
