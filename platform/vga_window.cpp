// The window that shows the VGA screen when a display is there, and the keys typed in it.
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/codepage.h"
#include "platform/vga_screen.h"

namespace platform {

namespace {

constexpr int kWindowScale = 3;
constexpr std::uint32_t kRefreshMilliseconds = 40;
constexpr int kKeyQueueSize = 64;
constexpr int kEscape = 27;

// The texture is made last and needs the other two, so a non-null texture stands for a usable
// window throughout.
struct VgaWindow {
  bool triedVideo = false;   // the video driver is set up once; a failure is not retried
  bool videoReady = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::uint32_t lastRefresh = 0;
  std::uint32_t frame[kVgaHeight * kVgaWidth] = {};
  int keys[kKeyQueueSize] = {};
  // The queue is a ring: the oldest key is at firstKey, and the next free slot is (firstKey +
  // keyCount) % kKeyQueueSize.
  int firstKey = 0, keyCount = 0;
};

VgaWindow& vgaWindow() {
  static VgaWindow state;
  return state;
}

// A variable that is set but empty counts as unset. X11 wins when both are named, and nullptr
// means no display to try.
const char* namedDisplayDriver() {
  const char* x11 = std::getenv("DISPLAY");
  if (x11 && *x11) return "x11";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return "wayland";
  return nullptr;
}

// Only the display the environment names is tried: SDL would otherwise fall back to drivers
// that take over a text console. SDL keeps its hands off the signals (Ctrl-C is a key press).
bool startVideo(VgaWindow& state) {
  if (state.triedVideo) return state.videoReady;
  // Set before the first attempt, so that each early return below counts as the one try and later
  // calls just report videoReady.
  state.triedVideo = true;
  const char* driver = namedDisplayDriver();
  if (!driver) return false;
  // Both hints have to be in place before the video subsystem starts, since SDL reads them while
  // initialising.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  std::atexit(SDL_Quit);
  state.videoReady = true;
  return true;
}

void pushWindowKey(VgaWindow& state, int key) {
  // When the queue is full the newest key is dropped and the waiting ones keep their order.
  if (state.keyCount == kKeyQueueSize) return;
  state.keys[(state.firstKey + state.keyCount) % kKeyQueueSize] = key;
  ++state.keyCount;
}

// Extended keys as the keyboard gives them: the PC scan code x 256.
int extendedKeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return 72 * 256;
    case SDLK_DOWN: return 80 * 256;
    case SDLK_LEFT: return 75 * 256;
    case SDLK_RIGHT: return 77 * 256;
    case SDLK_HOME: return 71 * 256;
    case SDLK_END: return 79 * 256;
    case SDLK_PAGEUP: return 73 * 256;
    case SDLK_PAGEDOWN: return 81 * 256;
    case SDLK_INSERT: return 82 * 256;
    case SDLK_DELETE: return 83 * 256;
    default: break;
  }
  // SDL numbers F1 to F10 consecutively, so F10 gives (59 + 9) * 256 = 17408.
  if (key >= SDLK_F1 && key <= SDLK_F10) return (59 + (key - SDLK_F1)) * 256;
  return 0;
}

// Keys that produce no text: control keys, Ctrl + letter, and the extended keys. Printable
// keys come as text input events.
int keyDownCode(const SDL_KeyboardEvent& event) {
  SDL_Keycode key = event.keysym.sym;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return kEscape;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    default: break;
  }
  // Ctrl + A to Z become 1 to 26, so Ctrl-C arrives as 3.
  if ((event.keysym.mod & KMOD_CTRL) && key >= SDLK_a && key <= SDLK_z) return key - SDLK_a + 1;
  return extendedKeyCode(key);
}

void readWindowEvents(VgaWindow& state) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_KEYDOWN) {
      int code = keyDownCode(event.key);
      // A code of 0 is skipped here because a printable key also arrives as text input and would
      // otherwise be queued twice.
      if (code) pushWindowKey(state, code);
    } else if (event.type == SDL_TEXTINPUT) {
      // One event can carry several characters; each resulting byte becomes a key of its own.
      for (unsigned char byte : utf8ToCp437(event.text.text)) pushWindowKey(state, byte);
    } else if (event.type == SDL_QUIT ||
               (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      // Closing the window is handed to the program as an Escape key; the window itself stays
      // until closeVgaWindow runs.
      pushWindowKey(state, kEscape);
    }
  }
}

