/*
 * Turns the argument list into render options, override values and a scene name. The main loop and
 * the option reader share one index, and reading a value advances it, so a consumed value is not
 * looked at again as an option or a name. Arguments take effect from left to right: a repeated
 * option overwrites the earlier one, and -Z changes only the -a options after it. Nothing is
 * reported as an error; unusable values fall back to a default or a limit.
 */
#include "renderer/driver/command_line.h"

#include <climits>

#include "renderer/scene/environment.h"

namespace renderer {

namespace {

constexpr int kFirstOutputFormat = 1;
constexpr int kLastOutputFormat = 9;
constexpr int kRefusedJpegFormat = 3;
constexpr int kLargestPreviewWidth = 1024;
constexpr int kLargestPreviewHeight = 768;

// Walks the arguments; values are taken from the following arguments whatever they hold.
struct ArgumentReader {
  int argc;
  const char* const* argv;
  // Points at the argument last consumed; a value is fetched by stepping forward first, so the
  // main loop's own increment then lands on the next unread argument.
  int index;

  bool hasValue() const { return index + 1 < argc; }
  std::int32_t number(std::int32_t fallback) { return hasValue() ? argumentNumber(argv[++index]) : fallback; }
};

// Accepts 1, 2 and 4 to 9; anything else, 3 included, becomes 1.
std::int32_t outputFormatFrom(std::int32_t value) {
  if (value < kFirstOutputFormat || value > kLastOutputFormat || value == kRefusedJpegFormat)
    return kFirstOutputFormat;
  return value;
}

// Only the first letter after the dash counts: "-d7" is read as -d, and its value comes from the
// next argument.
void readOption(char letter, ArgumentReader& reader, RenderOptions& options, CommandOverrides& overrides) {
  switch (letter) {
    case 'M':
      options.gifPaletteMode = reader.number(options.gifPaletteMode);
      options.gifDitherMode = reader.number(options.gifDitherMode);
      break;
    case 'O': options.noShadows = 1; break;
    case 'R': options.noRefraction = 1; break;
    case 'T': options.noTextures = 1; break;
    case 'X': options.noReflection = 1; break;
    case 'Z': options.launcherMode = 1; break;
    case 'a':
      if (reader.hasValue()) {
        // Only the first character of the value is used. An unknown one is consumed but leaves the
        // earlier override as it was.
        const std::int32_t mode = antialiasFromDigit(reader.argv[++reader.index][0], options.launcherMode != 0);
        if (mode >= 0) overrides.antialias = mode;
      }
      break;
    case 'c': options.resumeRender = 1; break;
    case 'd': overrides.depthLimit = reader.number(0); break;
    case 'e': overrides.objectsPerEnvelope = reader.number(0); break;
    case 'f': options.outputFormat = outputFormatFrom(reader.number(0)); break;
    case 'g': options.colourPreview = 0; break;
    case 'j': options.threadCount = reader.number(0); break;
    case 'i':
      overrides.width = reader.number(0);
      overrides.height = reader.number(0);
      // Too large for the preview screen, whether or not the size is applied.
      if (overrides.width > kLargestPreviewWidth || overrides.height > kLargestPreviewHeight)
        options.showPreview = 0;
      break;
    case 'l': {
      // The fallbacks differ: a bare -l gives lines -1 and 0, and still turns redisplay off.
      const std::int32_t first = reader.number(-1);
      const std::int32_t last = reader.number(0);
      overrides.firstLine = first;
      overrides.lastLine = last;
      options.redisplayOnResume = 0;
      break;
    }
    case 'p': options.previewLineMarker = 0; break;
    case 'r': options.writeReport = 0; break;
    case 'v': options.showPreview = 0; break;
    default: break;  // unknown letters and "-" alone take no value
  }
}

}  // namespace

std::int32_t argumentNumber(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Holding the value one above INT32_MAX keeps long digit strings from overflowing, yet lets
    // -2147483648 through once the sign is applied. A positive value is brought down to the limit
    // below.
    if (value > static_cast<long long>(INT32_MAX) + 1) value = static_cast<long long>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<std::int32_t>(value);
}

std::int32_t antialiasFromDigit(char digit, bool launcherMode) {
  // Modes in the order of the digits.
  static constexpr std::int32_t kModes[4] = {kAntialiasNone, kAntialiasFast, kAntialiasCareful, kAntialiasRecursive};
  // Digits count from '0' in launcher mode and from '1' otherwise, so '3' picks
  // kAntialiasRecursive in the first case and kAntialiasCareful in the second.
  const int index = digit - (launcherMode ? '0' : '1');
  return index >= 0 && index < 4 ? kModes[index] : -1;
}

// The result points into argv or at a constant empty string, so the caller frees nothing and
// argv's strings have to outlive it.
const char* parseCommandLine(int argc, const char* const argv[], RenderOptions& options,
                             CommandOverrides& overrides) {
  const char* sceneName = "";
  ArgumentReader reader{argc, argv, 1};
  for (; reader.index < argc; ++reader.index) {
    const char* argument = argv[reader.index];
    if (argument[0] == '-')
      readOption(argument[1], reader, options, overrides);
    else
      sceneName = argument;
  }
  return sceneName;
}

}  // namespace renderer
