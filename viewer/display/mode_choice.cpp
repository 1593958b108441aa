/*
 * Turns the configured modes into a list of indexes sorted by height and answers questions about
 * that list. usableModes fills it one colour class at a time; since an entry keeps its height once
 * taken, the order of the passes decides which class wins. The choosing functions work with slot
 * numbers and reach the mode record through slotMode, so a list is valid only with the config it
 * was built from. No state is kept between calls.
 */
#include "viewer/display/mode_choice.h"

#include <algorithm>
#include <climits>

namespace viewer {

namespace {

// Relies on the numbering: the palette classes lie below kColourHigh15, the deeper ones at or
// above it.
bool isHighColour(int colourClass) { return colourClass >= kColourHigh15; }

bool isUsedEntry(const ModeEntry& mode) { return mode.width > 0 && mode.height > 0; }

// A negative count gives no modes and one that is too large stops at the last slot, so loops over
// config.modes stay inside it.
int configuredCount(const ViewerConfig& config) {
  return std::clamp(config.modeCount, 0, kSelectedModeSlots);
}

bool hasHighColourMode(const ViewerConfig& config) {
  for (int i = 0; i < configuredCount(config); ++i) {
    const ModeEntry& mode = config.modes[i].entry;
    if (isUsedEntry(mode) && isHighColour(mode.colourClass)) return true;
  }
  return false;
}

// Its place is after every mode of smaller height; a mode of the same height already there
// stays, so the class added first wins.
void addMode(const ViewerConfig& config, UsableModes& usable, int index) {
  const int height = config.modes[index].entry.height;
  // Example: with heights 200 and 600 in the list, 480 stops at place 1 and 600 moves to place 2.
  int place = 0;
  while (place < kUsableModeSlots && usable.slots[place] >= 0 &&
         config.modes[usable.slots[place]].entry.height < height)
    ++place;
  // Reached only when every slot holds a smaller height; the new mode is then left out.
  if (place == kUsableModeSlots) return;
  const int there = usable.slots[place];
  if (there >= 0 && config.modes[there].entry.height == height) return;
  // Runs from the end down so that no index is overwritten before it is copied; in a full list the
  // tallest mode drops out.
  for (int i = kUsableModeSlots - 1; i > place; --i) usable.slots[i] = usable.slots[i - 1];
  usable.slots[place] = index;
}

struct ClassPass {
  int colourClass;
  int smallestHighHeight;  // modes not taller than this are skipped (INT_MIN: none skipped)
};

void addModesOfClass(const ViewerConfig& config, UsableModes& usable, const ClassPass& pass) {
  for (int i = 0; i < configuredCount(config); ++i) {
    const ModeEntry& mode = config.modes[i].entry;
    if (!isUsedEntry(mode) || mode.colourClass != pass.colourClass) continue;
    // A mode of exactly the floor height is skipped too: with a floor of 480, 480 goes and 1024
    // stays.
    if (mode.height <= pass.smallestHighHeight) continue;
    addMode(config, usable, i);
  }
}

int smallestHighColourHeight(const ViewerConfig& config) {
  int smallest = INT_MAX;
  for (int i = 0; i < configuredCount(config); ++i) {
    const ModeEntry& mode = config.modes[i].entry;
    if (isUsedEntry(mode) && isHighColour(mode.colourClass))
      smallest = std::min<int>(smallest, mode.height);
  }
  return smallest;
}

// A remainder up to the twiddle does not count.
int ratioRoundedUp(int size, int modeSize, int twiddle) {
  // Tested before the division, which a zero size would break.
  if (modeSize <= 0) return 1;
  // Example on a width of 800 with twiddle 10: 1610 leaves 10 and gives 2, 1611 leaves 11 and
  // gives 3.
  return size / modeSize + (size % modeSize > twiddle ? 1 : 0);
}

// The rule for grey pictures. With 16-colour modes alone it allows nothing, and initialModeSlot
// then falls back to the last slot.
bool classAllowed(int colourClass, bool highUsable, bool palette256Usable) {
  if (isHighColour(colourClass)) return true;
  if (colourClass == kColour256) return !highUsable;
  return !highUsable && palette256Usable;
}

}  // namespace

int UsableModes::count() const {
  // Callers use this as the end of the used slots, which holds because addMode leaves no gaps.
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](int s) { return s >= 0; }));
}

