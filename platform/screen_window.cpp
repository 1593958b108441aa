// The window shared by the graphics screens, and the keys typed in it.
#include "platform/screen_window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdlib>

#include "platform/codepage.h"
#include "platform/key_codes.h"

namespace platform {

namespace {

// At 40 ms between redraws the window shows at most 25 unforced frames a second.
constexpr std::uint32_t kRefreshMilliseconds = 40;
constexpr int kKeyQueueSize = 64;

struct ScreenWindow {
  bool triedVideo = false;  // the video driver is set up once; a failure is not retried
  bool videoReady = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // Size of the texture in screen pixels, not of the window on the desktop; 0 while there is no
  // texture.
  int width = 0, height = 0;
  // The callback serves both to redraw the screen and to identify who holds the window.
  ScreenRefresh owner = nullptr;
  std::uint32_t lastRefresh = 0;
  // A ring: the valid keys are the keyCount entries from firstKey on, wrapping at the end. With
  // firstKey 62 and keyCount 3 the next key goes to slot (62 + 3) % 64 = 1.
  int keys[kKeyQueueSize] = {};
  int firstKey = 0, keyCount = 0;
};

ScreenWindow& screenWindow() {
  static ScreenWindow state;
  return state;
}

// The list is expanded twice, into the pointer members of SdlLibrary and into their lookups in
// openSdl(). An SDL function called through sdl() has to be named here.
#define KALEID_SDL_CALLS KALEID_SDL_CALL(SetHint) KALEID_SDL_CALL(InitSubSystem) \
  KALEID_SDL_CALL(Quit) KALEID_SDL_CALL(CreateWindow) KALEID_SDL_CALL(CreateRenderer) \
  KALEID_SDL_CALL(CreateTexture) KALEID_SDL_CALL(DestroyWindow) KALEID_SDL_CALL(DestroyTexture) \
  KALEID_SDL_CALL(DestroyRenderer) KALEID_SDL_CALL(UpdateTexture) KALEID_SDL_CALL(SetWindowSize) \
  KALEID_SDL_CALL(RenderSetLogicalSize) KALEID_SDL_CALL(RenderPresent) \
  KALEID_SDL_CALL(RenderCopy) KALEID_SDL_CALL(RenderClear) KALEID_SDL_CALL(PollEvent) \
  KALEID_SDL_CALL(GetTicks)

// SDL is opened only when a window is wanted: a program without a display (a render in a
// pipe, a farm band, a test) does not pay for loading it and the libraries it pulls in.
struct SdlLibrary {
// decltype takes the type from SDL's header without using the function, so the program needs no
// link to the library.
#define KALEID_SDL_CALL(name) decltype(&::SDL_##name) name = nullptr;
  KALEID_SDL_CALLS
#undef KALEID_SDL_CALL
};

SdlLibrary& sdl() {
  static SdlLibrary library;
  return library;
}

bool openSdl() {
  // The handle is not closed, because the function pointers taken from it stay in use until the
  // process ends.
  void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;
  SdlLibrary& library = sdl();
  bool complete = true;
#define KALEID_SDL_CALL(name)                                                              \
  library.name = reinterpret_cast<decltype(&::SDL_##name)>(dlsym(handle, "SDL_" #name)); \
  complete = complete && library.name != nullptr;
  KALEID_SDL_CALLS
#undef KALEID_SDL_CALL
  return complete;
}

void quitSdl() { sdl().Quit(); }

// X11 wins when both variables are set, and a variable that is set but empty counts as absent.
const char* namedDisplayDriver() {
  const char* x11 = std::getenv("DISPLAY");
  if (x11 && *x11) return "x11";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return "wayland";
  return nullptr;
}

// Only the display the environment names is tried: SDL would otherwise fall back to drivers
// that take over a text console. SDL keeps its hands off the signals (Ctrl-C is a key press).
bool startVideo(ScreenWindow& state) {
  if (state.triedVideo) return state.videoReady;
  // Noted before the attempt, so that each early return below leaves a lasting failure: triedVideo
  // true, videoReady false.
  state.triedVideo = true;
  const char* driver = namedDisplayDriver();
  if (!driver || !openSdl()) return false;
  // Both hints must come before InitSubSystem, which is where SDL chooses its driver and installs
  // its signal handlers.
  sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl().SetHint(SDL_HINT_VIDEODRIVER, driver);
  if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Registered only after a successful start, so quitSdl() cannot meet an unloaded Quit pointer.
  std::atexit(quitSdl);
  state.videoReady = true;
  return true;
}

void pushWindowKey(ScreenWindow& state, int key) {
  // When the queue is full the new key is dropped and the older ones stay.
  if (state.keyCount == kKeyQueueSize) return;
  state.keys[(state.firstKey + state.keyCount) % kKeyQueueSize] = key;
  ++state.keyCount;
}

// Extended keys as the keyboard gives them: the PC scan code x 256.
int extendedKeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return 72 * 256;
    case SDLK_DOWN:
      return 80 * 256;
    case SDLK_LEFT:
      return 75 * 256;
    case SDLK_RIGHT:
      return 77 * 256;
    case SDLK_HOME:
      return 71 * 256;
    case SDLK_END:
      return 79 * 256;
    case SDLK_PAGEUP:
      return 73 * 256;
    case SDLK_PAGEDOWN:
      return 81 * 256;
    case SDLK_INSERT:
      return 82 * 256;
    case SDLK_DELETE:
      return 83 * 256;
    default:
      break;
  }
  // F1 to F10 have consecutive codes on both sides: F3 gives (59 + 2) * 256 = 15616. Keys without
  // a code here, F11 among them, give 0.
  if (key >= SDLK_F1 && key <= SDLK_F10) return (59 + (key - SDLK_F1)) * 256;
  return 0;
}

// Keys that produce no text: control keys, Ctrl + letter, and the extended keys. Printable
// keys come as text input events.
int keyDownCode(const SDL_KeyboardEvent& event) {
  SDL_Keycode key = event.keysym.sym;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    default:
      break;
  }
  // Letters become the control codes 1 to 26, so Ctrl-C gives 3.
  if ((event.keysym.mod & KMOD_CTRL) && key >= SDLK_a && key <= SDLK_z) return key - SDLK_a + 1;
  return extendedKeyCode(key);
}

