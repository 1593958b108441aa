#pragma once
// The editor screen: the title row, the help line of the active window and the three
// windows (cards, modes of the current card, selected modes), laid out on the 80x25 screen.
#include "videosetup/setup_state.h"
#include "videosetup/setup_text.h"

namespace videosetup {

struct EditorLayout {
  TextRectangle cards;
  TextRectangle cardModes;
  TextRectangle selected;
};
EditorLayout editorLayout();

// Text attributes of the screens.
constexpr unsigned char kTitleAttribute = 0x0E;        // yellow on black
constexpr unsigned char kHelpLineAttribute = 0x0C;     // light red on black
constexpr unsigned char kActiveFrame = 0x1C;           // light red on blue
constexpr unsigned char kInactiveFrame = 0x19;         // light blue on blue
constexpr unsigned char kPlainText = 0x1F;             // white on blue
constexpr unsigned char kCursorText = 0x0C;            // light red on black
constexpr unsigned char kMarkedText = 0x1C;            // light red on blue
constexpr unsigned char kMarkedInactiveText = 0x14;    // red on blue
constexpr unsigned char kLockedText = 0x1E;            // yellow on blue
constexpr unsigned char kBoxFrame = 0x1E;             // frames of the boxes: yellow on blue

void drawEditor(const SetupState& state);

}  // namespace videosetup
