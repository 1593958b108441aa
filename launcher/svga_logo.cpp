#include "launcher/svga_logo.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "launcher/card_code.h"
#include "launcher/logo_picture.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/speaker.h"
#include "platform/textscreen.h"
#include "videocard/bank_switching.h"
#include "videocard/set_mode.h"

namespace launcher {
using namespace videocard;

namespace {

constexpr std::uint16_t kWindowSegment = 0xA000;
constexpr std::uint32_t kBankSize = 0x10000;
constexpr char kWaitingLine[] = "version spéciale PC·ORBITA ■ Un instant svp...";
constexpr std::uint16_t kTextColour = 0x0F;
constexpr int kLogoShownMilliseconds = 1500;

// One row at its byte address, in two parts where it crosses a bank boundary.
void writeRow(VideoCardState& state, std::uint32_t address, const std::vector<std::uint8_t>& row) {
  std::size_t done = 0;
  while (done < row.size()) {
    const std::uint32_t at = address + static_cast<std::uint32_t>(done);
    const std::uint32_t offset = at % kBankSize;
    const std::size_t part = std::min<std::size_t>(row.size() - done, kBankSize - offset);
    setBank(state, static_cast<int>(at / kBankSize));
    writeMemoryBlock(*state.machine, kWindowSegment, static_cast<std::uint16_t>(offset),
                     std::span<const std::uint8_t>(row.data() + done, part));
    done += part;
  }
}

void drawPicture(VideoCardState& state, std::FILE* picture) {
  std::vector<std::uint8_t> palette(kLogoPaletteBytes, 0);
  std::fread(palette.data(), 1, palette.size(), picture);
  loadDacColours(state, 0, palette);
  setScreenEnabled(state, false);
  const int bytesPerLine = state.bytesPerLine > 0 ? state.bytesPerLine : state.mode.bytesPerLine;
  std::vector<std::uint8_t> row(kLogoWidth);
  for (int y = 0; y < kLogoHeight; ++y) {
    std::fill(row.begin(), row.end(), 0);
    std::fread(row.data(), 1, row.size(), picture);
    writeRow(state, static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(bytesPerLine), row);
  }
  setScreenEnabled(state, true);
}

void printThroughBios(platform::VideoMachine& machine, const std::string& cp437) {
  for (const char character : cp437) {
    platform::BiosRegisters registers;
    registers.ax = static_cast<std::uint16_t>(0x0E00 | static_cast<unsigned char>(character));
    registers.bx = kTextColour;
    platform::videoBios(machine, registers);
  }
}

}  // namespace

void showSvgaLogo(platform::VideoMachine& machine, int cardCode, const char* pictureFile) {
  const ModeEntry mode = logoMode(cardCode);
  VideoCardState state = makeVideoCardState(machine);
  selectCard(state, mode.card);
  setMode(state, mode);
  if (std::FILE* picture = platform::openRegularFile(pictureFile)) {
    drawPicture(state, picture);
    std::fclose(picture);
  }
  const std::string line = platform::utf8ToCp437(kWaitingLine);
  printThroughBios(machine, line);
  // A log or a pipe has no graphics screen: the line reaches it too.
  platform::logPrintedText(line + "\n");
  // The window redraws at most every 40 ms and the front end takes the launcher's place at
  // once: the logo is put on the screen now and left there a moment.
  if (platform::presentVideoNow(machine)) platform::pauseMilliseconds(kLogoShownMilliseconds);
}

}  // namespace launcher
