#pragma once
// Showing one picture file: format from its first byte, mode choice, optional selection box,
// decoding row by row onto the card, name and title lines, then (controls on) the key loop of
// panning, zoom and adjustments until a key ends the picture. The file list calls it for each
// picture and goes on as the ending asks.
#include <functional>
#include <string>

namespace videocard { struct ViewerConfig; }  // videosetup/config_file.h: modes, option words, lock, twiddle...

namespace viewer {
using namespace videocard;

struct PictureCard;   // picture_card.h: the card the pictures are shown on, kept between them

// How a picture ended: what the list does next.
enum class PictureEnding : int {
  backToList = 0,
  next = 1,
  previous = -1,
};

struct ShowPictureOptions {
  std::string currentPath;     // folder of the picture, ending in '/' (empty: current directory)
  std::string startDirectory;  // second place where vuelix.def is looked for (ending in '/')
  std::string nameText;        // given with `name`; empty: the file name is written
  std::string titleText;       // given with `title`; empty: the description is written
  std::string description;     // the picture's line of DESCRIPT.ION (code page 437), may be empty
  bool selectionBoxAllowed = true;  // false for next/previous, the slide show, the command line
  bool controlsOn = true;           // false: leave the picture as soon as it is drawn
  // Called just before the picture's video mode is set (the previous picture still shows);
  // the slide show waits there for its pause. May be empty.
  std::function<void()> waitForSlidePause;
};

struct PictureOutcome {
  PictureEnding ending = PictureEnding::backToList;
  bool drawn = false;             // the decoder delivered every row and the output ended
  bool screenShown = false;       // its video mode was set: something of it is on the screen
  bool keyWhileDecoding = false;  // a key came during decoding: the slide show stops after it
  // The picture ended through the error exit. The message is in code page 437 with its
  // numbers already written in; "E" for Esc during decoding, empty for Esc at output start.
  bool failed = false;
  std::string error;
  std::string firstWarning;  // the first warning of the picture (later ones are not shown)
};

// Shows one picture. The file name is looked for in options.currentPath. Option keys of the
// selection box (and a lock set with V) change the configuration for the rest of the run.
// A file that cannot be opened returns at once with the ending back to the list, not failed.
PictureOutcome showPicture(PictureCard& card, const std::string& fileName, ViewerConfig& config,
                           const ShowPictureOptions& options);

// The list screen was set again (text mode): the next picture sets its video mode afresh.
void forgetPictureMode(PictureCard& card);
// Releases the memory kept for the last picture (its row store); done at program end.
void releasePictureMemory(PictureCard& card);

}  // namespace viewer
