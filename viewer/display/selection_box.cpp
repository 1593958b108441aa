/*
 * Composes the box as a list of coloured lines, draws it on the text screen and turns keys into
 * changes of the configuration and the selection state. Each pass of the key loop builds and draws
 * the whole box again, so the key handling never draws anything itself. Arrows and accepted option
 * keys also call the owner's recompute, while the height lock changes the configuration alone.
 */
#include "viewer/display/selection_box.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "viewer/display/option_box.h"
#include "viewer/termination.h"
#include "viewer/list/text_box.h"

namespace viewer {

namespace {

constexpr int kBoxWidth = 60;
constexpr int kBoxHeight = 21;
// The frame takes one cell on each side, which leaves 58 columns and 19 rows for text.
constexpr int kInnerWidth = kBoxWidth - 2;
constexpr int kInnerHeight = kBoxHeight - 2;


std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Splits text at "\r\n" into lines of one attribute.
void addLines(std::vector<BoxLine>& lines, const std::string& text, unsigned char attribute) {
  // A break at the very end adds no empty line, but two in a row do: "a\r\n\r\nb" gives "a", ""
  // and "b". Empty text adds nothing.
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      if (start < text.size()) lines.push_back({text.substr(start), attribute});
      return;
    }
    lines.push_back({text.substr(start, end - start), attribute});
    start = end + 2;
  }
}

std::string pictureLine(const SelectionPicture& picture) {
  char text[160];
  std::snprintf(text, sizeof text, "Image : %s, %i x %i pts en ", upperCase(picture.name).c_str(),
                picture.width, picture.height);
  // Joined on outside the bounded buffer, so a file name long enough to be cut there does not cut
  // this ending.
  return std::string(text) + (picture.grey ? "niveaux de gris" : "couleurs") + picture.sampling;
}

std::string modeLine(const ModeEntry& mode) {
  // Both numbers index name tables; one outside its table takes the nearest name.
  const int card = std::clamp<int>(mode.card, 0, kCardCount - 1);
  const int colourClass = std::clamp<int>(mode.colourClass, 0, kColourClassCount - 1);
  char text[96];
  std::snprintf(text, sizeof text, "     %15s    %4i   %5i %10s", kCardNames[card], mode.width,
                mode.height, kColourClassNames[colourClass]);
  return text;
}

unsigned char modeAttribute(const ViewerConfig& config, const ModeEntry& mode, bool current) {
  // With a lock, each mode of the locked height is coloured and the current mode no longer stands
  // out.
  if (config.lockedHeight >= 0) {
    return mode.height == config.lockedHeight ? kLockedModeAttribute : kBoxAttribute;
  }
  return current ? kCurrentModeAttribute : kBoxAttribute;
}


void drawLine(const TextBox& box, int row, const BoxLine& line) {
  // Short text is filled up with blanks and longer text is cut before it reaches the frame.
  for (int x = 0; x < kInnerWidth; ++x) {
    const unsigned char c =
        x < static_cast<int>(line.text.size()) ? static_cast<unsigned char>(line.text[x]) : ' ';
    platform::putCell(box.left + 1 + x, box.top + 1 + row, c, line.attribute);
  }
}

// The lines above the modes stay; the mode lines scroll so that the current one shows.
void drawBox(const ViewerConfig& config, const SelectionPicture& picture,
             const SelectionState& state) {
  int firstModeLine = 0;
  const std::vector<BoxLine> lines = selectionBoxLines(config, picture, state, firstModeLine);
  const TextBox box = openTextBox(kBoxWidth, kBoxHeight);
  const int fixed = std::min(firstModeLine, kInnerHeight);
  for (int row = 0; row < fixed; ++row) drawLine(box, row, lines[static_cast<std::size_t>(row)]);
  const int room = kInnerHeight - fixed;
  const int modes = static_cast<int>(lines.size()) - firstModeLine;
  // Scrolls just far enough to put the current mode in the last row. With 5 fixed lines there is
  // room for 14 modes; of 20 modes and slot 15, 15 - 14 + 1 = 2, so modes 2 to 15 show. Slots 0 to
  // 13 give 0.
  const int firstShown = std::clamp(state.slot - room + 1, 0, std::max(modes - room, 0));
  for (int row = 0; row < room && firstShown + row < modes; ++row)
    drawLine(box, fixed + row, lines[static_cast<std::size_t>(firstModeLine + firstShown + row)]);
  platform::presentScreen();
}

