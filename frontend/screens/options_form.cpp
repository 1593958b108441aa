/*
 * Shows the render options as a boxed form and edits a copy of the front end's settings until the
 * user confirms or gives up. Each line is a Field whose two functions read and change a FormState,
 * so the loop in runOptionsForm draws and dispatches without knowing what a line stands for. The
 * copy goes back to frontEnd.settings only when the form returns true; Esc or the cancel button
 * drops it. The box is drawn again on every turn of the loop, which is how a changed value reaches
 * the screen.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "frontend/look/box.h"
#include "frontend/render/native_progress.h"
#include "frontend/screens/front_end.h"
#include "frontend/screens/overlays.h"
#include "platform/key_codes.h"
#include "platform/textscreen.h"

namespace frontend {

namespace {

struct Size {
  int width, height;
};
// The sizes offered first; 0 x 0 is the script's own, "libre" any other.
constexpr Size kSizes[] = {{0, 0}, {160, 100}, {320, 200}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
// Seven entries, so 0 to 6 are listed sizes and 7, the count itself, stands for the free size.
constexpr int kSizeCount = sizeof kSizes / sizeof kSizes[0];

// Indexed by settings.antialias + 1, as the setting runs from -1, left to the script, up to 3.
constexpr const char* kAntialiasNames[] = {"du script", "nul", "rapide", "soigné", "récursif"};

// Both lie below 0x7000, where the click codes of the fields begin, so a button is not taken for a
// field.
constexpr int kRenderChoice = 1000, kCancelChoice = 1001;

// What is edited before anything is confirmed. continueRender counts only while canContinue holds,
// so the two are joined with && when the answer is handed back.
struct FormState {
  RenderSettings settings;
  bool canContinue = false;
  bool continueRender = false;
  bool freeSize = false;
};

// Both sides must match exactly: 640 x 480 gives 3, while 640 x 400 is in no entry and gives 7.
int sizeIndex(const RenderSettings& settings) {
  for (int index = 0; index < kSizeCount; ++index)
    if (kSizes[index].width == settings.width && kSizes[index].height == settings.height) return index;
  return kSizeCount;  // a free size
}

std::string onOff(bool on) { return on ? "oui" : "non"; }

// Zero and below leave the number to the script, which is why the questions for these fields
// accept 0.
std::string numberOrScript(int value) { return value > 0 ? std::to_string(value) : "du script"; }

// One line of the form. Its functions get the FormState as an argument instead of holding it, so
// one list serves the whole loop.
struct Field {
  const char* label;
  std::function<std::string(const FormState&)> value;
  std::function<void(FormState&, int)> change;  // direction -1 or +1
  // It also keeps the Left key from opening the question box; Right, Space and Enter all do.
  bool typed;                                  // Enter types a value
};

// C++ gives a negative remainder for a negative sum, hence the added count: cycle(0, 5, -1) is (-1
// + 5) % 5 = 4, and cycle(4, 5, +1) is 0.
int cycle(int value, int count, int direction) { return ((value + direction) % count + count) % count; }

// Reads one number in a small box; false when left with Esc.
bool askNumber(const char* question, int& value, int low, int high) {
  const look::Box box = look::openBox(50, 5, "Saisie");
  look::boxText(box, 1, 1, question);
  std::string text = value > 0 ? std::to_string(value) : "";
  const int column = box.left + 1 + 2 + look::textWidth(question);
  if (!look::editLine(column, box.top + 2, 8, text, 5, true)) return false;
  // An empty line counts as 0: accepted where low is 0, refused where low is 1.
  const int typed = text.empty() ? 0 : std::atoi(text.c_str());
  // A number out of range ends like Esc: value is untouched and the caller keeps its old setting.
  if (typed < low || typed > high) return false;
  value = typed;
  return true;
}

// The order here is the order on screen, and the index of a field is also its click code less
// 0x7000. The stored functions capture nothing but a member pointer and a bool, by value, so they
// can outlive this call.
std::vector<Field> formFields() {
  std::vector<Field> fields;
  fields.push_back({"Taille de l'image",
                    [](const FormState& form) {
                      // Index 0 is caught first, or the script's own size would appear as 0 x 0.
                      const int index = sizeIndex(form.settings);
                      if (index == 0) return std::string("du script");
                      const std::string size =
                          std::to_string(form.settings.width) + " x " + std::to_string(form.settings.height);
                      return index == kSizeCount ? size + " (libre)" : size;
                    },
                    [](FormState& form, int direction) {
                      // One place more than the table puts the free size in the round: a step left
                      // from index 0 gives cycle(0, 8, -1) = 7.
                      const int index = cycle(std::min(sizeIndex(form.settings), kSizeCount), kSizeCount + 1, direction);
                      if (index == kSizeCount) {
                        int width = form.settings.width > 0 ? form.settings.width : 400;
                        int height = form.settings.height > 0 ? form.settings.height : 300;
                        // The height is asked only after a valid width, and both are stored
                        // together, so a question left halfway keeps the old size whole. A step
                        // right from 1280 x 1024 followed by Esc stays at 1280 x 1024.
                        if (askNumber("Largeur (points) :", width, 1, 32767) &&
                            askNumber("Hauteur (points) :", height, 1, 32767)) {
                          form.settings.width = width;
                          form.settings.height = height;
                        }
                        return;
                      }
                      form.settings.width = kSizes[index].width;
                      form.settings.height = kSizes[index].height;
                    },
                    false});
  fields.push_back({"Anti-crénelage",
                    [](const FormState& form) { return std::string(kAntialiasNames[form.settings.antialias + 1]); },
                    [](FormState& form, int direction) {
                      // Shifted to 0..4 for the round and back again: a step right from 3 gives
                      // cycle(4, 5, +1) - 1 = -1.
                      form.settings.antialias = cycle(form.settings.antialias + 1, 5, direction) - 1;
                    },
                    false});
  fields.push_back({"Format de l'image",
                    [](const FormState& form) {
                      const PictureFormat* format = pictureFormatOf(form.settings.format);
                      return std::string(format ? format->name : "?");
                    },
                    [](FormState& form, int direction) {
                      const auto& formats = pictureFormats();
                      // A format that is not in the list counts as the first, so the step still
                      // lands on a listed one. The list must not be empty, as cycle divides by its
                      // size.
                      int index = 0;
                      for (std::size_t i = 0; i < formats.size(); ++i)
                        if (formats[i].value == form.settings.format) index = static_cast<int>(i);
                      form.settings.format = formats[cycle(index, static_cast<int>(formats.size()), direction)].value;
                    },
                    false});
  fields.push_back({"Profondeur de lancer",
                    [](const FormState& form) { return numberOrScript(form.settings.depthLimit); },
                    [](FormState& form, int) {
                      // The question works on a copy, and the setting is written only when a
                      // number was accepted.
                      int value = form.settings.depthLimit;
                      if (askNumber("Profondeur (0 = du script) :", value, 0, 1000)) form.settings.depthLimit = value;
                    },
                    true});
  fields.push_back({"Objets par enveloppe",
                    [](const FormState& form) { return numberOrScript(form.settings.objectsPerEnvelope); },
                    [](FormState& form, int) {
                      int value = form.settings.objectsPerEnvelope;
                      if (askNumber("Objets (0 = du script) :", value, 0, 1000))
                        form.settings.objectsPerEnvelope = value;
                    },
                    true});
  // Adds a yes/no line for one bool of the settings. inverted is for members that say what is left
  // out: noReport at false shows "oui", since false != true. The change needs no such care,
  // because flipping the member flips the answer shown.
  const auto flag = [&](const char* label, bool RenderSettings::*member, bool inverted) {
    fields.push_back({label,
                      [member, inverted](const FormState& form) { return onOff(form.settings.*member != inverted); },
                      [member](FormState& form, int) { form.settings.*member = !(form.settings.*member); }, false});
  };
  flag("Ombres", &RenderSettings::shadows, false);
  flag("Réflexions", &RenderSettings::reflections, false);
  flag("Réfractions", &RenderSettings::refractions, false);
  flag("Textures", &RenderSettings::textures, false);
  flag("Aperçu en gris", &RenderSettings::greyPreview, false);
  flag("Aperçu graphique", &RenderSettings::noGraphicsPreview, true);
  flag("Rapport .RAP", &RenderSettings::noReport, true);
  fields.push_back({"Lignes",
                    [](const FormState& form) {
                      if (!form.settings.lineRange) return std::string("toutes");
                      return "de " + std::to_string(form.settings.firstLine) + " à " +
                             std::to_string(form.settings.lastLine);
                    },
                    [](FormState& form, int) {
                      // A range that is on is only taken off here. The next press asks for new
                      // bounds and starts from the old ones, which are kept meanwhile.
                      if (form.settings.lineRange) {
                        form.settings.lineRange = false;
                        return;
                      }
                      int first = form.settings.firstLine, last = form.settings.lastLine;
                      // Nothing is stored unless both answers are valid and in order: 200 to 100
                      // leaves the range off, 100 to 100 is accepted.
                      if (askNumber("Première ligne :", first, 0, 32767) && askNumber("Dernière ligne :", last, 0, 32767) &&
                          first <= last) {
                        form.settings.lineRange = true;
                        form.settings.firstLine = first;
                        form.settings.lastLine = last;
                      }
                    },
                    true});
  fields.push_back({"Continuer l'image interrompue",
                    [](const FormState& form) {
                      // With nothing to continue the line stays in place and says why, and its
                      // change function does nothing.
                      return form.canContinue ? onOff(form.continueRender) : std::string("(image complète ou absente)");
                    },
                    [](FormState& form, int) {
                      if (form.canContinue) form.continueRender = !form.continueRender;
                    },
                    false});
  return fields;
}

}  // namespace

// On true the settings are stored in frontEnd and continueRender is set; on false this function
// has written neither.
bool runOptionsForm(FrontEnd& frontEnd, const SceneEntry& scene, bool& continueRender) {
  FormState form;
  form.settings = frontEnd.settings;
  const NativeProgress progress = readNativeProgress(nativePicturePath(frontEnd, scene.name));
  form.canContinue = progress.incomplete();
  form.continueRender = form.canContinue;  // offered by itself
  const std::vector<Field> fields = formFields();
  const int fieldCount = static_cast<int>(fields.size());
  int chosen = 0;  // fields, then the two buttons
  for (;;) {
    const look::Box box = look::openBox(66, fieldCount + 8, "Options du rendu");
    // A new map on every turn, so no click area of an earlier drawing stays behind.
    look::ClickMap clicks;
    look::boxText(box, 1, 0, "Scène " + scene.name, 0x2E);
    if (form.canContinue)
      look::boxText(box, 20, 0,
                    "interrompue à la ligne " + std::to_string(progress.firstLine + progress.completeLines) + " sur " +
                        std::to_string(progress.endLine),
                    0x2E);
    for (int index = 0; index < fieldCount; ++index) {
      const int row = index + 2;
      look::boxText(box, 2, row, fields[index].label);
      look::boxText(box, 33, row, fields[index].value(form), index == chosen ? look::kBoxChosen : look::kBoxField, 29);
      // Rows inside the box are turned into screen rows by adding box.top + 1. The code given here
      // comes back as input.key when the line is clicked.
      clicks.add(box.left + 1, box.top + 1 + row, box.left + box.width - 2, box.top + 1 + row, 0x7000 + index);
    }
    const int buttonRow = fieldCount + 3;
    look::drawButton(box, 18, buttonRow, "Rendre", chosen == fieldCount, clicks, kRenderChoice);
    look::drawButton(box, 32, buttonRow, "Annuler", chosen == fieldCount + 1, clicks, kCancelChoice);
    look::boxText(box, 1, buttonRow + 1, "←→ Espace : changer · Entrée : saisir/rendre · F10 : rendre", 0x2A);
    const look::Input input = look::readInput(clicks);
    quitOnBreak(frontEnd, input.key);
    int key = input.key;
    if (key >= 0x7000 && key < 0x7000 + fieldCount) {  // a click on a field: chosen and changed
      const int index = key - 0x7000;
      // Only a click on the line already chosen changes it; the first click on another line just
      // moves the choice there.
      if (index == chosen) fields[index].change(form, +1);
      chosen = index;
      continue;
    }
    // F10 renders from anywhere in the form. Enter is tested here for the button alone; on a field
    // it is left to the switch below.
    if (key == kRenderChoice || key == platform::kKeyF10 || (key == platform::kKeyEnter && chosen == fieldCount)) {
      frontEnd.settings = form.settings;
      continueRender = form.canContinue && form.continueRender;
      return true;
    }
    if (key == kCancelChoice || key == platform::kKeyEscape || (key == platform::kKeyEnter && chosen == fieldCount + 1))
      return false;
    switch (key) {
      // The round takes in the fields and both buttons, so Up from the first field lands on
      // fieldCount + 1, the cancel button.
      case platform::kKeyUp: chosen = cycle(chosen, fieldCount + 2, -1); break;
      case platform::kKeyDown:
      case '\t': chosen = cycle(chosen, fieldCount + 2, +1); break;
      case platform::kKeyHome: chosen = 0; break;
      // End goes to the render button, one stop before the cancel button.
      case platform::kKeyEnd: chosen = fieldCount; break;
      case platform::kKeyLeft:
        if (chosen < fieldCount && !fields[chosen].typed) fields[chosen].change(form, -1);
        break;
      case platform::kKeyRight:
      case ' ':
        if (chosen < fieldCount) fields[chosen].change(form, +1);
        break;
      case platform::kKeyEnter:
        if (chosen < fieldCount && fields[chosen].typed) {
          fields[chosen].change(form, +1);
        } else {
          // Enter on a field that is not typed starts the render at once, as does the render
          // button.
          frontEnd.settings = form.settings;
          continueRender = form.canContinue && form.continueRender;
          return true;
        }
        break;
      case platform::kKeyF1:
        showHelp(frontEnd, kFormHelpOverlay, "Aide : les options du rendu");
        // The reader took the whole screen: the form comes back on a plain one.
        platform::setDisplayMode(platform::kTextMode);
        platform::hideCursor();
        platform::fillRectangle(0, 0, platform::kTextColumns - 1, platform::textRows() - 1, ' ', look::kBackground);
        look::drawTitleBar("F1 = Aide", "Options");
        break;
      default: break;
    }
  }
}

}  // namespace frontend
