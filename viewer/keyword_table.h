#pragma once
namespace viewer {

// The viewer's command-line keywords, in the order they are tried.

enum class Keyword {
  None = -1,
  Clscreen,
  Notext,
  Name,
  Title,
  Tree,
  Drives,
  Fifty,
  Clgr,
  Usefiles,
  Long,
  Delay,
  Keypress,
  Config,
  Exit,
  Grayscale,
  Quantize,
  Dithering,
  Controls,
  Lock,
  Menu,
  Beep,
  Mask,
  Shrink,
  Panning,
  Slideshow,
  Nolist,
  Continous,
  Initshow,
  Addslide,
  Path,
};

// The keyword a typed word (the sign already removed) names: the word, upper case folded to
// lower, must have at least 3 characters and be the start of the keyword; the first keyword
// of the table that fits wins. None otherwise.
Keyword matchKeyword(const char* word);

const char* keywordName(Keyword keyword);

}  // namespace viewer
