#pragma once
// Which configured video modes a picture may use, which one it starts in, how much it is
// reduced and whether it can be panned.
#include <array>

#include "videocard/config_file.h"

namespace viewer {
using namespace videocard;

constexpr int kUsableModeSlots = 25;
constexpr int kLargestReduction = 7;
constexpr int kLargestMagnification = 5;

// Slots of indexes into config.modes, sorted by increasing height, one mode per height;
// -1 = empty slot. The used slots come first.
struct UsableModes {
  std::array<int, kUsableModeSlots> slots;
  UsableModes() { slots.fill(-1); }
  int count() const;
};

// Colour-mapped pictures (and every picture when no 15, 16 or 24-bit mode is configured) get
// the 256 and 16-colour modes; true-colour pictures the deeper classes first. For each height
// the deepest class wins.
UsableModes usableModes(const ViewerConfig& config, bool trueColourPicture);

// The mode record of a used slot.
const ModeEntry& slotMode(const ViewerConfig& config, const UsableModes& usable, int slot);

// The first slot whose mode is big enough for the picture divided by the reduction (less the
// twiddle) and whose class is allowed; else the largest allowed mode. -1 when none is usable.
// A colour picture is allowed only the nearest kind of colour that is usable: high colour
// (15, 16 or 24 bits), else 256 colours, else 16 (shown as grey levels). A grey picture may
// take a 256-colour mode when no high-colour mode is usable, and a 16-colour one when a
// 256-colour mode is usable too; when none of those holds it, the largest usable mode.
int initialModeSlot(const ViewerConfig& config, const UsableModes& usable, int pictureWidth,
                    int pictureHeight, int reduction, bool colourPicture = false);

// The slot of the usable mode of the locked height, or `chosen` when none has that height.
int lockedModeSlot(const ViewerConfig& config, const UsableModes& usable, int chosen);

// The reduction for the full picture on a mode: the locked value, or (reduction enabled) the
// larger ratio of the sizes rounded up unless the remainder is within the twiddle, 1..7.
int pictureReduction(const ViewerConfig& config, const ModeEntry& mode, int pictureWidth,
                     int pictureHeight);

// Panning needs the rows kept: always with "pan always", else when enabled and the mode is
// smaller than the full picture by more than the twiddle.
bool panningPossible(const ViewerConfig& config, const ModeEntry& mode, int pictureWidth,
                     int pictureHeight);

// The next used slot after (or before) `slot`, wrapping over the empty ones.
int nextUsedSlot(const UsableModes& usable, int slot, int direction);

// The nearest smaller (direction -1) or larger (+1) usable mode of the same class, or -1.
int neighbourSlotOfSameClass(const ViewerConfig& config, const UsableModes& usable, int slot,
                             int direction);

}  // namespace viewer
