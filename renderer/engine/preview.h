#pragma once
// The preview of a render: the picture's pixels shown on the 320 x 200 x 256 screen as they
// are computed, in the 3-3-2 colour cube with error diffusion or in 64 greys, or, without
// the graphics screen, a text progress line once per picture line.
#include "renderer/runtime/run_state.h"

namespace renderer {

constexpr int kPreviewMaxWidth = 1024;    // wider pictures get the progress line
constexpr int kPreviewErrorEntries = kPreviewMaxWidth + 2;
constexpr int kMarkerColour = 255;

struct PreviewState {
  int width = 0;
  int height = 0;
  bool graphics = false;    // the graphics screen is used
  bool colour = true;       // the colour cube, else the greys
  bool lineMarker = false;  // the line being computed is marked in colour 255
  // Error diffusion: per channel two rows, chosen by the parity of the line.
  signed char errorRed[2][kPreviewErrorEntries] = {};
  signed char errorGreen[2][kPreviewErrorEntries] = {};
  signed char errorBlue[2][kPreviewErrorEntries] = {};
};

// Chooses how the render shows its progress: the graphics screen (previewOpen) when the
// options ask for it and the picture is at most 1024 pixels wide, else two blank console
// lines and the progress line. Starts the preview afresh.
void previewBegin(PreviewState& preview, const RenderOptions& options, int width, int height);

// Switches to the graphics screen, loads the palette of the chosen kind, clears the error
// rows and draws a frame in colour 255 around the picture's border.
void previewOpen(PreviewState& preview, int width, int height);

// Shows one computed pixel (bytes 0 .. 255); without the graphics screen prints the progress
// line when x is 0. The pixels of a line come in order, and the lines in picture order.
void previewPlot(PreviewState& preview, int x, int y, int red, int green, int blue);

// The same in the form of the native picture's PreviewPlot: context is the PreviewState.
void previewPlotPixel(void* preview, int x, int y, int red, int green, int blue);

// Colour 255 over row y, when the graphics screen is on and the marker is asked for.
void previewMarkLine(const PreviewState& preview, int y);

}  // namespace renderer
