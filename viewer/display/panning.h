#pragma once
namespace viewer {

// Where a picture lies on the screen: the window of the picture that is shown, centred on the
// pan centre, and where its corner lands on the screen, for a reduction and a magnification.

struct PanView {
  int pictureWidth = 0;
  int pictureHeight = 0;
  int reduction = 1;      // every n-th row and pixel is shown
  int magnification = 1;  // each shown pixel m times across, each row m times down
  int centreX = 0;        // the picture point shown in the middle of the screen
  int centreY = 0;
};

// One axis of the geometry.
struct WindowSpan {
  int screenSize = 0;  // the mode's size cut to a multiple of the magnification
  int start = 0;       // first picture row or column of the window, a multiple of the reduction
  int visible = 0;     // picture rows or columns inside the window
  int screenStart = 0; // screen line or column where the window's first one lands
  int shownCount = 0;  // sampled rows or columns drawn, each magnification times
};

struct ViewGeometry {
  WindowSpan across;
  WindowSpan down;
};

// A view of the whole picture centred on its middle.
PanView centredView(int pictureWidth, int pictureHeight, int reduction, int magnification);

ViewGeometry viewGeometry(const PanView& view, int modeWidth, int modeHeight);

// Moves the pan centre by the given picture pixels and keeps it where the window stays inside
// the picture (a picture that fits is kept centred).
void movePanCentre(PanView& view, int deltaX, int deltaY, int modeWidth, int modeHeight);

// The screen line of picture row `row`, or -1 when the row is not drawn (not a multiple of
// the reduction, or outside the window). Columns map the same way.
int screenLineOfRow(const WindowSpan& span, int reduction, int magnification, int row);

}  // namespace viewer