// Components run from 0 to 63: red 63, green 0 and blue 32 give 0xffff0081.
std::uint32_t dacToArgb(const VgaColour& entry) {
  auto expand = [](unsigned char six) { return static_cast<std::uint32_t>(six * 255 / 63); };
  return 0xff000000u | expand(entry.red) << 16 | expand(entry.green) << 8 | expand(entry.blue);
}

void showScreen(VgaWindow& state, const VgaScreen& screen) {
  for (int y = 0; y < kVgaHeight; ++y)
    for (int x = 0; x < kVgaWidth; ++x)
      state.frame[y * kVgaWidth + x] = dacToArgb(screen.palette[screen.pixels[y][x]]);
  SDL_UpdateTexture(state.texture, nullptr, state.frame, kVgaWidth * sizeof(std::uint32_t));
  SDL_RenderClear(state.renderer);
  SDL_RenderCopy(state.renderer, state.texture, nullptr, nullptr);
  SDL_RenderPresent(state.renderer);
}

}  // namespace

void openVgaWindow() {
  VgaWindow& state = vgaWindow();
  // A second call with the window open does nothing, and neither does a call without a usable
  // display.
  if (state.window || !startVideo(state)) return;
  state.window = SDL_CreateWindow("Kaleid", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kVgaWidth * kWindowScale, kVgaHeight * kWindowScale,
                                  SDL_WINDOW_RESIZABLE);
  if (state.window) state.renderer = SDL_CreateRenderer(state.window, -1, 0);
  if (state.renderer) {
    // The renderer works in VGA pixels and SDL scales them to the window, so resizing needs no
    // code here.
    SDL_RenderSetLogicalSize(state.renderer, kVgaWidth, kVgaHeight);
    state.texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, kVgaWidth, kVgaHeight);
  }
  // Each step above runs only if the one before it worked, so this single test catches a failure
  // at any stage and releases what was already made.
  if (!state.texture) closeVgaWindow();
}

// Also copes with a half-built window, as each handle is tested. The order matters: the texture
// belongs to the renderer, and the renderer to the window.
void closeVgaWindow() {
  VgaWindow& state = vgaWindow();
  if (state.texture) SDL_DestroyTexture(state.texture);
  if (state.renderer) SDL_DestroyRenderer(state.renderer);
  if (state.window) SDL_DestroyWindow(state.window);
  state.texture = nullptr;
  state.renderer = nullptr;
  state.window = nullptr;
  // Unread keys are discarded. firstKey may stay where it is, because a ring can start at any
  // slot.
  state.keyCount = 0;
}

bool vgaWindowOpen() { return vgaWindow().texture != nullptr; }

void refreshVgaWindow(bool force) {
  VgaWindow& state = vgaWindow();
  if (!state.texture) return;
  std::uint32_t now = SDL_GetTicks();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 10 is 26 ms,
  // still under the 40 ms limit. Returning here leaves screen.changed set for the next refresh.
  if (!force && now - state.lastRefresh < kRefreshMilliseconds) return;
  state.lastRefresh = now;
  VgaScreen& screen = vgaScreen();
  if (screen.changed || force) showScreen(state, screen);
  screen.changed = false;
  readWindowEvents(state);
}

bool vgaWindowShown() { return vgaWindowOpen(); }

bool vgaWindowKeyPending() {
  VgaWindow& state = vgaWindow();
  if (!state.texture) return false;
  refreshVgaWindow(false);
  // The refresh reads events only when it is due, so an empty queue is topped up here; otherwise a
  // key could go unseen for up to 40 ms.
  if (state.keyCount == 0) readWindowEvents(state);
  return state.keyCount > 0;
}

// Does not wait: it gives -1 when no key is queued. An extended key comes back whole, as one
// number above 255.
int vgaWindowReadKey() {
  VgaWindow& state = vgaWindow();
  if (!vgaWindowKeyPending()) return -1;
  int key = state.keys[state.firstKey];
  state.firstKey = (state.firstKey + 1) % kKeyQueueSize;
  --state.keyCount;
  return key;
}

}  // namespace platform
