#pragma once
// The display option box: the lines that show the option words and the keys that change them.
// The file list shows it on F3; the selection box shows its lines under the picture's data.
#include <string>


namespace videocard { struct ViewerConfig; }

namespace viewer {
using namespace videocard;

enum class OptionBoxPlace {
  fileList,      // F3: every line, R locks the reduction as it raises it
  selectionBox,  // before a picture: no M line, JPEG lines only for JPEG, current reduction
};

struct OptionBoxState {
  OptionBoxPlace place = OptionBoxPlace::fileList;
  bool jpegPicture = false;     // selection box: the picture is JPEG
  bool panningPossible = true;  // selection box: panning can happen for this picture
  int currentReduction = 1;     // selection box: the reduction the picture would get
};

// The box's lines in code page 437, each line after the first starting with "\r\n".
std::string optionBoxText(const ViewerConfig& config, const OptionBoxState& state);

// Applies one key (either case) to the option words; true when it changed something.
bool applyOptionBoxKey(ViewerConfig& config, const OptionBoxState& state, int key);

}  // namespace viewer
