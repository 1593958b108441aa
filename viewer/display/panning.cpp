/*
 * Works out, for each axis separately, which part of a picture a screen mode shows and where it
 * lands. viewGeometry turns a PanView and a mode size into two WindowSpans, and screenLineOfRow
 * then maps picture rows through such a span. movePanCentre changes the view with the same window
 * size arithmetic, so a stored centre agrees with the window drawn from it.
 */
#include "viewer/display/panning.h"

#include <algorithm>

namespace viewer {

namespace {

// Rounds up, because row 0 is sampled too: 5 rows at reduction 2 give rows 0, 2 and 4, so 3.
int sampledCount(int size, int reduction) { return (size + reduction - 1) / reduction; }

WindowSpan spanFor(int pictureSize, int modeSize, int reduction, int magnification, int centre) {
  WindowSpan span;
  span.screenSize = std::max(modeSize - modeSize % magnification, 0);
  const int visible = span.screenSize / magnification * reduction;
  if (pictureSize <= visible) {
    // Shown whole and centred on the screen.
    span.start = 0;
    span.visible = pictureSize;
    span.shownCount = sampledCount(pictureSize, reduction);
    span.screenStart = (span.screenSize - span.shownCount * magnification) / 2;
    return span;
  }
  const int unit = reduction * magnification;
  // The upper bound is above zero here, since a picture no larger than the window has already
  // returned.
  int start = std::clamp(centre - visible / 2, 0, pictureSize - visible);
  // Rounding down keeps the window inside the picture. The start must stay a multiple of the
  // reduction, because screenLineOfRow tests the row number itself, not its distance from the
  // start.
  start -= start % unit;
  span.start = start;
  span.visible = visible;
  span.shownCount = span.screenSize / magnification;
  span.screenStart = 0;
  return span;
}

int keptCentre(int centre, int pictureSize, int modeSize, int reduction, int magnification) {
  const int screen = std::max(modeSize - modeSize % magnification, 0);
  const int visible = screen / magnification * reduction;
  if (pictureSize <= visible) return pictureSize / 2;
  // These bounds match the clamp in spanFor: for 1000 pixels and a window of 640 the centre stays
  // within 320 to 680, giving starts 0 to 360. Without them, moves past an edge would pile up and
  // have to be undone first.
  return std::clamp(centre, visible / 2, pictureSize - visible + visible / 2);
}

}  // namespace

PanView centredView(int pictureWidth, int pictureHeight, int reduction, int magnification) {
  return {pictureWidth, pictureHeight, std::max(reduction, 1), std::max(magnification, 1),
          pictureWidth / 2, pictureHeight / 2};
}

ViewGeometry viewGeometry(const PanView& view, int modeWidth, int modeHeight) {
  const int reduction = std::max(view.reduction, 1);
  const int magnification = std::max(view.magnification, 1);
  return {spanFor(view.pictureWidth, modeWidth, reduction, magnification, view.centreX),
          spanFor(view.pictureHeight, modeHeight, reduction, magnification, view.centreY)};
}

void movePanCentre(PanView& view, int deltaX, int deltaY, int modeWidth, int modeHeight) {
  const int reduction = std::max(view.reduction, 1);
  const int magnification = std::max(view.magnification, 1);
  view.centreX = keptCentre(view.centreX + deltaX, view.pictureWidth, modeWidth, reduction,
                            magnification);
  view.centreY = keptCentre(view.centreY + deltaY, view.pictureHeight, modeHeight, reduction,
                            magnification);
}

int screenLineOfRow(const WindowSpan& span, int reduction, int magnification, int row) {
  if (row % reduction != 0 || row < span.start || row >= span.start + span.visible) return -1;
  const int index = (row - span.start) / reduction;
  if (index >= span.shownCount) return -1;
  return span.screenStart + index * magnification;
}

}  // namespace viewer
