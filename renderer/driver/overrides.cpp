#include "renderer/driver/overrides.h"

void applyCommandOverrides(const CommandOverrides& overrides, PictureSettings& settings) {
  // A picture needs both sides: a height of zero or less would leave nothing to render.
  if (overrides.width > 0 && overrides.height > 0) {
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
