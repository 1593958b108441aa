/*
 * Reads and writes triangle meshes as text, in a raw form of three numbers per corner and a
 * smoothed form of six. Both triangle readers go through readMeshNumber, so its checks cover each
 * coordinate and normal component. Successive calls continue where the stream stands.
 */
#include "renderer/shapes/triangle_file.h"

#include <cmath>

namespace renderer {

MeshRead readMeshNumber(std::FILE* file, float& value) {
  // Read into a local, so the caller's value changes only when kNumber is returned.
  float read = 0;
  const int given = std::fscanf(file, "%f", &read);
  if (given == EOF) return MeshRead::kEnd;
  // "%f" also accepts "inf" and "nan", and a NaN would pass the size comparison, hence the
  // separate finite test.
  if (given != 1 || !std::isfinite(read) || std::fabs(read) > kLargestMeshCoordinate) return MeshRead::kUnreadable;
  value = read;
  return MeshRead::kNumber;
}

void writeRawTriangle(std::FILE* file, const MeshPoint corners[3]) {
  for (int i = 0; i < 3; ++i) {
    // "%f" keeps six decimals: 0.0000004 is written as 0.000000.
    std::fprintf(file, "%f %f %f\n", static_cast<double>(corners[i].x), static_cast<double>(corners[i].y),
                 static_cast<double>(corners[i].z));
  }
}

MeshRead readRawTriangle(std::FILE* file, MeshPoint corners[3]) {
  // Flattened so that the index counts numbers: a file that ends after four of them stops at i = 4
  // and gives kUnreadable, with the first corners already overwritten.
  float* numbers[9] = {&corners[0].x, &corners[0].y, &corners[0].z, &corners[1].x, &corners[1].y,
                       &corners[1].z, &corners[2].x, &corners[2].y, &corners[2].z};
  for (int i = 0; i < 9; ++i) {
    const MeshRead read = readMeshNumber(file, *numbers[i]);
    if (read == MeshRead::kNumber) continue;
    // Only a file that ends between two triangles ends cleanly.
    return i == 0 ? read : MeshRead::kUnreadable;
  }
  return MeshRead::kNumber;
}

void writeSmoothedVertex(std::FILE* file, const MeshPoint& vertex, const MeshPoint& normal) {
  std::fprintf(file, "%f %f %f ", static_cast<double>(vertex.x), static_cast<double>(vertex.y),
               static_cast<double>(vertex.z));
  std::fprintf(file, "%f %f %f\n", static_cast<double>(normal.x), static_cast<double>(normal.y),
               static_cast<double>(normal.z));
}

// False covers both the end of the file and unreadable text; the arrays may then be partly filled.
bool readSmoothedTriangle(std::FILE* file, MeshPoint points[3], MeshPoint normals[3]) {
  for (int i = 0; i < 3; ++i) {
    MeshPoint* parts[2] = {&points[i], &normals[i]};
    for (MeshPoint* part : parts) {
      if (readMeshNumber(file, part->x) != MeshRead::kNumber || readMeshNumber(file, part->y) != MeshRead::kNumber ||
          readMeshNumber(file, part->z) != MeshRead::kNumber) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace renderer
