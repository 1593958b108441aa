#include "renderer/engine/antialias.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace renderer {

namespace {

constexpr int kSampleBytes = 4;  // red, green, blue, and a byte the writer ignores

std::size_t lineBytes(int width) { return static_cast<std::size_t>(width) * kSampleBytes; }

void storeSample(const Color& colour, std::uint8_t* sample) {
  sample[0] = colourByte(colour.red);
  sample[1] = colourByte(colour.green);
  sample[2] = colourByte(colour.blue);
}

// Samples (x, y) and stores its bytes at sample.
void sampleInto(RenderJob& job, double x, double y, std::uint8_t* sample) {
  Color colour;
  samplePixel(*job.engine, job.camera, x, y, colour);
  storeSample(colour, sample);
}

// True when a sample draws before its search (a lens, or jitter), so that its ray is known only
// when its turn comes.
bool samplesDrawFirst(const RenderJob& job, bool jitter) { return jitter || job.camera.aperture > 0; }

// Samples cells from first on of row y, sixteen neighbours searched together, each sample's
// bytes at its place in row. Jittered positions are drawn ahead, from a copy of the line's
// generator, as if the shading drew nothing: while it does not, they are the very numbers.
// Once a sample's shading draws, the positions drawn after it are not, and the rest of the row
// is left to be sampled one by one. Gives the first cell not sampled.
int sampleRowAhead(RenderJob& job, int y, int count, bool jitter, std::uint8_t* row) {
  EngineState& engine = *job.engine;
  for (int first = 0; first < count; first += kPacketRays) {
    const int cells = std::min(kPacketRays, count - first);
    SamplePoint points[kPacketRays];
    RandomGenerator drawn[kPacketRays];  // the generator once each position is drawn
    RandomGenerator ahead = engine.random;
    for (int index = 0; index < cells; ++index) {
      const int x = first + index;
      points[index] = {x + 0.5, y + 0.5};
      if (jitter) points[index] = {x + unitRandom(ahead), y + unitRandom(ahead)};
      drawn[index] = ahead;
    }
    SearchedSample searched[kPacketRays];
    searchSamples(engine, job.camera, points, cells, searched);
    for (int index = 0; index < cells; ++index) {
      if (jitter) engine.random = drawn[index];
      Color colour;
      sampleSearched(engine, job.camera, searched[index], colour);
      storeSample(colour, row + kSampleBytes * (first + index));
      if (jitter && engine.random.seed != drawn[index].seed) return first + index + 1;
    }
  }
  return count;
}

// Samples cells 0 .. count - 1 of row y: their centres, or with jitter random points of them
// drawn in turn from the line's generator. Each sample's bytes go to its place in row.
void sampleRow(RenderJob& job, int y, int count, bool jitter, std::uint8_t* row) {
  const int first = job.camera.aperture > 0 ? 0 : sampleRowAhead(job, y, count, jitter, row);
  RandomGenerator& random = job.engine->random;
  for (int x = first; x < count; ++x) {
    double sampleX = x + 0.5, sampleY = y + 0.5;
    if (jitter) {
      sampleX = x + unitRandom(random);
      sampleY = y + unitRandom(random);
    }
    sampleInto(job, sampleX, sampleY, row + kSampleBytes * x);
  }
}

// Writes one picture line and shows it, pixel by pixel in order.
void handOverLine(LineOutput& output, int y, const std::uint8_t* line) {
  for (int x = 0; x < output.width; ++x) {
    const std::uint8_t* pixel = line + kSampleBytes * x;
    previewPlot(*output.preview, x, y, pixel[0], pixel[1], pixel[2]);
  }
  writeNativeLine(*output.picture, line);
}

bool writtenHere(const LineOutput& output, int y) { return y >= output.firstLine && y < output.endLine; }

void prepareNothing(LoopScratch&, int) {}

// ---- nul, and the lead-in lines of rapide ----

void planPlain(Environment&, int, int firstLine, int endLine, std::vector<RenderUnit>& units) {
  for (int y = firstLine; y < endLine; ++y) units.push_back({UnitKind::Line, y});
}

// One line of centre samples, or with jitter (not in a lead-in) of random points of the pixels.
void traceLine(RenderJob& job, int y, bool jitter, std::uint8_t* result) {
  beginUnit(*job.engine, y);
  sampleRow(job, y, job.camera.width, jitter, result);
}

void tracePlain(RenderJob& job, LoopScratch&, const RenderUnit& unit, std::uint8_t* result) {
  traceLine(job, unit.line, job.environment->artefact != 0, result);
}

void markLine(LineOutput& output, const RenderUnit& unit) { previewMarkLine(*output.preview, unit.line); }

bool handOverPlain(LineOutput& output, const RenderUnit& unit, const std::uint8_t* result) {
  if (keyStopsRender()) return false;
  handOverLine(output, unit.line, result);
  return true;
}

// ---- soigne ----

// Line j is the mean of sample rows j - 1 and j: the row before the first line is traced too.
void planSoigne(Environment&, int, int firstLine, int endLine, std::vector<RenderUnit>& units) {
  if (firstLine >= endLine) return;
  for (int j = firstLine - 1; j < endLine; ++j) units.push_back({UnitKind::SampleRow, j});
}

std::size_t sampleRowBytes(int width) { return lineBytes(width + 1); }

// S(i, j): the centre of cell (i, j), or a random point of it with `artefact`.
void traceSoigne(RenderJob& job, LoopScratch&, const RenderUnit& unit, std::uint8_t* row) {
  beginUnit(*job.engine, unit.line);
  sampleRow(job, unit.line, job.camera.width + 1, job.environment->artefact != 0, row);
}

bool handOverSoigne(LineOutput& output, const RenderUnit& unit, const std::uint8_t* current) {
  if (keyStopsRender()) return false;
  const int j = unit.line;
  std::uint8_t* previous = output.carried->bytes;
  if (writtenHere(output, j)) {
    std::uint8_t* line = output.line->bytes;
    for (int i = 0; i < output.width; ++i) {
      const std::uint8_t* a = current + kSampleBytes * i;
      const std::uint8_t* b = previous + kSampleBytes * i;
      std::uint8_t* pixel = line + kSampleBytes * i;
      for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = static_cast<std::uint8_t>(
            (a[channel] + a[channel + kSampleBytes] + b[channel] + b[channel + kSampleBytes]) >> 2);
    }
    handOverLine(output, j, line);
  }
  std::memcpy(previous, current, sampleRowBytes(output.width));
  return true;
}

}  // namespace

