#include "renderer/engine/antialias.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>


namespace {

constexpr int kSampleBytes = 4;  // red, green, blue, and a byte the writer ignores

// Samples (x, y) and stores its bytes at sample.
void sampleInto(RenderJob& job, double x, double y, std::uint8_t* sample) {
  Color colour;
  samplePixel(*job.engine, job.camera, x, y, colour);
  sample[0] = colourByte(colour.red);
  sample[1] = colourByte(colour.green);
  sample[2] = colourByte(colour.blue);
}

void plotSample(RenderJob& job, int x, int y, const std::uint8_t* sample) {
  previewPlot(*job.preview, x, y, sample[0], sample[1], sample[2]);
}

// ---- soigne ----

// S(i, j): the centre of cell (i, j), or a random point of it with `artefact`.
void sampleCellRow(RenderJob& job, int j, std::uint8_t* row) {
  const bool jitter = job.environment->artefact != 0;
  for (int i = 0; i <= job.camera.width; ++i) {
    double x = i + 0.5, y = j + 0.5;
    if (jitter) {
      x = i + unitRandom(job.engine->random);
      y = j + unitRandom(job.engine->random);
    }
    sampleInto(job, x, y, row + kSampleBytes * i);
  }
}

}  // namespace

void renderLinesSoigne(RenderJob& job) {
  const int width = job.camera.width;
  const std::size_t rowBytes = static_cast<std::size_t>(width + 1) * kSampleBytes;
  PixelBuffer first(rowBytes, "≡ Buffer pixel/rayon");
  PixelBuffer second(rowBytes, "≡ Buffer pixel/rayon");
  PixelBuffer line(static_cast<std::size_t>(width) * kSampleBytes, "≡ Buffer pixel/rayon");
  std::uint8_t* previous = first.bytes;
  std::uint8_t* current = second.bytes;
  bool havePrevious = false;
  // Line j is the mean of sample rows j - 1 and j: the pass over row first - 1 writes nothing.
  for (int j = job.environment->firstLine - 1; j < job.environment->lastLine; ++j) {
    if (keyStopsRender()) break;
    previewMarkLine(*job.preview, j);
    sampleCellRow(job, j, current);
    if (havePrevious) {
      for (int i = 0; i < width; ++i) {
        const std::uint8_t* a = current + kSampleBytes * i;
        const std::uint8_t* b = previous + kSampleBytes * i;
        std::uint8_t* pixel = line.bytes + kSampleBytes * i;
        for (int channel = 0; channel < 3; ++channel)
          pixel[channel] = static_cast<std::uint8_t>(
              (a[channel] + a[channel + kSampleBytes] + b[channel] + b[channel + kSampleBytes]) >> 2);
        plotSample(job, i, j, pixel);
      }
      writeNativeLine(*job.picture, line.bytes);
    }
    std::swap(previous, current);
    havePrevious = true;
  }
}

int similarWithinThreshold(int a, int b, int threshold) {
  return -threshold <= a - b && a - b <= threshold ? 1 : 0;
}

// ---- rapide ----

