/*
 * Turns the option words of a ViewerConfig into the lines of the option box, and key presses into
 * changes of those words. The box keeps nothing itself: applyOptionBoxKey writes to the config and
 * a new call of optionBoxText shows the result. OptionBoxState tells both where the box is shown,
 * which decides the lines present and how R counts. The text is put together in UTF-8 and
 * converted once at the end.
 */
#include "viewer/display/option_box.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/codepage.h"
#include "videocard/config_file.h"
#include "viewer/display/mode_choice.h"

namespace viewer {
using namespace videocard;

namespace {

bool inFileList(const OptionBoxState& state) { return state.place == OptionBoxPlace::fileList; }

bool jpegLinesShown(const OptionBoxState& state) { return inFileList(state) || state.jpegPicture; }

// Both words are nine characters wide, so the line keeps its length when the option changes.
const char* onOff(bool on) { return on ? "activé   " : "désactivé"; }

std::string panningText(const ViewerConfig& config, const OptionBoxState& state) {
  // Tested first because cyclePanning leaves kDisplayPanning set as well when it turns on
  // "always".
  if (config.display & kDisplayPanAlways) return "toujours ";
  if (inFileList(state)) return (config.display & kDisplayPanning) ? "activé   " : "désactivé";
  return ((config.display & kDisplayPanning) && state.panningPossible) ? "activé   "
                                                                        : "désactivé ";
}

std::string reductionText(const ViewerConfig& config, const OptionBoxState& state) {
  char text[32];
  if (!(config.list & kListReduction)) return "désactivé  ";
  if (config.display & kDisplayReductionLocked) {
    std::snprintf(text, sizeof text, "verrouillé 1/%i", static_cast<int>(config.lockedReduction));
    return text;
  }
  // The list has no single picture to compute a ratio for, so no number is shown.
  if (inFileList(state)) return "automatique  ";
  std::snprintf(text, sizeof text, "1/%i         ", state.currentReduction);
  return text;
}

// P: off -> on -> always -> off.
void cyclePanning(ViewerConfig& config) {
  // Both bits have to go: clearing only kDisplayPanAlways would lead back to "on" instead of off.
  if (config.display & kDisplayPanAlways)
    config.display &= static_cast<DisplayOptions>(~(kDisplayPanAlways | kDisplayPanning));
  else if (config.display & kDisplayPanning)
    config.display |= kDisplayPanAlways;
  else
    config.display |= kDisplayPanning;
}

void setReductionLock(ViewerConfig& config, bool locked) {
  if (locked)
    config.display |= kDisplayReductionLocked;
  else
    config.display &= static_cast<DisplayOptions>(~kDisplayReductionLocked);
}

// R: enable the reduction, else raise it by one; past 7 it goes back to 1 and the lock turns
// over. In the list the raised value is locked; in the selection box the picture's current
// reduction is raised and left in the locked value, where the box takes it from.
void stepReduction(ViewerConfig& config, const OptionBoxState& state) {
  // The first press only enables; a locked value of 3 stays 3.
  if (!(config.list & kListReduction)) {
    config.list |= kListReduction;
    return;
  }
  const int from = inFileList(state) ? config.lockedReduction : state.currentReduction;
  int raised = from + 1;
  if (raised > kLargestReduction) {
    raised = 1;
    // In the list, going past 7 while locked unlocks and also turns the reduction off, so the next
    // R enables it again. In the selection box, going past 7 while unlocked sets the lock at 1 and
    // leaves the reduction on.
    const bool locked = !(config.display & kDisplayReductionLocked);
    setReductionLock(config, locked);
    if (!locked) config.list &= static_cast<ListOptions>(~kListReduction);
  } else if (inFileList(state)) {
    setReductionLock(config, true);
  }
  config.lockedReduction = static_cast<std::int16_t>(raised);
}

void toggle(DisplayOptions& word, DisplayOptions bit) { word ^= bit; }

}  // namespace

std::string optionBoxText(const ViewerConfig& config, const OptionBoxState& state) {
  std::string text;
  if (inFileList(state))
    text += std::string("M -> Affichage du menu Sélection ") +
            onOff(config.display & kDisplaySelectionBox);
  // In the selection box there is no M line, so the text itself begins with a line break.
  text += "\r\nP -> Panoramique " + panningText(config, state);
  text += "\r\nR -> Rapport d'ajustement " + reductionText(config, state);
  if (jpegLinesShown(state)) {
    text += std::string("\r\nD -> Dithering ") + onOff(config.display & kDisplayDithering);
    text += std::string("\r\nQ -> Quantisation des couleurs sur ") +
            ((config.display & kDisplayTwoPass) ? "2 passes" : "1 passe ");
    text += (config.jpeg & kJpegHighQuality) ? "\r\nJ -> Restitution JPEG haute qualité  "
                                             : "\r\nJ -> Restitution JPEG moyenne qualité";
    text += (config.display & kDisplayGrayscale) ? "\r\nA -> Affichage JPEG en niveaux de gris"
                                                 : "\r\nA -> Affichage JPEG tel quel          ";
  }
  // The literals are UTF-8, where é takes two bytes; in code page 437 it is one byte, so a byte
  // there is one character on screen.
  return platform::utf8ToCp437(text);
}

bool applyOptionBoxKey(ViewerConfig& config, const OptionBoxState& state, int key) {
  // Has to come before std::toupper, which is defined only for unsigned char values and EOF.
  // Extended keys such as 0x4800 end here.
  if (key < 0 || key > 255) return false;
  switch (std::toupper(key)) {
    case 'A':
      // A is the one key that depends on the JPEG lines being shown; D, J and Q act in both
      // places.
      if (!jpegLinesShown(state)) return false;
      toggle(config.display, kDisplayGrayscale);
      return true;
    case 'D':
      toggle(config.display, kDisplayDithering);
      return true;
    case 'J':
      config.jpeg ^= kJpegHighQuality;
      return true;
    case 'M':
      toggle(config.display, kDisplaySelectionBox);
      return true;
    case 'P':
      cyclePanning(config);
      return true;
    case 'Q':
      toggle(config.display, kDisplayTwoPass);
      return true;
    case 'R':
      stepReduction(config, state);
      return true;
    default:
      return false;
  }
}

}  // namespace viewer
