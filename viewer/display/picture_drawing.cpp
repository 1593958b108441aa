/*
 * Turns kept picture rows into screen lines through a PictureCanvas. placeCanvas works out the
 * window, drawKeptRow builds one sampled and magnified line in canvas.line and writes it, and
 * redrawWindow does so for the rows the window shows. The drawing relies on canvas.geometry, so
 * placeCanvas has to run again after the view or the mode changes. adjustShownPixels takes another
 * path: it reads video memory back, changes the pixels and writes them, without using the kept
 * rows.
 */
#include "viewer/display/picture_drawing.h"

#include <algorithm>

#include "platform/card/pc_video.h"
#include "videocard/pixel_writers.h"
#include "viewer/display/picture_pixels.h"

namespace viewer {
using namespace videocard;

namespace {

constexpr std::uint16_t kWindowSegment = 0xa000;

bool paletteClass(int colourClass) { return colourClass <= kColour256; }

// The memory-format pixel of one kept pixel.
void screenPixel(const PictureCanvas& canvas, const std::uint8_t* kept, std::uint8_t* out) {
  if (canvas.colourClass == kColour16) {
    // Without a level table the index is simply scaled down, so index 200 gives level 12.
    out[0] = canvas.greyLevel != nullptr ? canvas.greyLevel[kept[0]] : kept[0] >> 4;
    return;
  }
  if (canvas.colourClass == kColour256) {
    out[0] = kept[0];
    return;
  }
  Rgb8 colour{kept[0], kept[1], kept[2]};
  adjustColour(canvas.adjustment, colour);
  packHighColour(canvas.colourClass, canvas.rgbOrder, colour, out);
}

// The screen line for a kept row: the sampled pixels, each magnification times.
void buildLine(PictureCanvas& canvas, const std::uint8_t* kept) {
  const WindowSpan& across = canvas.geometry.across;
  const int reduction = canvas.view.reduction;
  const int magnification = canvas.view.magnification;
  const int keptBytes = keptBytesPerPixel(canvas.colourClass);
  const int screenBytes = bytesPerPixel(canvas.colourClass);
  canvas.line.assign(static_cast<std::size_t>(across.shownCount * magnification * screenBytes), 0);
  std::uint8_t pixel[4] = {};
  for (int k = 0; k < across.shownCount; ++k) {
    // With start 10 and reduction 2 the columns taken are 10, 12, 14 and so on.
    const int column = across.start + k * reduction;
    screenPixel(canvas, kept + static_cast<std::size_t>(column) * keptBytes, pixel);
    for (int repeat = 0; repeat < magnification; ++repeat)
      std::copy(pixel, pixel + screenBytes,
                canvas.line.begin() + (k * magnification + repeat) * screenBytes);
  }
}

std::uint32_t screenAddress(const VideoCardState& card, int x, int y, int pixelBytes) {
  return static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(card.bytesPerLine) +
         static_cast<std::uint32_t>(x * pixelBytes);
}

std::uint8_t readScreenByte(VideoCardState& card, std::uint32_t address) {
  // The bank is chosen for each byte, because a screen line can cross a 64 KB boundary part of the
  // way along.
  setBank(card, static_cast<int>(address >> 16));
  return platform::readMemory(*card.machine, kWindowSegment,
                              static_cast<std::uint16_t>(address & 0xffff));
}

}  // namespace

void placeCanvas(PictureCanvas& canvas) {
  canvas.geometry = viewGeometry(canvas.view, canvas.card->mode.width, canvas.card->mode.height);
}

void drawKeptRow(PictureCanvas& canvas, const std::uint8_t* kept, int row) {
  const int magnification = canvas.view.magnification;
  const int screenLine =
      screenLineOfRow(canvas.geometry.down, canvas.view.reduction, magnification, row);
  // A negative line means the row has no place on the screen.
  if (screenLine < 0 || canvas.geometry.across.shownCount <= 0) return;
  buildLine(canvas, kept);
  for (int repeat = 0; repeat < magnification; ++repeat)
    writeLine(*canvas.card, canvas.geometry.across.screenStart, screenLine + repeat, canvas.line);
}

bool redrawWindow(PictureCanvas& canvas, PictureRows& rows, bool (*interrupted)()) {
  const WindowSpan& down = canvas.geometry.down;
  for (int k = 0; k < down.shownCount; ++k) {
    const int row = down.start + k * canvas.view.reduction;
    if (row >= rows.height) break;
    // A row the store cannot give is skipped, and its screen lines stay as they were.
    if (const std::uint8_t* kept = keptRow(rows, row)) drawKeptRow(canvas, kept, row);
    // Asked after a row and not in the middle of one, so a stop leaves whole rows on the screen.
    if (interrupted != nullptr && interrupted()) return false;
  }
  return true;
}

void adjustShownPixels(PictureCanvas& canvas, const ColourAdjustment& step) {
  // Palette modes hold indexes in video memory, so their colours change through the DAC instead.
  if (paletteClass(canvas.colourClass) || isNeutral(step)) return;
  VideoCardState& card = *canvas.card;
  const int pixelBytes = bytesPerPixel(canvas.colourClass);
  const WindowSpan& across = canvas.geometry.across;
  const WindowSpan& down = canvas.geometry.down;
  const int width = across.shownCount * canvas.view.magnification;
  const int height = down.shownCount * canvas.view.magnification;
  std::vector<std::uint8_t> line(static_cast<std::size_t>(width * pixelBytes));
  for (int y = down.screenStart; y < down.screenStart + height; ++y) {
    const std::uint32_t address = screenAddress(card, across.screenStart, y, pixelBytes);
    for (std::size_t i = 0; i < line.size(); ++i)
      line[i] = readScreenByte(card, address + static_cast<std::uint32_t>(i));
    for (int x = 0; x < width; ++x) {
      std::uint8_t* at = line.data() + x * pixelBytes;
      Rgb8 colour = unpackHighColour(canvas.colourClass, canvas.rgbOrder, at);
      // Pixels for which adjustColour returns false go back with the bytes that were read.
      if (adjustColour(step, colour))
        packHighColour(canvas.colourClass, canvas.rgbOrder, colour, at);
    }
    writeLine(card, across.screenStart, y, line);
  }
}

}  // namespace viewer
