#pragma once
// The steps every export shares: open base + ".kld" and base + the format's extension, write
// the header, convert the lines one by one with the progress text, write what follows the
// image, and push the file to the disk. Each format fills one table of routines.
#include <cstddef>
#include <cstdint>

#include "renderer/runtime/own_files.h"
#include "renderer/runtime/run_state.h"
#include "codecs/byte_sink.h"
#include "renderer/imagefiles/exports.h"
#include "renderer/imagefiles/native_picture.h"

namespace renderer {
using namespace codecs;

struct ExportFormat {
  const char* extension;                   // ".tga", ...
  std::size_t scratchBytesPerPixel;        // the writer's own line buffer, 0 for none
  void (*writeHeader)(codecs::ByteSink& sink, const NativeHeader& header);
  // rgb holds the line (red, green, blue per pixel); scratch the writer's buffer.
  void (*writeLine)(codecs::ByteSink& sink, const std::uint8_t* rgb, int width, int lineNumber,
                    std::uint8_t* scratch);
  void (*writeTrailer)(codecs::ByteSink& sink, const NativeHeader& header);  // null when none
};

// The two names of one export: base + ".kld" and base + the output's extension.
struct ExportNames {
  char native[kNameBufferSize + 8];
  char output[kNameBufferSize + 8];
};
ExportNames exportNames(const char* base, const char* extension);

ExportStatus runExport(const char* base, const ExportFormat& format, int showProgress);

// The file of one export, written under a temporary name beside its target and renamed over
// it once whole: a picture file either is complete or is not there at all. Every writer goes
// through these three steps.
struct ExportOutput {
  ReplacingFile file;
  codecs::ByteSink sink;
};
// False, with "Problème : disque dur saturé." printed, when the file cannot be created.
bool openExportOutput(ExportOutput& output, const char* outputName);
// A write has failed already (the disk is full): the writer can stop early.
bool exportOutputFailed(const ExportOutput& output);
// Pushes the file to the disk and gives it its name: written, or writeFailed with the
// message printed and nothing left behind.
ExportStatus finishExportOutput(ExportOutput& output);
// Gives up the output (an error of the writer's own): nothing is left behind.
void abandonExportOutput(ExportOutput& output);

// Export text goes to standard output while the preview is shown, else to the console window.
void printExportText(const char* text);
// "NAME.KLD inexistant..." with the name in capitals.
void reportMissingNative(const char* nativeName);

// "\r%d%%" on standard output while the preview is shown, else in the console window.
void showExportProgress(int linesWritten, int height);

}  // namespace renderer
