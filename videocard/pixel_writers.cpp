// Pixel and line writers per colour class over the banked A000h window.
#include "videocard/pixel_writers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "videocard/vga_ports.h"

namespace videocard {

namespace {

using platform::VideoMachine;
using platform::writeIndexed;

constexpr std::uint16_t kWindowSegment = 0xa000;
// Both the size of the window and the divisor that splits an address into bank and offset.
constexpr std::uint32_t kBankSize = 0x10000;
constexpr int kClearBanks = 16;

// Uses the line length in the state, not the one in the mode entry, because setMode may replace it
// with the VESA BIOS's. y must not be negative.
std::uint32_t lineStart(const VideoCardState& state, int y) {
  return static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(state.bytesPerLine);
}

bool inside(const VideoCardState& state, int x, int y) {
  return x >= 0 && y >= 0 && x < state.mode.width && y < state.mode.height;
}

// Writes bytes from a video memory address on, switching banks where the run crosses one.
void writeRun(VideoCardState& state, std::uint32_t address, const std::uint8_t* bytes,
              std::size_t count) {
  // Each pass writes up to the end of the current bank. A 640-byte run from 65280 puts 256 bytes
  // at offset 65280 of bank 0, then 384 bytes at offset 0 of bank 1.
  while (count > 0) {
    const std::uint32_t offset = address % kBankSize;
    const std::size_t part = std::min<std::size_t>(count, kBankSize - offset);
    setBank(state, static_cast<int>(address / kBankSize));
    platform::writeMemoryBlock(*state.machine, kWindowSegment, static_cast<std::uint16_t>(offset),
                               std::span<const std::uint8_t>(bytes, part));
    address += static_cast<std::uint32_t>(part);
    bytes += part;
    count -= part;
  }
}

// ---- 16 colours: through the graphics controller ----

void planarPixel(VideoCardState& state, int x, int y, std::uint32_t value) {
  if (!inside(state, x, y)) return;
  VideoMachine& machine = *state.machine;
  const std::uint32_t address = lineStart(state, y) + static_cast<std::uint32_t>(x / 8);
  setBank(state, static_cast<int>(address / kBankSize));
  const std::uint16_t offset = static_cast<std::uint16_t>(address % kBankSize);
  // The bit mask lets only this pixel through: x = 13 gives 0x80 >> 5 = 0x04.
  writeIndexed(machine, kGraphics, 0x08, static_cast<std::uint8_t>(0x80 >> (x % 8)));
  // In write mode 2 the low four bits of the byte written are the colour, one bit per plane, so a
  // single write reaches all four planes. The map mask is not set here; planarLine therefore has
  // to leave all planes enabled.
  writeIndexed(machine, kGraphics, 0x05, 0x02);
  writeIndexed(machine, kGraphics, 0x03, 0x00);
  platform::readMemory(machine, kWindowSegment, offset);  // loads the latches
  platform::writeMemory(machine, kWindowSegment, offset, static_cast<std::uint8_t>(value & 0x0f));
  // Back to the full bit mask and write mode 0, so that later plain writes store whole bytes.
  writeIndexed(machine, kGraphics, 0x08, 0xff);
  writeIndexed(machine, kGraphics, 0x05, 0x00);
}

// One plane byte of eight pixels: bit 7 the leftmost.
std::uint8_t planeBits(const std::uint8_t* pixels, int first, int count, int plane) {
  // Pixel i lands at bit 7 - (first + i), so first + count must not exceed 8. With first 3 and
  // colours 0, 1, 2, 3, 4, plane 0 takes the second and fourth pixels: 0x08 | 0x02 = 0x0a.
  std::uint8_t bits = 0;
  for (int i = 0; i < count; ++i)
    if (pixels[i] & (1 << plane)) bits |= static_cast<std::uint8_t>(0x80 >> (first + i));
  return bits;
}

// Each byte column is written plane by plane through the map mask, with the bit mask keeping
// the pixels outside the line at both ends.
void planarLine(VideoCardState& state, int x, int y, const std::uint8_t* pixels, int count) {
  VideoMachine& machine = *state.machine;
  // Write mode 0, plain replace and set/reset off: the byte written goes to the enabled plane
  // unchanged. The line must already be clipped, as writeLine does.
  writeIndexed(machine, kGraphics, 0x05, 0x00);
  writeIndexed(machine, kGraphics, 0x03, 0x00);
  writeIndexed(machine, kGraphics, 0x01, 0x00);
  int done = 0;
  while (done < count) {
    const int column = x + done;
    const int first = column % 8;
    // Pixels up to the end of this byte or of the line, whichever comes first. 19 pixels from x =
    // 3 split into runs of 5, 8 and 6.
    const int run = std::min(8 - first, count - done);
    const std::uint32_t address = lineStart(state, y) + static_cast<std::uint32_t>(column / 8);
    setBank(state, static_cast<int>(address / kBankSize));
    const std::uint16_t offset = static_cast<std::uint16_t>(address % kBankSize);
    // One bit per pixel of the run. For that line the first byte gives 0x1f (first 3, run 5) and
    // the last 0xfc (first 0, run 6). The shift cannot go negative, since run is at most 8 -
    // first.
    const std::uint8_t mask =
        static_cast<std::uint8_t>((0xff >> first) & (0xff << (8 - first - run)));
    writeIndexed(machine, kGraphics, 0x08, mask);
    for (int plane = 0; plane < 4; ++plane) {
      writeIndexed(machine, kSequencer, 0x02, static_cast<std::uint8_t>(1 << plane));
      // The read fills the latches, from which the write takes the bits outside the mask; without
      // it the neighbouring pixels would get stale data.
      platform::readMemory(machine, kWindowSegment, offset);
      platform::writeMemory(machine, kWindowSegment, offset,
                            planeBits(pixels + done, first, run, plane));
    }
    done += run;
  }
  // All planes and all bits enabled again; planarPixel relies on this map mask.
  writeIndexed(machine, kSequencer, 0x02, 0x0f);
  writeIndexed(machine, kGraphics, 0x08, 0xff);
}

// ---- Packed classes: 1, 2 or 3 bytes per pixel ----

// Low byte first: words as the card stores them, 24-bit values as blue, green, red.
void packedValue(std::uint32_t value, std::uint8_t* bytes) {
  // Fills three bytes whatever the class, so the buffer must hold three; packedPixel then writes
  // only as many as the class uses. 0x123456 becomes 56, 34, 12.
  bytes[0] = static_cast<std::uint8_t>(value & 0xff);
  bytes[1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
  bytes[2] = static_cast<std::uint8_t>((value >> 16) & 0xff);
}

// The class is a template argument so that each instance has the plain PixelWriter signature and
// fits in the table below.
template <int kClass>
void packedPixel(VideoCardState& state, int x, int y, std::uint32_t value) {
  if (!inside(state, x, y)) return;
  std::uint8_t bytes[3];
  packedValue(value, bytes);
  const int size = bytesPerPixel(kClass);
  // A 24-bit pixel split by a bank boundary is written in its two parts.
  writeRun(state, lineStart(state, y) + static_cast<std::uint32_t>(x * size), bytes,
           static_cast<std::size_t>(size));
}

// Does no clipping of its own: x, y and count must lie on the screen, and pixels must hold count
// times the pixel size in bytes.
template <int kClass>
void packedLine(VideoCardState& state, int x, int y, const std::uint8_t* pixels, int count) {
  const int size = bytesPerPixel(kClass);
  writeRun(state, lineStart(state, y) + static_cast<std::uint32_t>(x * size), pixels,
           static_cast<std::size_t>(count * size));
}

// Indexed by colour class number. The three tables must keep the same order, or a mode would be
// drawn with the pixel size of another.
constexpr std::array<PixelWriter, kColourClassCount> kPixelWriters = {
    planarPixel, packedPixel<kColour256>, packedPixel<kColourHigh15>, packedPixel<kColourHigh16>,
    packedPixel<kColourTrue24>};
constexpr std::array<LineWriter, kColourClassCount> kLineWriters = {
    planarLine, packedLine<kColour256>, packedLine<kColourHigh15>, packedLine<kColourHigh16>,
    packedLine<kColourTrue24>};
constexpr std::array<int, kColourClassCount> kBytesPerPixel = {1, 1, 2, 2, 3};

bool knownClass(int colourClass) { return colourClass >= 0 && colourClass < kColourClassCount; }

}  // namespace

PixelWriter pixelWriterFor(int colourClass) {
  return knownClass(colourClass) ? kPixelWriters[static_cast<std::size_t>(colourClass)] : nullptr;
}

LineWriter lineWriterFor(int colourClass) {
  return knownClass(colourClass) ? kLineWriters[static_cast<std::size_t>(colourClass)] : nullptr;
}

// An unknown class gives 1 rather than 0, so the result can be used as a divisor.
int bytesPerPixel(int colourClass) {
  return knownClass(colourClass) ? kBytesPerPixel[static_cast<std::size_t>(colourClass)] : 1;
}

void writePixel(VideoCardState& state, int x, int y, std::uint32_t value) {
  if (state.mode.width <= 0) return;
  if (PixelWriter writer = pixelWriterFor(state.mode.colourClass)) writer(state, x, y, value);
}

void writeLine(VideoCardState& state, int x, int y, std::span<const std::uint8_t> pixels) {
  if (state.mode.width <= 0 || y < 0 || y >= state.mode.height) return;
  LineWriter writer = lineWriterFor(state.mode.colourClass);
  if (!writer) return;
  const int size = bytesPerPixel(state.mode.colourClass);
  // Bytes left over after the last whole pixel are dropped.
  int count = static_cast<int>(pixels.size()) / size;
  const std::uint8_t* first = pixels.data();
  // Clipped to the screen at both ends.
  if (x < 0) {
    // Skips the pixels left of the screen. 400 one-byte pixels at x = -10 on a 320-wide screen
    // become 390 from x = 0, which the next step cuts to 320. A line wholly off either side ends
    // with a count of 0 or less and is not written.
    first += static_cast<std::size_t>(-x * size);
    count += x;
    x = 0;
  }
  count = std::min(count, state.mode.width - x);
  if (count > 0) writer(state, x, y, first, count);
}

void clearVideoMemory(VideoCardState& state) {
  VideoMachine& machine = *state.machine;
  if (state.mode.width > 0 && state.mode.colourClass == kColour16) {
    // A previous user may have left any of these registers changed. With all planes enabled in
    // write mode 0, one zero byte clears eight pixels in all four planes.
    writeIndexed(machine, kSequencer, 0x02, 0x0f);
    writeIndexed(machine, kGraphics, 0x05, 0x00);
    writeIndexed(machine, kGraphics, 0x03, 0x00);
    writeIndexed(machine, kGraphics, 0x01, 0x00);
    writeIndexed(machine, kGraphics, 0x08, 0xff);
  }
  const std::vector<std::uint8_t> zeros(kBankSize, 0);
  // Each run starts at offset 0 and is exactly one bank long, so it needs no split.
  for (int bank = 0; bank < kClearBanks; ++bank)
    writeRun(state, bank * kBankSize, zeros.data(), zeros.size());
}

}  // namespace videocard
