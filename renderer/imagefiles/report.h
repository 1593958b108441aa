#pragma once
// The plain-text rendering report (".rap"), code page 437 on disk.
#include <cstdint>
#include <cstdio>
#include <string>

#include "renderer/scene/scene.h"

namespace renderer {

// The figures of one run, gathered by the caller from the driver, the scene and the engine.
struct ReportFigures {
  const char* sceneName = "";   // printed in capitals
  int width = 0;
  int height = 0;
  unsigned long memory = 0;     // bytes handed out by the pool
  double lowest[3] = {};        // the scene root's box, x y z
  double highest[3] = {};
  long objectCount = 0;
  StatementCounts statements;   // quadrics, boxes, ... as the script held them
  int lightCount = 0;
  std::uint32_t raysTraced = 0;
  std::uint32_t reflectionRays = 0;
  std::uint32_t refractionRays = 0;
  std::uint32_t shadowRays = 0;
  std::uint32_t maxDepthReached = 0;
  int depthLimit = 0;
  int firstLine = 0;            // the lines traced in this run
  int endLine = 0;
};

// The whole report as it goes into the file (code page 437, no final line break).
std::string formatRenderReport(const ReportFigures& figures, int hours, int minutes,
                               double seconds);

// Writes the report into the open report stream; false when the write failed.
bool writeRenderReport(std::FILE* report, const ReportFigures& figures, int hours, int minutes,
                       double seconds);

}  // namespace renderer
