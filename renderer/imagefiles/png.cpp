// PNG through libpng: 8 bits per channel, red, green, blue, with the scene's name and the
// renderer in text chunks. Written like every export: under a temporary name, given its own
// only once whole.
#include <cstdio>
#include <memory>
#include <new>

#include "codecs/png_writer.h"
#include "platform/textscreen.h"
#include "renderer/imagefiles/export_run.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {
using namespace codecs;

namespace {

constexpr const char* kSoftware = "Kaleid (KALEID.386)";

[[noreturn]] void stopOutOfMemory(NativeReader& reader) {
  closeNativeReader(reader);
  platform::printStandardOutput("Erreur mémoire.");
  fatalStop(2);
}

}  // namespace

ExportStatus exportPng(const char* base, const char* sceneName) {
  const ExportNames names = exportNames(base, ".png");
  NativeReader reader;
  if (!openNativeReader(reader, names.native)) {
    reportMissingNative(names.native);
    return ExportStatus::nativeMissing;
  }
  const NativeHeader& header = reader.header;
  std::unique_ptr<std::uint8_t[]> line(new (std::nothrow) std::uint8_t[3 * std::size_t(header.width) + 1]);
  if (!line) stopOutOfMemory(reader);
  ExportOutput output;
  if (!openExportOutput(output, names.output)) {
    closeNativeReader(reader);
    return ExportStatus::writeFailed;
  }

  const codecs::PngText texts[] = {{"Title", sceneName}, {"Software", kSoftware}};
  codecs::PngWriter* png =
      codecs::startPngWriter(output.sink, header.width, header.height, texts, 2);
  if (!png && !exportOutputFailed(output)) {
    abandonExportOutput(output);
    stopOutOfMemory(reader);
  }
  bool whole = png != nullptr;
  for (int y = 0; y < header.height && whole && !exportOutputFailed(output); ++y) {
    readPictureRow(reader, line.get());
    whole = codecs::writePngRow(*png, line.get());
    // Each line goes to the system at once, so that a full disk shows on the line it hits.
    if (std::fflush(output.file.stream) != 0) output.sink.failed = true;
    if (whole && !exportOutputFailed(output)) showExportProgress(y + 1, header.height);
  }
  if (whole && !exportOutputFailed(output)) whole = codecs::finishPngWriter(*png);
  codecs::closePngWriter(png);
  closeNativeReader(reader);
  // A picture libpng did not finish is never given the name.
  if (!whole) output.sink.failed = true;
  return finishExportOutput(output);
}

}  // namespace renderer
