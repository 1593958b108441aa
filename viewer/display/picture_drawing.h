#pragma once
// Drawing the kept rows of a picture into the video mode: every n-th pixel of every n-th row
// inside the window, each repeated m times across and down; redrawing the window from the row
// store; and changing the pixels already shown by an adjustment step.
#include <cstdint>
#include <vector>

#include "videocard/bank_switching.h"
#include "viewer/display/colour_adjust.h"
#include "viewer/display/panning.h"
#include "viewer/display/picture_rows.h"

namespace viewer {
using namespace videocard;

struct PictureCanvas {
  VideoCardState* card = nullptr;
  int colourClass = 1;
  bool rgbOrder = false;              // 24 bits: red, green, blue in memory
  ColourAdjustment adjustment;        // 15, 16 and 24 bits: applied as pixels are drawn
  const std::uint8_t* greyLevel = nullptr;  // 16 colours: the level of each index
  PanView view;
  ViewGeometry geometry;
  std::vector<std::uint8_t> line;     // one screen line in the mode's memory format
};

// Recomputes the geometry for the card's mode and the view.
void placeCanvas(PictureCanvas& canvas);

// Draws picture row `row` (kept form) when it falls inside the window.
void drawKeptRow(PictureCanvas& canvas, const std::uint8_t* kept, int row);

// Draws the window again from the kept rows; stops early (false) when `interrupted` says so.
bool redrawWindow(PictureCanvas& canvas, PictureRows& rows, bool (*interrupted)());

// 15, 16 and 24 bits: every pixel of the window on the screen is changed by the step, by the
// adjustment rule (a pixel whose new value would leave its range stays as it is).
void adjustShownPixels(PictureCanvas& canvas, const ColourAdjustment& step);

}  // namespace viewer
