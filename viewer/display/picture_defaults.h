#pragma once
// vuelix.def: the per-picture defaults file. Records of 28 bytes, little-endian, one after
// the other:
//   0  13 bytes  picture file name, zero-terminated (compared without regard to case)
//   13 8-bit     colour class of the mode in use when saved
//   14 8-bit     reduction
//   15..19       red, green, blue offsets, contrast, brightness (low bytes)
//   20 16-bit    left picture column of the visible window
//   22 16-bit    top picture row of the visible window
//   24 16-bit    width of the mode in use
//   26 16-bit    height of the mode in use
// Only the five adjustments are taken back on reading; the rest is kept for information.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "viewer/display/colour_adjust.h"

namespace viewer {

constexpr int kDefaultsRecordSize = 28;
constexpr int kDefaultsNameSize = 13;
constexpr const char* kDefaultsFileName = "vuelix.def";
constexpr const char* kDefaultsWorkFileName = "vuelix.de$";

struct PictureDefaults {
  std::string name;  // at most 12 characters are stored
  int colourClass = 0;
  int reduction = 1;
  ColourAdjustment adjustment;
  int windowLeft = 0;
  int windowTop = 0;
  int modeWidth = 0;
  int modeHeight = 0;
};

using DefaultsRecordBytes = std::array<std::uint8_t, kDefaultsRecordSize>;

DefaultsRecordBytes encodePictureDefaults(const PictureDefaults& defaults);
// Adjustments come back sign-extended from their low bytes; the name stops at its zero or at
// the end of its 13 bytes.
PictureDefaults decodePictureDefaults(const DefaultsRecordBytes& bytes);

// The last record of the file (in `folder`, "" or ending in '/') whose name equals the
// picture's, case folded. None when the file is missing or holds no such record; a cut
// record at the end of the file is not read.
std::optional<PictureDefaults> findPictureDefaults(const std::string& folder,
                                                   const std::string& pictureName);

// Removes the picture's records: every other whole record is copied to vuelix.de$, which then
// replaces vuelix.def. A missing file is no error; when the copy or the replacement fails the
// old file stays as it was. True when the file is as asked.
bool removeDefaults(const std::string& folder, const std::string& pictureName);

// Removes the picture's old record, then appends the new one.
bool saveDefaults(const std::string& folder, const PictureDefaults& defaults);

}  // namespace viewer
