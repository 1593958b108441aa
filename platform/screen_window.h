#pragma once
// The one window the programs show a graphics screen in when a display is there: scaled,
// resizable, its keys queued for the keyboard. The renderer's VGA preview and the simulated PC
// video card take turns in it; whoever opened it last owns it and redraws it when asked.
#include <cstdint>

namespace platform {

using ScreenRefresh = void (*)(bool force);

// Opens the window (or gives it the new size) for a screen of width x height pixels shown
// `scale` times larger, owned by `refresh`. False when no display can be opened.
bool openScreenWindow(int width, int height, int scale, ScreenRefresh refresh);
// Closes the window if `refresh` owns it (null: whoever owns it).
void closeScreenWindow(ScreenRefresh refresh);
bool screenWindowOpen();
bool screenWindowOwnedBy(ScreenRefresh refresh);

// True when a redraw is due (always with `force`): at most one every 40 ms.
bool screenRedrawDue(bool force);
// Shows a frame of the window's size, ARGB pixels row by row.
void showScreenFrame(const std::uint32_t* argb);
// Takes the window's pending events: keys into the queue, closing as Escape.
void readScreenWindowEvents();

// The key queue of the window: -1 when empty. Asking also lets the owner redraw.
bool screenWindowKeyPending();
int screenWindowReadKey();

}  // namespace platform
