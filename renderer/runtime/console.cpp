#include "renderer/runtime/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/textscreen.h"
#include "renderer/runtime/console_window.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

constexpr int kConsoleBufferSize = 160;  // most messages fit, formatted without the heap
// UTF-8 takes up to three bytes for each code page 437 character of the sources.
constexpr int kFormatBufferSize = 3 * kConsoleBufferSize + 1;

}  // namespace

// File names are limited by the system only, so a message that names one may be longer than
// the screen's line: it is written whole (running past the window's edge, as long lines do).
void consolePrint(const char* format, ...) {
  char utf8[kFormatBufferSize];
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  const int formatted = std::vsnprintf(utf8, sizeof utf8, format, arguments);
  va_end(arguments);
  if (formatted < 0) {
    va_end(again);
    return;
  }
  std::string longText;
  std::string_view text(utf8, static_cast<std::size_t>(formatted));
  if (formatted >= kFormatBufferSize) {
    longText.resize(static_cast<std::size_t>(formatted) + 1);
    std::vsnprintf(longText.data(), longText.size(), format, again);
    longText.resize(static_cast<std::size_t>(formatted));
    text = longText;
  }
  va_end(again);
  char cp437[kConsoleBufferSize];
  const auto length = platform::utf8ToCp437Into(text, cp437, sizeof cp437);
  if (length < sizeof cp437) {
    writeConsoleText(cp437, static_cast<int>(length));
    return;
  }
  const std::string whole = platform::utf8ToCp437(text);
  writeConsoleText(whole.data(), static_cast<int>(whole.size()));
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
  platform::drawDoubleFrame(x0, y0, right, bottom, kFrame);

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

}  // namespace renderer