namespace {

constexpr int kBlock = 6;
constexpr int kBandRows = kBlock + 1;  // rows 0 .. 6: lines y .. y + 6, the last shared

// Seven sample rows with their flags. A row spans the picture plus the last block's overhang:
// a block starting at x = width - 1 reaches column width + 5.
struct BandBuffers {
  int columns;
  PixelBuffer samples;
  PixelBuffer flags;
  explicit BandBuffers(int width)
      : columns(width + kBlock),
        samples(static_cast<std::size_t>(kBandRows) * columns * kSampleBytes, "≡ Buffer suréchantillonnage"),
        flags(static_cast<std::size_t>(kBandRows) * columns * kSampleBytes,
              "≡ Drapeau buffer suréchantillonnage") {}
  std::uint8_t* sample(int row, int column) { return samples.bytes + (row * columns + column) * kSampleBytes; }
  std::uint8_t& flag(int row, int column) { return flags.bytes[(row * columns + column) * kSampleBytes]; }
};

struct Band {
  RenderJob& job;
  BandBuffers& buffers;
  int top;  // line of row 0
};

// Shows a band pixel when it lies inside the picture.
void plotBandPixel(Band& band, int row, int column) {
  if (column >= band.job.camera.width || band.top + row >= band.job.camera.height) return;
  plotSample(band.job, column, band.top + row, band.buffers.sample(row, column));
}

void traceBandPixel(Band& band, int row, int column) {
  if (band.buffers.flag(row, column)) return;
  sampleInto(band.job, column + 0.5, band.top + row + 0.5, band.buffers.sample(row, column));
  band.buffers.flag(row, column) = 1;
  plotBandPixel(band, row, column);
}

bool smoothQuadrant(const std::uint8_t* centre, const std::uint8_t* corner, int threshold) {
  for (int channel = 0; channel < 3; ++channel)
    if (!similarWithinThreshold(centre[channel], corner[channel], threshold)) return false;
  return true;
}

// One quadrant of the block at column x: the 4 x 4 pixels between the block centre and the
// corner (cornerColumn, cornerRow). A smooth quadrant copies the nearer of its two probes in
// city-block steps into each pixel not yet computed; on the anti-diagonal, where both are
// three steps away, the corner wins. A quadrant that is not smooth is traced.
void fillQuadrant(Band& band, int x, int cornerColumn, int cornerRow) {
  const int centreColumn = x + kBlock / 2, centreRow = kBlock / 2;
  const int firstColumn = std::min(cornerColumn, centreColumn);
  const int firstRow = std::min(cornerRow, centreRow);
  const std::uint8_t* centre = band.buffers.sample(centreRow, centreColumn);
  const std::uint8_t* corner = band.buffers.sample(cornerRow, cornerColumn);
  const bool smooth = smoothQuadrant(centre, corner, band.job.environment->threshold);
  for (int row = firstRow; row <= firstRow + kBlock / 2; ++row) {
    for (int column = firstColumn; column <= firstColumn + kBlock / 2; ++column) {
      if (band.buffers.flag(row, column)) continue;
      if (!smooth) {
        traceBandPixel(band, row, column);
        continue;
      }
      int toCorner = std::abs(column - cornerColumn) + std::abs(row - cornerRow);
      int toCentre = std::abs(column - centreColumn) + std::abs(row - centreRow);
      std::memcpy(band.buffers.sample(row, column), toCorner <= toCentre ? corner : centre, 3);
      band.buffers.flag(row, column) = 1;
      plotBandPixel(band, row, column);
    }
  }
}

void renderBlock(Band& band, int x) {
  traceBandPixel(band, 0, x);
  traceBandPixel(band, 0, x + kBlock);
  traceBandPixel(band, kBlock, x);
  traceBandPixel(band, kBlock, x + kBlock);
  traceBandPixel(band, kBlock / 2, x + kBlock / 2);
  fillQuadrant(band, x, x, 0);
  fillQuadrant(band, x, x + kBlock, 0);
  fillQuadrant(band, x, x, kBlock);
  fillQuadrant(band, x, x + kBlock, kBlock);
}

// Row 6 of the band just done becomes row 0 of the next; the other rows start empty.
void shiftBand(BandBuffers& buffers) {
  const std::size_t rowBytes = static_cast<std::size_t>(buffers.columns) * kSampleBytes;
  std::memcpy(buffers.flags.bytes, buffers.flags.bytes + kBlock * rowBytes, rowBytes);
  std::memcpy(buffers.samples.bytes, buffers.samples.bytes + kBlock * rowBytes, rowBytes);
  std::memset(buffers.flags.bytes + rowBytes, 0, kBlock * rowBytes);
}

// Lines before the first multiple of 6, one centre sample per pixel.
void renderLeadIn(RenderJob& job, std::uint8_t* line) {
  Environment& environment = *job.environment;
  const int bandStart = (environment.firstLine + kBlock - 1) / kBlock * kBlock;
  const int leadInEnd = std::min(bandStart, environment.lastLine);
  for (int y = environment.firstLine; y < leadInEnd; ++y) {
    if (keyStopsRender()) break;
    previewMarkLine(*job.preview, y);
    for (int x = 0; x < job.camera.width; ++x) {
      sampleInto(job, x + 0.5, y + 0.5, line + kSampleBytes * x);
      plotSample(job, x, y, line + kSampleBytes * x);
    }
    writeNativeLine(*job.picture, line);
  }
  environment.firstLine = bandStart;
}

}  // namespace

