#pragma once
// The rows of the shown picture, kept for panning and zoom: every decoded row at full width
// in memory, or in a temporary file when the picture is too large for the memory allowed.
// Without panning a single row buffer is reused.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace viewer {

constexpr long long kRowStoreMemoryLimit = 64LL * 1024 * 1024;
// The temporary file takes at most this much, and never more than its disk's free space.
constexpr long long kRowStoreFileLimit = 1LL << 30;

struct PictureRows {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 0;
  bool keepsAll = false;  // false: one row buffer only
  std::vector<std::uint8_t> memory;
  std::FILE* backing = nullptr;  // the temporary file of a large picture
  std::vector<std::uint8_t> rowBuffer;
  std::vector<bool> present;  // rows delivered so far
};

// Prepares the store for a picture; keepAll asks for every row. False when neither the memory
// nor a temporary file can be had, or the rows fit neither (the picture is then shown without
// panning).
bool openPictureRows(PictureRows& rows, int width, int height, int bytesPerPixel, bool keepAll,
                     long long memoryLimit = kRowStoreMemoryLimit);
// Releases the memory and the temporary file.
void closePictureRows(PictureRows& rows);

int rowBytes(const PictureRows& rows);

// The buffer a decoded row is converted into; keepRow then stores it as picture row `row`.
std::uint8_t* rowToFill(PictureRows& rows);
void keepRow(PictureRows& rows, int row);

// A kept row, or null when it was not delivered or is not kept (the pointer lasts until the
// next call).
const std::uint8_t* keptRow(PictureRows& rows, int row);

}  // namespace viewer