void destroyTexture(ScreenWindow& state) {
  if (state.texture) sdl().DestroyTexture(state.texture);
  state.texture = nullptr;
}

bool makeTexture(ScreenWindow& state, int width, int height) {
  destroyTexture(state);
  // With a logical size SDL scales the picture to the window whatever size the user drags it to,
  // keeping its proportions.
  sdl().RenderSetLogicalSize(state.renderer, width, height);
  state.texture = sdl().CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, width, height);
  // A failed texture leaves the size at 0.
  state.width = state.texture ? width : 0;
  state.height = state.texture ? height : 0;
  return state.texture != nullptr;
}

}  // namespace

// The window is made on the first call and kept for later ones. A call with the size already shown
// changes only the owner.
bool openScreenWindow(int width, int height, int scale, ScreenRefresh refresh) {
  ScreenWindow& state = screenWindow();
  if (!state.window) {
    if (!startVideo(state)) return false;
    state.window = sdl().CreateWindow("Kaleid", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width * scale, height * scale, SDL_WINDOW_RESIZABLE);
    if (state.window) state.renderer = sdl().CreateRenderer(state.window, -1, 0);
    if (!state.renderer) {
      // Null skips the ownership test, so a window left without a renderer is destroyed too and
      // the next call begins afresh.
      closeScreenWindow(nullptr);
      return false;
    }
  } else if (state.width != width || state.height != height) {
    sdl().SetWindowSize(state.window, width * scale, height * scale);
  }
  if ((state.width != width || state.height != height || !state.texture) &&
      !makeTexture(state, width, height)) {
    closeScreenWindow(nullptr);
    return false;
  }
  state.owner = refresh;
  return true;
}

