#pragma once
// The smoothing step of every mesh shape: the vertices that several triangles share (same
// coordinates as read) get the average of their triangles' normals, so the mesh shades smoothly.
#include <cstdio>

#include "renderer/runtime/run_state.h"
#include "renderer/shapes/triangle_file.h"

namespace renderer {

// Reads the raw triangles of the open input up to its end, the first triangle lacking a
// number, or a waiting key, and closes it; then writes the smoothed triangles in reading order
// into the output, created anew ("w"). A key pressed while reading or writing removes the
// output and ends the run as a key press while parsing does. A file that stops on something
// unreadable keeps the triangles before it, and the console says where it stopped.
MeshStatus smoothTriangleStream(std::FILE* input, const char* outputName);

// The same with the input opened through the search list. Input and output may be the same
// name: the input is read whole and closed before the output is created.
MeshStatus smoothTriangleFile(const SearchList* searchList, const char* inputName, const char* outputName);

}  // namespace renderer