void renderLinesRapide(RenderJob& job) {
  const int width = job.camera.width;
  PixelBuffer line(static_cast<std::size_t>(width) * kSampleBytes, "≡ Buffer pixel/rayon");
  renderLeadIn(job, line.bytes);
  BandBuffers buffers(width);
  const std::size_t rowBytes = static_cast<std::size_t>(buffers.columns) * kSampleBytes;
  for (int y = job.environment->firstLine; y < job.environment->lastLine; y += kBlock) {
    if (keyStopsRender()) break;
    shiftBand(buffers);
    Band band{job, buffers, y};
    for (int x = 0; x < width; x += kBlock) renderBlock(band, x);
    for (int row = 0; row < kBlock && y + row < job.environment->lastLine; ++row) {
      std::memcpy(line.bytes, buffers.samples.bytes + row * rowBytes, static_cast<std::size_t>(width) * kSampleBytes);
      writeNativeLine(*job.picture, line.bytes);
    }
  }
}

// ---- recursif ----

namespace {

constexpr int kSavedFields = 4;  // red, green, blue, state of the previous line's lower edge
constexpr int kForcedState = 3;

struct SavedEdge {
  PixelBuffer fields[kSavedFields];
  explicit SavedEdge(int width)
      : fields{{static_cast<std::size_t>(width) * 4 + 1, "≡ Buffer anti-crénelage"},
               {static_cast<std::size_t>(width) * 4 + 1, "≡ Buffer anti-crénelage"},
               {static_cast<std::size_t>(width) * 4 + 1, "≡ Buffer anti-crénelage"},
               {static_cast<std::size_t>(width) * 4 + 1, "≡ Buffer anti-crénelage"}} {}
};

void loadTopEdge(SampleGrid& grid, const SavedEdge& edge, int x) {
  for (int gx = 1; gx < kGridCells; ++gx) {
    const int position = 4 * x + gx;
    GridSample& cell = grid.cells[gx][0];
    cell.state = edge.fields[3].bytes[position];
    if (!cell.state) continue;
    cell.red = edge.fields[0].bytes[position];
    cell.green = edge.fields[1].bytes[position];
    cell.blue = edge.fields[2].bytes[position];
  }
}

void saveBottomEdge(const SampleGrid& grid, SavedEdge& edge, int x) {
  for (int gx = 0; gx < kGridCells; ++gx) {
    const int position = 4 * x + gx;
    const GridSample& cell = grid.cells[gx][kGridCells - 1];
    edge.fields[0].bytes[position] = static_cast<std::uint8_t>(cell.red);
    edge.fields[1].bytes[position] = static_cast<std::uint8_t>(cell.green);
    edge.fields[2].bytes[position] = static_cast<std::uint8_t>(cell.blue);
    edge.fields[3].bytes[position] = static_cast<std::uint8_t>(cell.state);
  }
}

void sampleGridCell(RenderJob& job, GridSample& cell, int gx, int gy, int x, int y) {
  double sampleX = x + gx * 0.25, sampleY = y + gy * 0.25;
  if (job.environment->artefact) {
    sampleX += unitRandom(job.engine->random) * 0.25 - 0.125;
    sampleY += unitRandom(job.engine->random) * 0.25 - 0.125;
  }
  std::uint8_t bytes[kSampleBytes];
  sampleInto(job, sampleX, sampleY, bytes);
  cell.red = bytes[0];
  cell.green = bytes[1];
  cell.blue = bytes[2];
  cell.state = job.engine->forceAntialiasHit ? kForcedState : 1;
}

bool cornersAgree(const GridSample* corners[4], const int mean[3], int threshold) {
  for (const GridSample* corner : {corners[0], corners[1], corners[2], corners[3]}) {
    const int values[3] = {corner->red, corner->green, corner->blue};
    for (int channel = 0; channel < 3; ++channel)
      if (std::abs(mean[channel] - values[channel]) >= threshold) return false;
  }
  return true;
}

}  // namespace

