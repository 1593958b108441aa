#pragma once
namespace renderer {

// The renderer's text console. Texts are UTF-8 in the sources and
// code page 437 on the screen.

// Formats like printf (any length: a long line runs past the window's edge) and writes it into the
// console window: "\n" moves to the next row (scrolling once the window is full), "\r" back
// to the start of the row.
void consolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats like printf onto the process's plain output stream: the text the render and export
// write while the graphics preview is on (below the text screen on a terminal, in the log
// otherwise). Longer results than the console's limit are cut there.
void standardOutputPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

void showStartScreen(bool graphicsPreview);  // title bar and the framed box
void framedBox(int width, int height);

}  // namespace renderer
