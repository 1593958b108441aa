#include "renderer/runtime/console.h"

#include <cstdarg>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/textscreen.h"
#include "renderer/runtime/console_window.h"
#include "renderer/runtime/fatal_stop.h"

namespace {

constexpr int kConsoleBufferSize = 160;  // a formatted message stays under this many characters
// UTF-8 takes up to three bytes for each code page 437 character of the sources.
constexpr int kFormatBufferSize = 3 * kConsoleBufferSize + 1;

[[noreturn]] void rejectLongMessage() {
  static const char kMessage[] = "\nS T O P !\nMessage trop long pour l'écran (160 caractères au plus).";
  char cp437[kConsoleBufferSize];
  const auto length = platform::utf8ToCp437Into(kMessage, cp437, sizeof cp437);
  writeConsoleText(cp437, static_cast<int>(length));
  fatalStop(1);
}

}  // namespace

void consolePrint(const char* format, ...) {
  char utf8[kFormatBufferSize];
  va_list arguments;
  va_start(arguments, format);
  const int formatted = std::vsnprintf(utf8, sizeof utf8, format, arguments);
  va_end(arguments);
  if (formatted < 0 || formatted >= kFormatBufferSize) rejectLongMessage();
  char cp437[kConsoleBufferSize];
  const auto length = platform::utf8ToCp437Into(std::string_view(utf8, formatted), cp437, sizeof cp437);
  if (length >= sizeof cp437) rejectLongMessage();
  writeConsoleText(cp437, static_cast<int>(length));
}

void standardOutputPrint(const char* format, ...) {
  char utf8[kFormatBufferSize];
  va_list arguments;
  va_start(arguments, format);
  const int formatted = std::vsnprintf(utf8, sizeof utf8, format, arguments);
  va_end(arguments);
  if (formatted < 0) return;
  const int length = formatted < kFormatBufferSize ? formatted : kFormatBufferSize - 1;
  platform::printStandardOutput(std::string_view(utf8, static_cast<std::size_t>(length)));
}

void framedBox(int width, int height) {
  const int x0 = (platform::kTextColumns - width) / 2;
  const int y0 = (platform::kTextRows - height) / 2;
  constexpr unsigned char kShade = 0xB2;
  // Shadow along the bottom and the right of the box.
  platform::fillRectangle(x0 + 1, y0 + height + 1, x0 + width + 1, y0 + height + 1, kShade, 0x01);
  platform::fillRectangle(x0 + width + 1, y0 + 1, x0 + width + 1, y0 + height + 1, kShade, 0x01);

  setConsoleWindow(x0 + 1, y0 + 1, width + x0 + 1, y0 + height + 1);
  setConsoleAttribute(0x00);
  clearConsoleWindow();
  constexpr unsigned char kFrame = 0x0E;
  const int right = x0 + width;
  const int bottom = y0 + height;
  for (int column = x0 + 1; column < right; ++column) {
    platform::putCell(column, y0, 0xCD, kFrame);      // ═
    platform::putCell(column, bottom, 0xCD, kFrame);
  }
  for (int row = y0 + 1; row < bottom; ++row) {
    platform::putCell(x0, row, 0xBA, kFrame);         // ║
    platform::putCell(right, row, 0xBA, kFrame);
  }
  platform::putCell(x0, y0, 0xC9, kFrame);            // ╔
  platform::putCell(right, y0, 0xBB, kFrame);         // ╗
  platform::putCell(x0, bottom, 0xC8, kFrame);        // ╚
  platform::putCell(right, bottom, 0xBC, kFrame);     // ╝

  setConsoleWindow(x0 + 2, y0 + 2, width + x0 - 1, y0 + height - 2);
  setConsoleAttribute(0x0F);
  platform::presentScreen();
}

void showStartScreen(bool graphicsPreview) {
  platform::setDisplayMode(platform::kTextMode);
  platform::hideCursor();
  setConsoleWindow(1, 1, 80, 25);
  fillConsoleScreen(0xB2, 0, 9);
  consoleCursorTo(0, 0);
  if (graphicsPreview) {
    setConsoleAttribute(0x9B);
    consolePrint("                            PHASE D'ANALYSE DU SCRIPT                           ");
  } else {
    setConsoleAttribute(0xCF);
    consolePrint("                                CALCUL DE L'IMAGE                               ");
  }
  framedBox(60, 20);
}