int similarWithinThreshold(int a, int b, int threshold) {
  return -threshold <= a - b && a - b <= threshold ? 1 : 0;
}

// ---- rapide ----

namespace {

constexpr int kBlock = kRapideBand;
constexpr int kBandRows = kBlock + 1;  // rows 0 .. 6: lines y .. y + 6, the last shared

int bandColumns(int width) { return width + kBlock; }

// The band's rows with their flags. A row spans the picture plus the last block's overhang: a
// block starting at x = width - 1 reaches column width + 5. Where the probes' rays draw nothing
// (no lens), they are searched ahead, a probe row at a time: probes[0] and probes[2] hold the
// corners of rows 0 and 6 (columns 0, 6, 12 ...), probes[1] the centres of row 3 (3, 9 ...).
struct Band {
  RenderJob& job;
  LoopScratch& scratch;
  int top;  // line of row 0
  int columns;
  SearchedSample* probes[3] = {nullptr, nullptr, nullptr};
  int probeCount[3] = {0, 0, 0};  // the probes searched in each row, from its first column on
  std::uint8_t* sample(int row, int column) {
    return scratch.bandSamples->bytes + (row * columns + column) * kSampleBytes;
  }
  std::uint8_t& flag(int row, int column) { return scratch.bandFlags->bytes[(row * columns + column) * kSampleBytes]; }
  // The probe at (row, column) searched ahead, or null.
  SearchedSample* searchedProbe(int row, int column) const {
    if (row % (kBlock / 2) != 0 || column % kBlock != (row == kBlock / 2 ? kBlock / 2 : 0)) return nullptr;
    const int slot = row / (kBlock / 2), index = column / kBlock;
    return index < probeCount[slot] ? probes[slot] + index : nullptr;
  }
};

int probesPerRow(int width) { return (width + kBlock - 1) / kBlock + 1; }

// Searches ahead the probes of the given rows (0, 3 or 6) not yet computed.
void searchProbesAhead(Band& band, std::initializer_list<int> rows) {
  if (samplesDrawFirst(band.job, false)) return;
  const int width = band.job.camera.width;
  const int perRow = probesPerRow(width);
  for (const int row : rows) {
    const int offset = row == kBlock / 2 ? kBlock / 2 : 0;
    SearchedSample* searched = band.scratch.searched.data() + row / (kBlock / 2) * perRow;
    SamplePoint points[kPacketRays];
    int columns[kPacketRays];
    int waiting = 0;
    const auto search = [&] {
      SearchedSample found[kPacketRays];
      searchSamples(*band.job.engine, band.job.camera, points, waiting, found);
      for (int index = 0; index < waiting; ++index) searched[columns[index] / kBlock] = found[index];
      waiting = 0;
    };
    // Every block starts below the width: its centre lies half a block further, its right
    // corners a block further.
    const int end = width + (offset == 0 ? kBlock : offset);
    for (int column = offset; column < end; column += kBlock) {
      if (band.flag(row, column)) continue;
      points[waiting] = {column + 0.5, band.top + row + 0.5};
      columns[waiting++] = column;
      if (waiting == kPacketRays) search();
    }
    if (waiting > 0) search();
    band.probes[row / (kBlock / 2)] = searched;
    band.probeCount[row / (kBlock / 2)] = (end - offset + kBlock - 1) / kBlock;
  }
}

// Each pixel starts afresh, with its own generator: the probes of a band's edge rows are
// traced by the two bands that share them, after other pixels, and must come out the same.
// A pixel whose ray was searched ahead is shaded from that search.
void shadeBandPixel(Band& band, int row, int column, SearchedSample* searched) {
  EngineState& engine = *band.job.engine;
  engine.random = pixelGenerator(engine.runSeed, band.top + row, column);
  forgetShadowBlockers(engine);
  if (searched != nullptr) {
    Color colour;
    sampleSearched(engine, band.job.camera, *searched, colour);
    storeSample(colour, band.sample(row, column));
  } else {
    sampleInto(band.job, column + 0.5, band.top + row + 0.5, band.sample(row, column));
  }
  band.flag(row, column) = 1;
}

void traceBandPixel(Band& band, int row, int column) {
  if (band.flag(row, column)) return;
  shadeBandPixel(band, row, column, band.searchedProbe(row, column));
}

// The cells not yet computed of a quadrant that is not smooth, their rays searched together
// where they draw nothing (no lens).
void traceCells(Band& band, const int (*cells)[2], int count) {
  if (samplesDrawFirst(band.job, false)) {
    for (int index = 0; index < count; ++index) traceBandPixel(band, cells[index][0], cells[index][1]);
    return;
  }
  SamplePoint points[kPacketRays];
  for (int index = 0; index < count; ++index)
    points[index] = {cells[index][1] + 0.5, band.top + cells[index][0] + 0.5};
  SearchedSample searched[kPacketRays];
  searchSamples(*band.job.engine, band.job.camera, points, count, searched);
  for (int index = 0; index < count; ++index) shadeBandPixel(band, cells[index][0], cells[index][1], &searched[index]);
}

bool smoothQuadrant(const std::uint8_t* centre, const std::uint8_t* corner, int threshold) {
  for (int channel = 0; channel < 3; ++channel)
    if (!similarWithinThreshold(centre[channel], corner[channel], threshold)) return false;
  return true;
}

// One quadrant of the block at column x: the 4 x 4 pixels between the block centre and the
// corner (cornerColumn, cornerRow), on the rows from fromRow down. A smooth quadrant copies the
// nearer of its two probes in city-block steps into each pixel not yet computed; on the
// anti-diagonal, where both are three steps away, the corner wins. A quadrant that is not
// smooth is traced. Each pixel is decided on its own, so a row gets the same values whichever
// other rows are filled.
void fillQuadrant(Band& band, int x, int cornerColumn, int cornerRow, int fromRow) {
  const int centreColumn = x + kBlock / 2, centreRow = kBlock / 2;
  const int firstColumn = std::min(cornerColumn, centreColumn);
  const int firstRow = std::min(cornerRow, centreRow);
  const std::uint8_t* centre = band.sample(centreRow, centreColumn);
  const std::uint8_t* corner = band.sample(cornerRow, cornerColumn);
  const bool smooth = smoothQuadrant(centre, corner, band.job.environment->threshold);
  int cells[kPacketRays][2];
  int waiting = 0;
  for (int row = std::max(firstRow, fromRow); row <= firstRow + kBlock / 2; ++row) {
    for (int column = firstColumn; column <= firstColumn + kBlock / 2; ++column) {
      if (band.flag(row, column)) continue;
      if (!smooth) {
        cells[waiting][0] = row;
        cells[waiting++][1] = column;
        continue;
      }
      int toCorner = std::abs(column - cornerColumn) + std::abs(row - cornerRow);
      int toCentre = std::abs(column - centreColumn) + std::abs(row - centreRow);
      std::memcpy(band.sample(row, column), toCorner <= toCentre ? corner : centre, 3);
      band.flag(row, column) = 1;
    }
  }
  traceCells(band, cells, waiting);
}

void renderBlock(Band& band, int x) {
  traceBandPixel(band, 0, x);
  traceBandPixel(band, 0, x + kBlock);
  traceBandPixel(band, kBlock, x);
  traceBandPixel(band, kBlock, x + kBlock);
  traceBandPixel(band, kBlock / 2, x + kBlock / 2);
  fillQuadrant(band, x, x, 0, 0);
  fillQuadrant(band, x, x + kBlock, 0, 0);
  fillQuadrant(band, x, x, kBlock, 0);
  fillQuadrant(band, x, x + kBlock, kBlock, 0);
}

// The last row of a band only: its corners, the centres and the lower quadrants' last row.
void renderBlockBottom(Band& band, int x) {
  traceBandPixel(band, kBlock, x);
  traceBandPixel(band, kBlock, x + kBlock);
  traceBandPixel(band, kBlock / 2, x + kBlock / 2);
  fillQuadrant(band, x, x, kBlock, kBlock);
  fillQuadrant(band, x, x + kBlock, kBlock, kBlock);
}

// Band lines from the first line on; lines before the range's first multiple of 6 are traced
// like nul with centre samples. A band whose first line is not the picture's first takes it
// from the last row of the band above, so the lines are the same however the picture was cut
// or resumed: when this run starts at such a band, the band above gives its last row first.
void planRapide(Environment& environment, int rangeStart, int firstLine, int endLine,
                std::vector<RenderUnit>& units) {
  const int leadInEnd = (rangeStart + kBlock - 1) / kBlock * kBlock;
  int bandStart = firstLine / kBlock * kBlock;
  if (firstLine < leadInEnd) {
    for (int y = firstLine; y < std::min(leadInEnd, endLine); ++y) units.push_back({UnitKind::LeadInLine, y});
    bandStart = leadInEnd;
  }
  if (bandStart < endLine && bandStart > 0) units.push_back({UnitKind::BandBottom, bandStart - kBlock});
  for (int y = bandStart; y < endLine; y += kBlock) units.push_back({UnitKind::Band, y});
  environment.firstLine = std::max(bandStart, firstLine);
}

std::size_t bandBytes(int width) { return lineBytes(width) * kBandRows; }

void prepareRapide(LoopScratch& scratch, int width) {
  const std::size_t size = static_cast<std::size_t>(kBandRows) * bandColumns(width) * kSampleBytes;
  scratch.bandSamples = std::make_unique<PixelBuffer>(size, "≡ Buffer suréchantillonnage");
  scratch.bandFlags = std::make_unique<PixelBuffer>(size, "≡ Drapeau buffer suréchantillonnage");
  scratch.searched.resize(3 * static_cast<std::size_t>(probesPerRow(width)));
}

void traceRapide(RenderJob& job, LoopScratch& scratch, const RenderUnit& unit, std::uint8_t* result) {
  if (unit.kind == UnitKind::LeadInLine) {
    traceLine(job, unit.line, false, result);
    return;
  }
  const int width = job.camera.width;
  Band band{job, scratch, unit.line, bandColumns(width)};
  beginUnit(*job.engine, unit.line);
  std::memset(scratch.bandFlags->bytes, 0, static_cast<std::size_t>(kBandRows) * band.columns * kSampleBytes);
  if (unit.kind == UnitKind::BandBottom) {
    searchProbesAhead(band, {kBlock / 2, kBlock});
    for (int x = 0; x < width; x += kBlock) renderBlockBottom(band, x);
  } else {
    // Below the picture's first line, row 0 comes from the band above: only its probes are
    // traced, for the upper quadrants.
    if (unit.line > 0)
      for (int column = 0; column < band.columns; ++column)
        if (column % kBlock != 0) band.flag(0, column) = 1;
    searchProbesAhead(band, {0, kBlock / 2, kBlock});
    for (int x = 0; x < width; x += kBlock) renderBlock(band, x);
  }
  for (int row = 0; row < kBandRows; ++row)
    std::memcpy(result + row * lineBytes(width), band.sample(row, 0), lineBytes(width));
}

bool handOverRapide(LineOutput& output, const RenderUnit& unit, const std::uint8_t* result) {
  const std::size_t rowBytes = lineBytes(output.width);
  std::uint8_t* lastRow = output.carried->bytes;
  if (unit.kind == UnitKind::LeadInLine) return handOverPlain(output, unit, result);
  if (unit.kind == UnitKind::Band) {
    if (keyStopsRender()) return false;
    const int y = unit.line;
    if (writtenHere(output, y)) handOverLine(output, y, y == 0 ? result : lastRow);
    for (int row = 1; row < kBlock; ++row)
      if (writtenHere(output, y + row)) handOverLine(output, y + row, result + row * rowBytes);
  }
  std::memcpy(lastRow, result + kBlock * rowBytes, rowBytes);
  return true;
}

void markRapide(LineOutput& output, const RenderUnit& unit) {
  if (unit.kind == UnitKind::LeadInLine) markLine(output, unit);
}

// ---- recursif ----

constexpr int kSavedFields = 4;  // red, green, blue, state of the previous line's lower edge
constexpr int kForcedState = 3;

std::size_t edgeBytes(int width) { return static_cast<std::size_t>(width) * kSavedFields + 1; }

void planRecursif(Environment&, int, int firstLine, int endLine, std::vector<RenderUnit>& units) {
  for (int y = firstLine / kRecursifBand * kRecursifBand; y < endLine; y += kRecursifBand)
    units.push_back({UnitKind::RecursiveBand, y});
}

std::size_t recursifBytes(int width) { return lineBytes(width) * kRecursifBand; }

void prepareRecursif(LoopScratch& scratch, int width) {
  for (auto& field : scratch.edge) field = std::make_unique<PixelBuffer>(edgeBytes(width), "≡ Buffer anti-crénelage");
  scratch.searched.resize(2 * static_cast<std::size_t>(width + 1));
}

// Searches ahead the corners every pixel of line y takes first: its bottom ones, and on a
// unit's first line, which has no upper edge, its top ones. Only where their rays draw
// nothing (no jitter, no lens).
SearchedCorners searchCornersAhead(RenderJob& job, LoopScratch& scratch, int y, bool top) {
  SearchedCorners corners;
  if (samplesDrawFirst(job, job.environment->artefact != 0)) return corners;
  const int width = job.camera.width;
  for (int row = top ? 0 : 1; row < 2; ++row) {
    SearchedSample* searched = scratch.searched.data() + row * (width + 1);
    SamplePoint line[kPacketRays];
    for (int first = 0; first <= width; first += kPacketRays) {
      const int count = std::min(kPacketRays, width + 1 - first);
      for (int index = 0; index < count; ++index) line[index] = {double(first + index), double(y + row)};
      searchSamples(*job.engine, job.camera, line, count, searched + first);
    }
    corners.rows[row] = searched;
  }
  return corners;
}

void loadTopEdge(SampleGrid& grid, const LoopScratch& scratch, int x) {
  for (int gx = 1; gx < kGridCells; ++gx) {
    const int position = 4 * x + gx;
    GridSample& cell = grid.cells[gx][0];
    cell.state = scratch.edge[3]->bytes[position];
    if (!cell.state) continue;
    cell.red = scratch.edge[0]->bytes[position];
    cell.green = scratch.edge[1]->bytes[position];
    cell.blue = scratch.edge[2]->bytes[position];
  }
}

void saveBottomEdge(const SampleGrid& grid, LoopScratch& scratch, int x) {
  for (int gx = 0; gx < kGridCells; ++gx) {
    const int position = 4 * x + gx;
    const GridSample& cell = grid.cells[gx][kGridCells - 1];
    scratch.edge[0]->bytes[position] = static_cast<std::uint8_t>(cell.red);
    scratch.edge[1]->bytes[position] = static_cast<std::uint8_t>(cell.green);
    scratch.edge[2]->bytes[position] = static_cast<std::uint8_t>(cell.blue);
    scratch.edge[3]->bytes[position] = static_cast<std::uint8_t>(cell.state);
  }
}

// The sample of a pixel corner searched ahead, or null.
SearchedSample* searchedCorner(const SampleGrid& grid, int gx, int gy, int x) {
  constexpr int last = kGridCells - 1;
  if ((gx != 0 && gx != last) || (gy != 0 && gy != last)) return nullptr;
  SearchedSample* row = grid.corners.rows[gy / last];
  return row != nullptr ? row + x + gx / last : nullptr;
}

void sampleGridCell(RenderJob& job, SampleGrid& grid, int gx, int gy, int x, int y) {
  GridSample& cell = grid.cells[gx][gy];
  std::uint8_t bytes[kSampleBytes];
  if (SearchedSample* searched = searchedCorner(grid, gx, gy, x)) {
    Color colour;
    sampleSearched(*job.engine, job.camera, *searched, colour);
    storeSample(colour, bytes);
  } else {
    double sampleX = x + gx * 0.25, sampleY = y + gy * 0.25;
    if (job.environment->artefact) {
      sampleX += unitRandom(job.engine->random) * 0.25 - 0.125;
      sampleY += unitRandom(job.engine->random) * 0.25 - 0.125;
    }
    sampleInto(job, sampleX, sampleY, bytes);
  }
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
    if (cell.state == 0) sampleGridCell(job, grid, cornerSteps[k][0], cornerSteps[k][1], x, y);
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

namespace {

// The band's lines in order, up to the end line; the first starts with no upper edge, each
// next one takes the lower edge of the line above.
void traceRecursif(RenderJob& job, LoopScratch& scratch, const RenderUnit& unit, std::uint8_t* result) {
  const int width = job.camera.width;
  std::memset(scratch.edge[3]->bytes, 0, edgeBytes(width));
  SampleGrid grid;
  for (int row = 0; row < kRecursifBand && unit.line + row < job.endLine; ++row) {
    const int y = unit.line + row;
    beginUnit(*job.engine, y);
    grid.corners = searchCornersAhead(job, scratch, y, row == 0);
    std::uint8_t* line = result + row * lineBytes(width);
    for (int gy = 0; gy < kGridCells; ++gy) grid.cells[0][gy].state = 0;
    for (int x = 0; x < width; ++x) {
      loadTopEdge(grid, scratch, x);
      for (int gx = 1; gx < kGridCells; ++gx)
        for (int gy = 1; gy < kGridCells; ++gy) grid.cells[gx][gy].state = 0;
      int colour[3];
      subdivideSquare(job, grid, 0, 0, x, y, colour, kGridCells - 1);
      std::uint8_t* pixel = line + kSampleBytes * x;
      for (int channel = 0; channel < 3; ++channel) pixel[channel] = static_cast<std::uint8_t>(colour[channel]);
      // The lower edge is saved before column 4 moves to column 0, so that position 4x keeps
      // this pixel's own lower-left sample.
      saveBottomEdge(grid, scratch, x);
      for (int gy = 0; gy < kGridCells; ++gy) grid.cells[0][gy] = grid.cells[kGridCells - 1][gy];
    }
  }
}

void markRecursif(LineOutput& output, const RenderUnit& unit) {
  for (int row = 0; row < kRecursifBand; ++row)
    if (writtenHere(output, unit.line + row)) previewMarkLine(*output.preview, unit.line + row);
}

bool handOverRecursif(LineOutput& output, const RenderUnit& unit, const std::uint8_t* result) {
  for (int row = 0; row < kRecursifBand; ++row) {
    const int y = unit.line + row;
    if (!writtenHere(output, y)) continue;
    if (keyStopsRender()) return false;
    handOverLine(output, y, result + row * lineBytes(output.width));
  }
  return true;
}

constexpr PixelLoop kPixelLoops[] = {
    {planPlain, lineBytes, prepareNothing, tracePlain, markLine, handOverPlain},
    {planSoigne, sampleRowBytes, prepareNothing, traceSoigne, markLine, handOverSoigne},
    {planRapide, bandBytes, prepareRapide, traceRapide, markRapide, handOverRapide},
    {planRecursif, recursifBytes, prepareRecursif, traceRecursif, markRecursif, handOverRecursif},
};
static_assert(sizeof kPixelLoops / sizeof kPixelLoops[0] == kAntialiasRecursive + 1, "every mode has its loop");

}  // namespace

const PixelLoop* pixelLoopOf(int mode) {
  if (mode < kAntialiasNone || mode > kAntialiasRecursive) return nullptr;
  return &kPixelLoops[mode];
}

}  // namespace renderer
