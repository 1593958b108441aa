/*
 * Keeps decoded rows for later redrawing: a row is filled in a shared buffer, stored under its
 * number and fetched back in any order. The store is one block of memory or a temporary file, and
 * a null backing pointer marks the memory case. A flag for each row tells stored rows from those
 * that never came.
 */
#include "viewer/display/picture_rows.h"

#include <cstring>
#include <new>

#include "platform/machine.h"

namespace viewer {

namespace {

std::size_t rowOffset(const PictureRows& rows, int row) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(rowBytes(rows));
}

bool inPicture(const PictureRows& rows, int row) { return row >= 0 && row < rows.height; }

bool openBacking(PictureRows& rows, long long total) {
  // A negative free count does not refuse the file, so then the fixed limit alone decides.
  const long long free = platform::freeDiskBytesAt(P_tmpdir);
  if (total > kRowStoreFileLimit || (free >= 0 && total > free)) return false;
  rows.backing = std::tmpfile();
  return rows.backing != nullptr;
}

}  // namespace

bool openPictureRows(PictureRows& rows, int width, int height, int bytesPerPixel, bool keepAll,
                     long long memoryLimit) {
  closePictureRows(rows);
  rows.width = width > 0 ? width : 0;
  rows.height = height > 0 ? height : 0;
  rows.bytesPerPixel = bytesPerPixel > 0 ? bytesPerPixel : 1;
  rows.rowBuffer.assign(static_cast<std::size_t>(rowBytes(rows)), 0);
  rows.keepsAll = false;
  if (!keepAll) return true;
  // Computed in 64 bits: 65500 rows of 65500 x 3 bytes make 12870750000, past a 32-bit int.
  const long long total = static_cast<long long>(rowBytes(rows)) * rows.height;
  bool kept = false;
  if (total <= memoryLimit) {
    try {
      rows.memory.assign(static_cast<std::size_t>(total), 0);
      kept = true;
    } catch (const std::bad_alloc&) {
      // A refused allocation is no failure yet, as the temporary file is tried next.
      rows.memory.clear();
    }
  }
  if (!kept) kept = openBacking(rows, total);
  if (!kept) return false;
  rows.present.assign(static_cast<std::size_t>(rows.height), false);
  rows.keepsAll = true;
  return true;
}

void closePictureRows(PictureRows& rows) {
  if (rows.backing != nullptr) std::fclose(rows.backing);
  rows = PictureRows{};
}

int rowBytes(const PictureRows& rows) { return rows.width * rows.bytesPerPixel; }

std::uint8_t* rowToFill(PictureRows& rows) { return rows.rowBuffer.data(); }

void keepRow(PictureRows& rows, int row) {
  if (!rows.keepsAll || !inPicture(rows, row)) return;
  const std::size_t size = rows.rowBuffer.size();
  if (rows.backing == nullptr) {
    if (size > 0) std::memcpy(rows.memory.data() + rowOffset(rows, row), rows.rowBuffer.data(), size);
  } else {
    if (std::fseek(rows.backing, static_cast<long>(rowOffset(rows, row)), SEEK_SET) != 0) return;
    if (std::fwrite(rows.rowBuffer.data(), 1, size, rows.backing) != size) return;
  }
  // Reached after a complete store, so a failed seek or short write leaves the row absent.
  rows.present[static_cast<std::size_t>(row)] = true;
}

const std::uint8_t* keptRow(PictureRows& rows, int row) {
  if (!rows.keepsAll || !inPicture(rows, row) || !rows.present[static_cast<std::size_t>(row)])
    return nullptr;
  if (rows.backing == nullptr) return rows.memory.data() + rowOffset(rows, row);
  const std::size_t size = rows.rowBuffer.size();
  if (std::fseek(rows.backing, static_cast<long>(rowOffset(rows, row)), SEEK_SET) != 0)
    return nullptr;
  // A row from the file lands in the shared buffer and replaces what rowToFill last received.
  if (std::fread(rows.rowBuffer.data(), 1, size, rows.backing) != size) return nullptr;
  return rows.rowBuffer.data();
}

}  // namespace viewer
