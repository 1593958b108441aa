#pragma once
namespace renderer {

// The export writers: each reads base + ".kld" and writes base + its own extension.
// A native picture that holds fewer lines than its height gives the full picture with the
// missing lines black; the lines of a picture rendered over a line range keep their rows.
// The caller removes the native picture only after `written`.

enum class ExportStatus {
  written,        // the whole file is on the disk
  nativeMissing,  // base + ".kld" cannot be read; nothing was written
  writeFailed,    // a write or the final flush failed; the export is incomplete
};

ExportStatus exportTarga(const char* base, int showProgress = 1);  // base + ".tga"
ExportStatus exportRaw(const char* base);                          // base + ".raw"
ExportStatus exportSunRaster(const char* base);                    // base + ".ras"
ExportStatus exportPcx(const char* base);                          // base + ".pcx"
ExportStatus exportTiff(const char* base);                         // base + ".tif"
// base + ".png", with the scene's name in its text.
ExportStatus exportPng(const char* base, const char* sceneName);

}  // namespace renderer