void subdivideSquare(RenderJob& job, SampleGrid& grid, int gx, int gy, int x, int y, int out[3],
                     int size) {
  const int cornerSteps[4][2] = {{gx, gy}, {gx + size, gy}, {gx, gy + size}, {gx + size, gy + size}};
  const GridSample* corners[4];
  bool allForced = true;
  int mean[3] = {0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    GridSample& cell = grid.cells[cornerSteps[k][0]][cornerSteps[k][1]];
    if (cell.state == 0) sampleGridCell(job, cell, cornerSteps[k][0], cornerSteps[k][1], x, y);
    corners[k] = &cell;
    allForced = allForced && cell.state == kForcedState;
    mean[0] += cell.red;
    mean[1] += cell.green;
    mean[2] += cell.blue;
  }
  for (int& channel : mean) channel /= 4;
  if (size == 1 || allForced || cornersAgree(corners, mean, job.environment->threshold)) {
    for (int channel = 0; channel < 3; ++channel) out[channel] = mean[channel];
    return;
  }
  const int half = size / 2;
  const int quarters[4][2] = {{gx, gy}, {gx + half, gy}, {gx, gy + half}, {gx + half, gy + half}};
  int sum[3] = {0, 0, 0};
  for (const auto& quarter : quarters) {
    int part[3];
    subdivideSquare(job, grid, quarter[0], quarter[1], x, y, part, half);
    for (int channel = 0; channel < 3; ++channel) sum[channel] += part[channel];
  }
  for (int channel = 0; channel < 3; ++channel) out[channel] = sum[channel] >> 2;
}

void renderLinesRecursif(RenderJob& job) {
  const int width = job.camera.width;
  PixelBuffer line(static_cast<std::size_t>(width) * kSampleBytes, "≡ Buffer de sortie");
  SavedEdge edge(width);
  SampleGrid grid;
  for (int y = job.environment->firstLine; y < job.environment->lastLine; ++y) {
    if (keyStopsRender()) break;
    for (int gy = 0; gy < kGridCells; ++gy) grid.cells[0][gy].state = 0;
    previewMarkLine(*job.preview, y);
    for (int x = 0; x < width; ++x) {
      loadTopEdge(grid, edge, x);
      for (int gx = 1; gx < kGridCells; ++gx)
        for (int gy = 1; gy < kGridCells; ++gy) grid.cells[gx][gy].state = 0;
      int colour[3];
      subdivideSquare(job, grid, 0, 0, x, y, colour, kGridCells - 1);
      std::uint8_t* pixel = line.bytes + kSampleBytes * x;
      for (int channel = 0; channel < 3; ++channel) pixel[channel] = static_cast<std::uint8_t>(colour[channel]);
      plotSample(job, x, y, pixel);
      // The lower edge is saved before column 4 moves to column 0, so that position 4x keeps
      // this pixel's own lower-left sample.
      saveBottomEdge(grid, edge, x);
      for (int gy = 0; gy < kGridCells; ++gy) grid.cells[0][gy] = grid.cells[kGridCells - 1][gy];
    }
    writeNativeLine(*job.picture, line.bytes);
  }
}
