#pragma once
namespace renderer {

// The renderer's orderly stops: the fatal stop after a message, the internal error, the stop
// on a key before the render, and the launcher-mode clean-up they share.

// Level 1: errors before the render (waits for a key); level 2: while the preview may be on.
// Closes and deletes the report this run created, deletes the files the run made for itself
// (its preprocessed text, the temporary name of an unfinished output) and, in launcher mode,
// the launcher's files.
[[noreturn]] void fatalStop(int level);

// "Erreur interne fatale" and fatalStop(1): the slots of envelopes, which are never called.
[[noreturn]] void internalError();

// Launcher-mode clean-up: text mode 3, then deletes "chemin.tmp", "kld.tmp", "temps.tmp",
// "gif.tmp" (a missing file is no error).
void removeLauncherFiles();

// Deletes the run's own files, beeps the two abort tones, reads the key, cleans up in launcher mode and
// ends the run with the interrupted status. Used when a key stops a phase before the render.
[[noreturn]] void abortOnKey();

}  // namespace renderer
