#pragma once
// The renderer's text console and its orderly stop. Texts are UTF-8 in the sources and
// code page 437 on the screen.

// Formats like printf (the result must stay under 160 characters) and writes it into the
// console window: "\n" moves to the next row (scrolling once the window is full), "\r" back
// to the start of the row.
void consolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats like printf onto the process's plain output stream: the text the render and export
// write while the graphics preview is on (below the text screen on a terminal, in the log
// otherwise). Longer results than the console's limit are cut there.
void standardOutputPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

void showStartScreen(bool graphicsPreview);  // title bar and the framed box
void framedBox(int width, int height);

// Level 1: errors before the render (waits for a key); level 2: while the preview may be on.
// Closes and deletes the report, deletes "preproc" and, in launcher mode, the launcher's files.
[[noreturn]] void fatalStop(int level);

// "Erreur interne fatale" and fatalStop(1): the slots of envelopes, which are never called.
[[noreturn]] void internalError();

// Launcher-mode clean-up: text mode 3, then deletes "chemin.tmp", "kld.tmp", "temps.tmp",
// "gif.tmp" (a missing file is no error).
void removeLauncherFiles();

// Deletes "preproc", beeps the two abort tones, reads the key, cleans up in launcher mode and
// ends the run with the interrupted status. Used when a key stops a phase before the render.
[[noreturn]] void abortOnKey();
