#pragma once
// Triangle files, the text meshes that the generated shapes go through: the raw form (three
// lines "x y z" per triangle) and the smoothed form (three lines "x y z nx ny nz" per
// triangle).
#include <cstdio>

namespace renderer {

// The shape builders compute in single precision.
struct MeshPoint {
  float x = 0, y = 0, z = 0;
};

// How building a mesh shape ended; the parser turns the failures into its messages.
enum class MeshStatus {
  kBuilt,
  kInputMissing,    // the triangle file named by the script cannot be opened
  kWorkFileFailed,  // a working file cannot be created or written in full
  kOutOfMemory,     // a smoothing record cannot be allocated
};

// What reading one number of a triangle file gave.
enum class MeshRead {
  kNumber,
  kEnd,         // nothing but blanks up to the end of the file
  kUnreadable,  // text that is no number, or a number no mesh can use
};

// Coordinates beyond this are refused: their products in the facet normals would overflow
// single precision and poison the boxes.
inline constexpr float kLargestMeshCoordinate = 1e12f;

// Reads one number as "%f" reads it, so that line breaks inside a triangle do not matter.
MeshRead readMeshNumber(std::FILE* file, float& value);

// One triangle of the raw form. Reading gives kEnd only when the file ends before the
// triangle's first number; a triangle lacking any other number is kUnreadable.
void writeRawTriangle(std::FILE* file, const MeshPoint corners[3]);
MeshRead readRawTriangle(std::FILE* file, MeshPoint corners[3]);

// One vertex line of the smoothed form, and one whole smoothed triangle read back.
void writeSmoothedVertex(std::FILE* file, const MeshPoint& vertex, const MeshPoint& normal);
bool readSmoothedTriangle(std::FILE* file, MeshPoint points[3], MeshPoint normals[3]);

}  // namespace renderer
