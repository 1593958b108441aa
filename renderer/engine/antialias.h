#pragma once
// The three anti-aliasing loops besides `nul`:
//  - soigne: every pixel is the mean of the four samples at its corners' centres, one sample
//    row per line, so a line costs about one ray per pixel and is blurred by a 2 x 2 box;
//  - rapide: bands of six lines in blocks of 6 x 6 pixels, probes at the block corners and
//    centre; a quadrant whose centre and corner agree within the threshold is filled by
//    copying those two probes, any other quadrant is traced pixel by pixel;
//  - recursif: each pixel's square is split while its corners differ, down to quarter-pixel
//    samples, sharing the grid edges with the left neighbour and the line above.
#include "renderer/engine/render.h"

void renderLinesSoigne(RenderJob& job);
void renderLinesRapide(RenderJob& job);
void renderLinesRecursif(RenderJob& job);

// 1 when -threshold <= a - b <= threshold, else 0.
int similarWithinThreshold(int a, int b, int threshold);

// One sample of the recursive loop's grid, in 0 .. 255 units.
struct GridSample {
  int red = 0, green = 0, blue = 0;
  int state = 0;  // 0 not computed, 1 computed, 3 computed on a force_crenelage surface
};

constexpr int kGridCells = 5;  // quarter-pixel steps 0 .. 4 across the pixel

// The grid of the current pixel, indexed [gx][gy] from the pixel's top-left corner.
struct SampleGrid {
  GridSample cells[kGridCells][kGridCells];
};

// The recursive step: makes sure the square (gx, gy) .. (gx + size, gy + size) of the grid
// of pixel (x, y) has its corners sampled, and gives their mean, or splits the square in four
// when a corner differs from the mean by the threshold or more.
void subdivideSquare(RenderJob& job, SampleGrid& grid, int gx, int gy, int x, int y, int out[3],
                     int size);