void applyKey(ViewerConfig& config, const SelectionPicture& picture, SelectionState& state,
              const SelectionRecompute& owner, int key) {
  // Copied before applyOptionBoxKey changes the options, so that R can tell a reduction just
  // enabled from one that was already on.
  const ListOptions listBefore = config.list;
  const OptionBoxState boxState{OptionBoxPlace::selectionBox, picture.jpeg, state.panningPossible,
                                state.reduction};
  if (!applyOptionBoxKey(config, boxState, key)) return;
  const int upper = std::toupper(key);
  if (upper == 'R') {
    if (!(config.list & kListReduction)) {
      state.reduction = 1;
    } else if (!(listBefore & kListReduction)) {
      // Just enabled: the reduction is worked out again for the current mode.
      if (state.usable.count() > 0)
        state.reduction = pictureReduction(config, slotMode(config, state.usable, state.slot),
                                           picture.width, picture.height);
    } else {
      state.reduction = config.lockedReduction;
    }
  }
  // Called after the reduction is settled, because the owner works from the state it is handed.
  owner.recompute(owner.context, state, upper == 'A');
}

}  // namespace

std::vector<BoxLine> selectionBoxLines(const ViewerConfig& config, const SelectionPicture& picture,
                                       const SelectionState& state, int& firstModeLine) {
  std::vector<BoxLine> lines;
  addLines(lines, platform::utf8ToCp437(pictureLine(picture)), kBoxAttribute);
  // Already in code page 437, so it is not converted. An empty description still takes its row.
  lines.push_back({picture.description, kDescriptionAttribute});
  const OptionBoxState boxState{OptionBoxPlace::selectionBox, picture.jpeg, state.panningPossible,
                                state.reduction};
  // The option text starts with its own line break after the description.
  std::string options = optionBoxText(config, boxState);
  if (options.rfind("\r\n", 0) == 0) options.erase(0, 2);
  addLines(lines, options, kBoxAttribute);
  const std::string modesTitle =
      std::string("Modes vidéo disponibles : (V -> ") +
      (config.lockedHeight >= 0 ? "verrouillés)    " : "non verrouillés)");
  addLines(lines, platform::utf8ToCp437(modesTitle), kBoxAttribute);
  // Set even when no mode is usable; it then equals the number of lines.
  firstModeLine = static_cast<int>(lines.size());
  for (int slot = 0; slot < state.usable.count(); ++slot) {
    const ModeEntry& mode = slotMode(config, state.usable, slot);
    lines.push_back({modeLine(mode), modeAttribute(config, mode, slot == state.slot)});
  }
  return lines;
}

SelectionAnswer runSelectionBox(ViewerConfig& config, const SelectionPicture& picture,
                                SelectionState& state, const SelectionRecompute& owner) {
  platform::hideCursor();
  for (;;) {
    drawBox(config, picture, state);
    const int key = platform::readKey();
    if (key == platform::kKeyEnter) return SelectionAnswer::draw;
    if (key == platform::kKeyEscape || takeBreakKey(key)) return SelectionAnswer::abandon;
    if (key == platform::kKeyUp || key == platform::kKeyDown) {
      // With no usable mode there is no slot to move to, yet the owner is still called.
      if (state.usable.count() > 0) state.slot = nextUsedSlot(state.usable, state.slot, key == platform::kKeyUp ? -1 : 1);
      owner.recompute(owner.context, state, false);
    } else if (key == 'v' || key == 'V') {
      // V toggles: an existing lock is dropped whatever the current mode, otherwise the current
      // mode's height is taken. Without a usable mode nothing can be locked.
      if (config.lockedHeight >= 0)
        config.lockedHeight = -1;
      else if (state.usable.count() > 0)
        config.lockedHeight = slotMode(config, state.usable, state.slot).height;
    } else {
      applyKey(config, picture, state, owner, key);
    }
  }
}

}  // namespace viewer
