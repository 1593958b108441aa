#include "renderer/imagefiles/export_run.h"
#include "codecs/byte_sink.h"

#include <cctype>
#include <cstdio>
#include <new>

#include "platform/textscreen.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/run_state.h"
#include "renderer/runtime/fatal_stop.h"

namespace {

[[noreturn]] void stopOutOfMemory() {
  platform::printStandardOutput("Erreur mémoire.");
  fatalStop(2);
}

void reportDiskFull() {
  platform::printStandardOutput("Problème : disque dur saturé.");
}

}  // namespace

ExportNames exportNames(const char* base, const char* extension) {
  ExportNames names;
  std::snprintf(names.native, sizeof names.native, "%s.kld", base);
  std::snprintf(names.output, sizeof names.output, "%s%s", base, extension);
  return names;
}

void printExportText(const char* text) {
  if (currentRun().options.showPreview) {
    platform::printStandardOutput(text);
  } else {
    consolePrint("%s", text);
  }
}

void reportMissingNative(const char* nativeName) {
  char text[kNameBufferSize + 32];
  std::size_t length = 0;
  for (; nativeName[length] != '\0' && length < kNameBufferSize + 8; ++length)
    text[length] = static_cast<char>(std::toupper(static_cast<unsigned char>(nativeName[length])));
  std::snprintf(text + length, sizeof text - length, " inexistant...\n");
  printExportText(text);
}

void showExportProgress(int linesWritten, int height) {
  char text[16];
  std::snprintf(text, sizeof text, "\r%d%%", int(long(linesWritten) * 100 / height));
  printExportText(text);
}

ExportStatus runExport(const char* base, const ExportFormat& format, int showProgress) {
  const ExportNames names = exportNames(base, format.extension);

  // The native picture is read first, so a missing one leaves an older export untouched.
  NativeReader reader;
  if (!openNativeReader(reader, names.native)) {
    reportMissingNative(names.native);
    return ExportStatus::nativeMissing;
  }
  std::FILE* output = std::fopen(names.output, "wb");
  if (!output) {
    closeNativeReader(reader);
    reportDiskFull();
    fatalStop(2);
  }
  const NativeHeader& header = reader.header;
  const std::size_t width = std::size_t(header.width);
  std::uint8_t* line = new (std::nothrow) std::uint8_t[3 * width + 1];
  std::uint8_t* scratch = new (std::nothrow) std::uint8_t[format.scratchBytesPerPixel * width + 1];
  if (!line || !scratch) stopOutOfMemory();

  codecs::ByteSink sink = codecs::fileSink(output);
  format.writeHeader(sink, header);
  for (int y = 0; y < header.height; ++y) {
    readPictureRow(reader, line);
    format.writeLine(sink, line, header.width, y, scratch);
    if (showProgress) showExportProgress(y + 1, header.height);
  }
  if (format.writeTrailer) format.writeTrailer(sink, header);

  const bool complete = codecs::finishSink(sink);
  const bool closed = std::fclose(output) == 0;
  closeNativeReader(reader);
  delete[] line;
  delete[] scratch;
  if (complete && closed) return ExportStatus::written;
  reportDiskFull();
  return ExportStatus::writeFailed;
}
