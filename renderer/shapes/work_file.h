#pragma once
// The working files of the mesh shapes, in the current directory. A shape takes its own name
// ("surfrev.tri", "obj.tri", "terrain.tri") when it is free; when a file of that name is
// already there (the user's, or the working file of another render in the same folder) it
// takes a numbered variant instead, so that no existing file is ever replaced or removed.
#include <cstdio>

namespace renderer {

inline constexpr char kRevolutionWorkFile[] = "surfrev.tri";
inline constexpr char kTrigonolithWorkFile[] = "obj.tri";
inline constexpr char kTerrainWorkFile[] = "terrain.tri";

struct WorkFile {
  char name[16] = {};  // the name taken, 8.3 like the shape's own
};

// Creates the working file as a new file, open for writing and reading ("w+"); null when
// neither the name nor any of its 99 variants can be created.
std::FILE* createWorkFile(const char* shapeName, WorkFile& work);

}  // namespace renderer
