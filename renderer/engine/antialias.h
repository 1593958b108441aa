#pragma once
// The four pixel loops, each cut into units of work that threads trace apart and the render
// hands over in picture order:
//  - nul: one sample at each pixel centre (a random point of the pixel with `artefact`); a
//    unit is one line;
//  - soigne: every pixel is the mean of the four samples at its corners' centres, one sample
//    row per line, so a line costs about one ray per pixel and is blurred by a 2 x 2 box; a
//    unit is one sample row, and line j is made of rows j - 1 and j when handed over;
//  - rapide: bands of six lines in blocks of 6 x 6 pixels, probes at the block corners and
//    centre; a quadrant whose centre and corner agree within the threshold is filled by
//    copying those two probes, any other quadrant is traced pixel by pixel. A unit is one
//    band at a multiple of 6; the band's first line is the last row of the band above (the
//    picture's first line aside), so a band traces its first row's probes again but fills
//    nothing there. Lines before the first multiple of 6 of the range are traced like `nul`;
//  - recursif: each pixel's square is split while its corners differ, down to quarter-pixel
//    samples, sharing the grid edges with the left neighbour and the line above. A unit is a
//    band of four lines at a multiple of 4, whose first line starts its upper edge afresh.
// Every unit starts with its own generators (one per line) and no remembered shadow blocker,
// so what it traces does not depend on which thread traced it or on what came before.
#include <memory>
#include <vector>

#include "renderer/engine/render.h"

namespace renderer {

constexpr int kRapideBand = 6;     // lines of a `rapide` band
constexpr int kRecursifBand = 4;   // lines of a `recursif` unit

// One unit of work. line: the line of a nul or lead-in line, the sample row of soigne, the
// top line of a band.
enum class UnitKind { Line, LeadInLine, SampleRow, Band, BandBottom, RecursiveBand };
struct RenderUnit {
  UnitKind kind = UnitKind::Line;
  int line = 0;
};

// Where the handed-over lines go, on the render's own thread: the picture and the preview,
// and what a loop carries from one unit to the next (soigne's previous sample row, rapide's
// last band row).
struct LineOutput {
  NativePicture* picture = nullptr;
  PreviewState* preview = nullptr;
  int width = 0;
  int firstLine = 0;  // the first line this run writes
  int endLine = 0;
  std::unique_ptr<PixelBuffer> line;     // one picture line
  std::unique_ptr<PixelBuffer> carried;  // sized for the widest row a loop carries
};

// The buffers one thread's units work in (allocated before the threads start).
struct LoopScratch {
  std::unique_ptr<PixelBuffer> bandSamples, bandFlags;  // rapide: rows 0 .. 6 of a band
  std::unique_ptr<PixelBuffer> edge[4];                 // recursif: red, green, blue, state
  std::vector<SearchedSample> searched;                 // samples searched ahead of their shading
};

struct PixelLoop {
  // The units for the lines firstLine .. endLine - 1, in picture order; rangeStart is the
  // first line of the whole range asked for (a resume moves firstLine past it). May move the
  // environment's first line to where the loop's own work starts.
  void (*plan)(Environment& environment, int rangeStart, int firstLine, int endLine,
               std::vector<RenderUnit>& units);
  // Bytes of one unit's result for a picture of this width.
  std::size_t (*unitBytes)(int width);
  void (*prepare)(LoopScratch& scratch, int width);
  // Traces the unit into result (on a thread of the pool).
  void (*trace)(RenderJob& job, LoopScratch& scratch, const RenderUnit& unit, std::uint8_t* result);
  // Marks on the preview the lines the unit will give, before it is waited for.
  void (*mark)(LineOutput& output, const RenderUnit& unit);
  // Writes and shows the unit's lines in order, testing the keyboard where the loop stops
  // between lines; false when a waiting key stopped it (the lines before stay written).
  bool (*handOver)(LineOutput& output, const RenderUnit& unit, const std::uint8_t* result);
};

// The loop of an anti-aliasing mode (0 nul, 1 soigne, 2 rapide, 3 recursif); null for others.
const PixelLoop* pixelLoopOf(int mode);

// 1 when -threshold <= a - b <= threshold, else 0.
int similarWithinThreshold(int a, int b, int threshold);

// One sample of the recursive loop's grid, in 0 .. 255 units.
struct GridSample {
  int red = 0, green = 0, blue = 0;
  int state = 0;  // 0 not computed, 1 computed, 3 computed on a force_crenelage surface
};

constexpr int kGridCells = 5;  // quarter-pixel steps 0 .. 4 across the pixel

// The pixel corners of one line (row 0 its top, row 1 its bottom, columns 0 .. width) whose
// camera rays were searched ahead of their shading; a null row was not.
struct SearchedCorners {
  SearchedSample* rows[2] = {nullptr, nullptr};
};

// The grid of the current pixel, indexed [gx][gy] from the pixel's top-left corner, and the
// line's corners searched ahead.
struct SampleGrid {
  GridSample cells[kGridCells][kGridCells];
  SearchedCorners corners;
};

// The recursive step: makes sure the square (gx, gy) .. (gx + size, gy + size) of the grid
// of pixel (x, y) has its corners sampled, and gives their mean, or splits the square in four
// when a corner differs from the mean by the threshold or more.
void subdivideSquare(RenderJob& job, SampleGrid& grid, int gx, int gy, int x, int y, int out[3],
                     int size);

}  // namespace renderer
