#pragma once
// The selection box shown before a picture is drawn: the picture's data, the display options
// and the usable modes, with the keys that choose the mode, lock its height and change the
// options.
#include <string>
#include <vector>

#include "videocard/config_file.h"
#include "viewer/display/mode_choice.h"

namespace viewer {
using namespace videocard;

struct SelectionPicture {
  std::string name;         // the file name
  int width = 0;
  int height = 0;
  bool grey = false;
  bool jpeg = false;
  std::string sampling;     // JPEG: " (h2v2)" and the like
  std::string description;  // code page 437
};

struct SelectionState {
  UsableModes usable;
  int slot = 0;
  int reduction = 1;
  bool panningPossible = false;
};

// The box's owner works out again what follows from the options: after A everything (usable
// list, mode, reduction, panning), after the other keys the panning alone.
struct SelectionRecompute {
  void* context = nullptr;
  void (*recompute)(void* context, SelectionState& state, bool everything) = nullptr;
};

// One line of the box: code page 437 text and its attribute.
struct BoxLine {
  std::string text;
  unsigned char attribute = 0;
};

// The box is one of the list's boxes (viewer/text_box.h): white text on green.
constexpr unsigned char kBoxAttribute = 0x2f;          // white on green
constexpr unsigned char kDescriptionAttribute = 0x2a;  // light green on green
constexpr unsigned char kCurrentModeAttribute = 0x4f;  // white on red
constexpr unsigned char kLockedModeAttribute = 0x2e;   // yellow on green

// The box's lines, the first mode line at index `firstModeLine`.
std::vector<BoxLine> selectionBoxLines(const ViewerConfig& config, const SelectionPicture& picture,
                                       const SelectionState& state, int& firstModeLine);

enum class SelectionAnswer { draw, abandon };

// Shows the box on the text screen and reads keys until Enter (draw) or Esc (abandon).
SelectionAnswer runSelectionBox(ViewerConfig& config, const SelectionPicture& picture,
                                SelectionState& state, const SelectionRecompute& owner);

}  // namespace viewer