void closeScreenWindow(ScreenRefresh refresh) {
  ScreenWindow& state = screenWindow();
  // A former owner cannot close the window once another screen has taken it over.
  if (refresh && state.owner != refresh) return;
  // Destroying a renderer also frees its textures, so the texture goes first, then the renderer,
  // then the window it draws in.
  destroyTexture(state);
  if (state.renderer) sdl().DestroyRenderer(state.renderer);
  if (state.window) sdl().DestroyWindow(state.window);
  state.renderer = nullptr;
  state.window = nullptr;
  state.width = state.height = 0;
  state.owner = nullptr;
  // Waiting keys are dropped. firstKey can stay where it is, since keyCount alone says how many
  // entries are valid.
  state.keyCount = 0;
}

// The texture is made last, so its presence means that window and renderer exist as well.
bool screenWindowOpen() { return screenWindow().texture != nullptr; }

bool screenWindowOwnedBy(ScreenRefresh refresh) {
  return screenWindowOpen() && screenWindow().owner == refresh;
}

bool screenRedrawDue(bool force) {
  ScreenWindow& state = screenWindow();
  if (!state.texture) return false;
  const std::uint32_t now = sdl().GetTicks();
  // The unsigned difference stays right when the millisecond counter wraps: from 4294967290 to 30
  // it is 36, so no redraw is due yet.
  if (!force && now - state.lastRefresh < kRefreshMilliseconds) return false;
  state.lastRefresh = now;
  return true;
}

void showScreenFrame(const std::uint32_t* argb) {
  ScreenWindow& state = screenWindow();
  if (!state.texture) return;
  // SDL wants the length of a row in bytes: 320 pixels make 1280.
  sdl().UpdateTexture(state.texture, nullptr, argb,
                    state.width * static_cast<int>(sizeof(std::uint32_t)));
  // Clears the borders left beside the picture when the window has other proportions.
  sdl().RenderClear(state.renderer);
  sdl().RenderCopy(state.renderer, state.texture, nullptr, nullptr);
  sdl().RenderPresent(state.renderer);
}

void readScreenWindowEvents() {
  ScreenWindow& state = screenWindow();
  if (!state.window) return;
  SDL_Event event;
  while (sdl().PollEvent(&event)) {
    if (event.type == SDL_KEYDOWN) {
      int code = keyDownCode(event.key);
      // Printable keys give 0 here and are queued by their text event, so a letter is not entered
      // twice.
      if (code) pushWindowKey(state, code);
    } else if (event.type == SDL_TEXTINPUT) {
      for (unsigned char byte : utf8ToCp437(event.text.text)) pushWindowKey(state, byte);
    } else if (event.type == SDL_QUIT ||
               (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      pushWindowKey(state, kKeyEscape);
    }
  }
}

bool screenWindowKeyPending() {
  ScreenWindow& state = screenWindow();
  if (!state.texture) return false;
  // The owner is called even when keys are waiting, so a loop that only asks for keys still gives
  // it the chance to redraw.
  if (state.owner) state.owner(false);
  // New events are fetched only once the queue has been emptied.
  if (state.keyCount == 0) readScreenWindowEvents();
  return state.keyCount > 0;
}

int screenWindowReadKey() {
  ScreenWindow& state = screenWindow();
  // This call also fetches the events, so reading needs no separate check; it returns -1 at once
  // instead of waiting for a key.
  if (!screenWindowKeyPending()) return -1;
  int key = state.keys[state.firstKey];
  state.firstKey = (state.firstKey + 1) % kKeyQueueSize;
  --state.keyCount;
  return key;
}

}  // namespace platform