UsableModes usableModes(const ViewerConfig& config, bool trueColourPicture) {
  UsableModes usable;
  if (!trueColourPicture || !hasHighColourMode(config)) {
    addModesOfClass(config, usable, {kColour256, INT_MIN});
    addModesOfClass(config, usable, {kColour16, INT_MIN});
    return usable;
  }
  // Deepest class first, because addMode keeps the first mode of a height.
  for (int colourClass : {kColourTrue24, kColourHigh16, kColourHigh15})
    addModesOfClass(config, usable, {colourClass, INT_MIN});
  // Comes after the test for high-colour modes, so the option has no effect when only palette
  // modes are configured.
  if (config.display & kDisplayHighColourOnly) return usable;
  const int floor =
      (config.display & kDisplayPaletteAboveHigh) ? smallestHighColourHeight(config) : INT_MIN;
  addModesOfClass(config, usable, {kColour256, floor});
  addModesOfClass(config, usable, {kColour16, floor});
  return usable;
}

// The slot must be a used one: an empty slot holds -1, which is no index into config.modes.
const ModeEntry& slotMode(const ViewerConfig& config, const UsableModes& usable, int slot) {
  return config.modes[usable.slots[slot]].entry;
}

int initialModeSlot(const ViewerConfig& config, const UsableModes& usable, int pictureWidth,
                    int pictureHeight, int reduction, bool colourPicture) {
  const int used = usable.count();
  if (used == 0) return -1;
  // Keeps the divisions below from dividing by zero.
  reduction = std::max(reduction, 1);
  const int wantedWidth = pictureWidth / reduction - config.twiddle;
  const int wantedHeight = pictureHeight / reduction - config.twiddle;
  bool highUsable = false;
  bool palette256Usable = false;
  // The list is sorted by height, not class, so both flags need a full pass before any slot can be
  // judged.
  for (int slot = 0; slot < used; ++slot) {
    const int colourClass = slotMode(config, usable, slot).colourClass;
    highUsable = highUsable || isHighColour(colourClass);
    palette256Usable = palette256Usable || colourClass == kColour256;
  }
  const auto allowed = [&](int colourClass) {
    if (!colourPicture) return classAllowed(colourClass, highUsable, palette256Usable);
    if (highUsable) return isHighColour(colourClass);
    if (palette256Usable) return colourClass == kColour256;
    return true;  // 16 colours are all there is
  };
  int largestAllowed = -1;
  for (int slot = 0; slot < used; ++slot) {
    const ModeEntry& mode = slotMode(config, usable, slot);
    if (!allowed(mode.colourClass)) continue;
    // Heights increase with the slot, so the first fit is also the lowest mode that fits.
    if (mode.width >= wantedWidth && mode.height >= wantedHeight) return slot;
    largestAllowed = slot;
  }
  // A grey picture that fits nowhere takes the last slot whatever its class; a colour picture
  // stays within its own kind.
  return colourPicture && largestAllowed >= 0 ? largestAllowed : used - 1;
}

int lockedModeSlot(const ViewerConfig& config, const UsableModes& usable, int chosen) {
  if (config.lockedHeight < 0) return chosen;
  for (int slot = 0; slot < usable.count(); ++slot)
    if (slotMode(config, usable, slot).height == config.lockedHeight) return slot;
  return chosen;
}

int pictureReduction(const ViewerConfig& config, const ModeEntry& mode, int pictureWidth,
                     int pictureHeight) {
  if (config.display & kDisplayReductionLocked)
    return std::clamp<int>(config.lockedReduction, 1, kLargestReduction);
  if (!(config.list & kListReduction)) return 1;
  const int across = ratioRoundedUp(pictureWidth, mode.width, config.twiddle);
  const int down = ratioRoundedUp(pictureHeight, mode.height, config.twiddle);
  // The clamp also lifts a ratio of 0, which a picture no larger than the twiddle gives.
  return std::clamp(std::max(across, down), 1, kLargestReduction);
}

bool panningPossible(const ViewerConfig& config, const ModeEntry& mode, int pictureWidth,
                     int pictureHeight) {
  if (config.display & kDisplayPanAlways) return true;
  if (!(config.display & kDisplayPanning)) return false;
  return mode.width < pictureWidth - config.twiddle || mode.height < pictureHeight - config.twiddle;
}

int nextUsedSlot(const UsableModes& usable, int slot, int direction) {
  const int used = usable.count();
  if (used == 0) return -1;
  // In C++ the remainder of a negative number is not positive: from slot 0 back with 4 used, -1 %
  // 4 = -1, and adding 4 gives 3.
  return ((slot + direction) % used + used) % used;
}

int neighbourSlotOfSameClass(const ViewerConfig& config, const UsableModes& usable, int slot,
                             int direction) {
  const int used = usable.count();
  // Also catches the -1 that initialModeSlot returns for an empty list.
  if (slot < 0 || slot >= used) return -1;
  const int colourClass = slotMode(config, usable, slot).colourClass;
  for (int other = slot + direction; other >= 0 && other < used; other += direction)
    if (slotMode(config, usable, other).colourClass == colourClass) return other;
  return -1;
}

}  // namespace viewer
