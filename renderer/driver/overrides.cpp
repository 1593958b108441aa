#include "renderer/driver/overrides.h"

namespace renderer {

void applyCommandOverrides(const CommandOverrides& overrides, PictureSettings& settings) {
  // Given a width, the size is taken whole: a height that makes no picture is refused by the
  // run with a message rather than passed over in silence.
  if (overrides.width > 0) {
    settings.width = overrides.width;
    if (settings.lastLine == settings.height) settings.lastLine = overrides.height;
    settings.height = overrides.height;
  }
  if (overrides.firstLine != -1) {
    settings.firstLine = overrides.firstLine;
    settings.lastLine = overrides.lastLine;
  }
  if (overrides.depthLimit > 0) settings.depthLimit = overrides.depthLimit;
  if (overrides.objectsPerEnvelope > 0) settings.objectsPerEnvelope = overrides.objectsPerEnvelope;
  if (overrides.antialias >= 0) settings.antialias = overrides.antialias;
}

}  // namespace renderer
