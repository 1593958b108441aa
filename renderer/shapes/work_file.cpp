#include "renderer/shapes/work_file.h"

#include <cerrno>
#include <cstring>

#include "renderer/runtime/own_files.h"

namespace renderer {

namespace {

constexpr int kVariants = 99;
constexpr std::size_t kVariantStemLength = 6;  // leaves room for two digits in eight letters

// "surfrev.tri" gives "surfre01.tri" ... "surfre99.tri".
void variantName(const char* shapeName, int number, char (&name)[16]) {
  const char* dot = std::strchr(shapeName, '.');
  const std::size_t stem = dot ? static_cast<std::size_t>(dot - shapeName) : std::strlen(shapeName);
  std::snprintf(name, sizeof name, "%.*s%02d%s", static_cast<int>(stem < kVariantStemLength ? stem : kVariantStemLength),
                shapeName, number, dot ? dot : "");
}

// Made as a new file (it fails when the name exists, so two runs never share a file and none is
// overwritten) and noted as the run's own, so that a stop in the middle of a shape removes it.
std::FILE* createNew(const char* name) { return createOwnFileNamed(name, "w+"); }

}  // namespace

std::FILE* createWorkFile(const char* shapeName, WorkFile& work) {
  std::snprintf(work.name, sizeof work.name, "%s", shapeName);
  if (std::FILE* file = createNew(work.name)) return file;
  for (int number = 1; number <= kVariants; ++number) {
    // Only a name already taken is worth another try; a full disk or a closed folder is not.
    if (errno != EEXIST) return nullptr;
    variantName(shapeName, number, work.name);
    if (std::FILE* file = createNew(work.name)) return file;
  }
  return nullptr;
}

}  // namespace renderer
