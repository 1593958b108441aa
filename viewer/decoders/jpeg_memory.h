#pragma once
namespace viewer {

// What the JPEG library may take for one picture: its memory (the "JPEGMEM" setting, else a
// default) and the room of its temporary files (at most kMostBackingStoreBytes, and never more
// than the free space of the directory that holds them). A picture that needs more is refused
// before the library reserves anything.

// Memory when "JPEGMEM" is not set: enough for every picture a screen of the time can show
// whole; larger ones spill into temporary files.
constexpr long kDefaultJpegMemory = 128L * 1000 * 1000;
constexpr long long kMostBackingStoreBytes = 1LL << 30;

// The refusal: the picture's size in pixels.
inline constexpr char kJpegTooLarge[] =
    "Image trop grande : %d x %d pts ne tiennent ni en mémoire ni sur disque.";

// The bytes the temporary files of one picture may still take; every store opened takes its
// share. The library's record points to it through its client data.
struct JpegStoreBudget {
  long long bytesLeft = 0;
};

// The directory of the temporary files: TMP, else TEMP, else the current directory. The text
// lives in the environment (or is a constant): nothing to release.
const char* jpegTemporaryDirectory();

// kMostBackingStoreBytes, or less when the temporary directory's disk has less room.
long long jpegBackingStoreRoom();

}  // namespace viewer
