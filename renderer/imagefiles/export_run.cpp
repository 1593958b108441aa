#include "renderer/imagefiles/export_run.h"
#include "codecs/byte_sink.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "platform/textscreen.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/run_state.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {
using namespace codecs;

namespace {

[[noreturn]] void stopOutOfMemory() {
  platform::printStandardOutput("\nErreur mémoire.\n");
  fatalStop(2);
}

// On a line of its own, whatever the progress text left on the line before.
void reportDiskFull() {
  platform::printStandardOutput("\nProblème : disque dur saturé.\n");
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
  // On a line of its own, like every message that may follow the progress text.
  std::string text = "\n";
  for (const char* c = nativeName; *c; ++c) text += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  text += " inexistant...\n";
  printExportText(text.c_str());
}

void showExportProgress(int linesWritten, int height) {
  char text[16];
  std::snprintf(text, sizeof text, "\r%d%%", int(long(linesWritten) * 100 / height));
  printExportText(text);
}

bool openExportOutput(ExportOutput& output, const char* outputName) {
  output = ExportOutput{};
  if (!beginReplacing(output.file, outputName, "wb")) {
    reportDiskFull();
    return false;
  }
  output.sink = codecs::fileSink(output.file.stream);
  return true;
}

bool exportOutputFailed(const ExportOutput& output) {
  return output.sink.failed || (output.file.stream && std::ferror(output.file.stream));
}

ExportStatus finishExportOutput(ExportOutput& output) {
  const bool complete = !exportOutputFailed(output) && codecs::finishSink(output.sink);
  if (!complete) {
    abandonReplacing(output.file);
  } else if (finishReplacing(output.file)) {
    return ExportStatus::written;
  }
  reportDiskFull();
  return ExportStatus::writeFailed;
}

void abandonExportOutput(ExportOutput& output) { abandonReplacing(output.file); }

ExportStatus runExport(const char* base, const ExportFormat& format, int showProgress) {
  const ExportNames names = exportNames(base, format.extension);

  // The native picture is read first, so a missing one leaves an older export untouched.
  NativeReader reader;
  if (!openNativeReader(reader, names.native)) {
    reportMissingNative(names.native);
    return ExportStatus::nativeMissing;
  }
  const NativeHeader& header = reader.header;
  const std::size_t width = std::size_t(header.width);
  std::unique_ptr<std::uint8_t[]> line(new (std::nothrow) std::uint8_t[3 * width + 1]);
  std::unique_ptr<std::uint8_t[]> scratch(new (std::nothrow) std::uint8_t[format.scratchBytesPerPixel * width + 1]);
  if (!line || !scratch) {
    closeNativeReader(reader);
    stopOutOfMemory();
  }
  ExportOutput output;
  if (!openExportOutput(output, names.output)) {
    closeNativeReader(reader);
    return ExportStatus::writeFailed;
  }

  format.writeHeader(output.sink, header);
  // A failed write ends the export at once: the progress never shows lines that are not there.
  for (int y = 0; y < header.height && !exportOutputFailed(output); ++y) {
    readPictureRow(reader, line.get());
    format.writeLine(output.sink, line.get(), header.width, y, scratch.get());
    // Each line goes to the system at once, so that a full disk shows on the line it hits.
    if (std::fflush(output.file.stream) != 0) output.sink.failed = true;
    if (showProgress && !exportOutputFailed(output)) showExportProgress(y + 1, header.height);
  }
  if (format.writeTrailer && !exportOutputFailed(output)) format.writeTrailer(output.sink, header);
  closeNativeReader(reader);
  return finishExportOutput(output);
}

}  // namespace renderer
