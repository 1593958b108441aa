/*
 * Walks the arguments from left to right and acts on each at once, so a keyword affects what
 * follows it and not what came before. The first character decides between comment, response file
 * and keyword; other words are taken as a path or a picture. Keywords go through a table of
 * routines, which change the state and may take the next argument. Response files feed their lines
 * back into the same walk one level deeper, working on the same state.
 */
#include "viewer/command_line.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "viewer/configuration_load.h"
#include "viewer/keyword_table.h"
#include "viewer/list/list_build.h"
#include "viewer/list/list_screen.h"
#include "viewer/list/path_argument.h"
#include "viewer/display/picture_step.h"
#include "viewer/response_file.h"
#include "viewer/setup_handover.h"
#include "viewer/list/slide_show.h"
#include "viewer/viewer_end.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

constexpr int kSizeOfAddedSlide = 10;
constexpr int kLongestReduction = 7;

// One keyword being handled: its sign and the arguments that may follow it.
struct KeywordCall {
  // References, so a call must not outlive the argument list and state it was made from.
  ViewerState& state;
  bool on;  // "+"
  const std::vector<std::string>& arguments;
  std::size_t next;  // the argument after the keyword; advanced past what the keyword takes
};

// The argument that follows, taken when it passes the test.
template <typename Test>
const std::string* takeFollowing(KeywordCall& call, Test test) {
  // A keyword that is the last argument simply finds nothing to take.
  if (call.next >= call.arguments.size()) return nullptr;
  const std::string& following = call.arguments[call.next];
  if (!test(following)) return nullptr;
  // Advanced only after the test passes; a refused word stays in the list and is handled as an
  // argument of its own.
  ++call.next;
  return &following;
}

const std::string* takeAnyFollowing(KeywordCall& call) {
  return takeFollowing(call, [](const std::string&) { return true; });
}

bool readNumber(const std::string& text, int& number) {
  // Digits at the start are enough: "12abc" reads as 12. With no leading number the result is
  // false and the number keeps its value.
  return std::sscanf(text.c_str(), "%d", &number) == 1;
}

template <typename Word>
void setBits(Word& word, Word bits, bool on) {
  // The operators may widen the word to int, so the result is cast back to the word's own type.
  word = on ? static_cast<Word>(word | bits) : static_cast<Word>(word & ~bits);
}

// ---- keywords that switch one bit ----

template <ListOptions bits>
void switchListBits(KeywordCall& call) {
  setBits(call.state.config.list, bits, call.on);
}

template <DisplayOptions bits>
void switchDisplayBits(KeywordCall& call) {
  setBits(call.state.config.display, bits, call.on);
}

// ---- keywords with their own rule ----

void clearScreen(KeywordCall& call) { drawListFrame(call.state); }

// `name` and `title`: with "+", a following "*text" gives the text; "-" also clears it.
void switchLineText(KeywordCall& call, ListOptions bit, std::string& text) {
  setBits(call.state.config.list, bit, call.on);
  if (!call.on) {
    text.clear();
    return;
  }
  // Without a starred word the text stays as it was, and the word that follows is handled on its
  // own: "+title rose.gif" shows the picture.
  if (const std::string* given =
          takeFollowing(call, [](const std::string& word) { return word[0] == '*'; }))
    text = given->substr(1);
}
void nameLine(KeywordCall& call) { switchLineText(call, kListNameLine, call.state.nameText); }
void titleLine(KeywordCall& call) { switchLineText(call, kListTitle, call.state.titleText); }

// Takes the next argument whatever it is; one that is not a number is used up without changing the
// pause. The sign plays no part.
void slidePause(KeywordCall& call) {
  int seconds = 0;
  if (const std::string* given = takeAnyFollowing(call); given && readNumber(*given, seconds))
    call.state.config.slidePause = static_cast<std::int16_t>(seconds);
}

void waitForKey(KeywordCall&) { platform::readKey(); }

void configFile(KeywordCall& call) {
  const std::string* given = takeAnyFollowing(call);
  loadConfiguration(call.state, given ? *given : std::string());
}

void exitNow(KeywordCall& call) { endViewer(call.state); }

// The sense is reversed: "+controls" sets the flag that switches the controls off. Pictures shown
// earlier are not affected.
void controls(KeywordCall& call) { call.state.controlsOff = call.on; }

void lockMode(KeywordCall& call) {
  if (!call.on) {
    call.state.config.lockedHeight = -1;
    return;
  }
  int height = 0;
  // The number is read inside the test, so a word that does not start with one is left for the
  // next step. "+lock 0" takes its 0 but keeps the height that was set.
  if (takeFollowing(call, [&height](const std::string& word) { return readNumber(word, height); }) &&
      height > 0)
    call.state.config.lockedHeight = static_cast<std::int16_t>(height);
}

void mask(KeywordCall& call) {
  auto& masks = call.state.config.masks;
  if (!call.on) {
    // "-mask" empties every place and takes no argument.
    for (std::string& place : masks) place.clear();
    return;
  }
  const std::string* given = takeAnyFollowing(call);
  if (!given) return;
  const auto freePlace =
      std::find_if(masks.begin(), masks.end(), [](const std::string& m) { return m.empty(); });
  // With all places filled the first one is overwritten, so the latest mask always gets in.
  std::string& place = freePlace == masks.end() ? masks[0] : *freePlace;
  place = given->substr(0, kConfigMaskLength);
}

void shrink(KeywordCall& call) {
  ViewerConfig& config = call.state.config;
  setBits(config.list, kListReduction, call.on);
  if (!call.on) return;
  // Only the first character counts, so "35" means 3. A word starting with a digit is used up
  // here; without one the lock stays as it is.
  const std::string* digit = takeFollowing(
      call, [](const std::string& word) { return word[0] >= '0' && word[0] <= '9'; });
  if (!digit) return;
  const int factor = (*digit)[0] - '0';
  // A factor of 0 releases the lock and keeps the stored reduction; 9 locks it at 7.
  setBits(config.display, kDisplayReductionLocked, factor != 0);
  if (factor != 0)
    config.lockedReduction = static_cast<std::int16_t>(std::min(factor, kLongestReduction));
}

void slideShow(KeywordCall& call) { runSlideShow(call.state); }

void noList(KeywordCall& call) {
  ViewerConfig& config = call.state.config;
  // Works the same with either sign, and takes drives and directories out; a later "+drives" can
  // bring them back.
  config.list = static_cast<ListOptions>((config.list | kListNoList) &
                                         ~(kListDrives | kListDirectories));
}

void continuous(KeywordCall& call) { call.state.config.list |= kListContinuous; }

void initShow(KeywordCall& call) {
  prepareFileList(call.state);
  // Slide numbers start again at 1 with the new list, so this has to come before the slides are
  // added.
  call.state.slidesChosen = 0;
}

void addSlide(KeywordCall& call) {
  // The name is taken before the checks, so a slide that cannot be added is not shown as a picture
  // instead.
  const std::string* name = takeAnyFollowing(call);
  ViewerState& state = call.state;
  if (!name || !state.list.made || name->empty()) return;
  const int number = state.slidesChosen + 1;
  if (number > 127) return;  // slide numbers are a signed byte
  // The count moves on only when the entry went in, which keeps the numbers without gaps.
  if (appendFileEntry(state.list,
                      {*name, static_cast<std::int8_t>(number), 0, kSizeOfAddedSlide}))
    state.slidesChosen = number;
}

void path(KeywordCall& call) {
  if (const std::string* given = takeAnyFollowing(call)) applyPathArgument(call.state, *given);
}

// In the order of the keyword table.
constexpr void (*kKeywordRoutines[])(KeywordCall&) = {
    clearScreen,
    switchListBits<kListNoText>,
    nameLine,
    titleLine,
    switchListBits<kListDirectories>,
    switchListBits<kListDrives>,
    switchDisplayBits<kDisplayFiftyLines>,
    switchListBits<kListClearMemory>,
    switchListBits<kListUseFiles>,
    switchListBits<kListLongFormat>,
    slidePause,
    waitForKey,
    configFile,
    exitNow,
    switchDisplayBits<kDisplayGrayscale>,
    switchDisplayBits<kDisplayTwoPass>,
    switchDisplayBits<kDisplayDithering>,
    controls,
    lockMode,
    switchDisplayBits<kDisplaySelectionBox>,
    switchDisplayBits<kDisplayBeep>,
    mask,
    shrink,
    switchDisplayBits<kDisplayPanning>,
    slideShow,
    noList,
    continuous,
    initShow,
    addSlide,
    path,
};
// Checks the count only, with Path as the last keyword. The order has to be kept by hand, since
// the keyword's value is the index.
static_assert(std::size(kKeywordRoutines) == static_cast<std::size_t>(Keyword::Path) + 1,
              "every keyword has its routine");

bool holdsSeparator(const std::string& word) {
  return word.find_first_of("/\\") != std::string::npos;
}

void showNamedPicture(ViewerState& state, const std::string& name) {
  if (!state.configured) startSetupTool(state);
  // A missing file is noted but still goes on to the picture step.
  if (!platform::fileExists((state.currentPath + name).c_str()))
    state.missingPictures.push_back(name);
  showPictureStep(state, {name, false, nullptr, true});
}

// A word that names an existing picture file through its folders (as a shell completes it):
// the folder becomes the path and the picture is shown. Other words with a separator are paths.
bool namesFileInAFolder(const ViewerState& state, const std::string& word) {
  // A word with wildcards is a pattern and not a single file, so it goes the way of a path.
  if (word.find_first_of("?*") != std::string::npos) return false;
  // A word starting with a separator is looked up as it stands, any other below the current path.
  const std::string full = (word[0] == '/' || word[0] == '\\') ? word : state.currentPath + word;
  return platform::fileExists(full.c_str());
}

void showPictureInItsFolder(ViewerState& state, const std::string& word) {
  const std::size_t cut = word.find_last_of("/\\");
  // The path changes first, because the picture is looked for below it, and it stays changed
  // afterwards. "sub/rose.gif" is cut into "sub/" and "rose.gif".
  applyPathArgument(state, word.substr(0, cut + 1));
  showNamedPicture(state, word.substr(cut + 1));
}

void handleResponseFile(ViewerState& state, const std::string& name, int depth) {
  // Arguments from the command line have depth 0, so files are read at depths 0 to 7. A file that
  // cannot be read is passed over silently.
  if (depth >= kDeepestResponseFile) return;
  std::vector<std::string> lines;
  if (!readResponseLines(name, lines, state.workBuffer.get(),
                         state.workBuffer ? kWorkBufferBytes : 0))
    return;
  // All lines are in memory before the first is handled, so a nested response file can use the
  // same work buffer.
  for (const std::string& line : lines) handleArguments(state, responseLineArguments(line), depth + 1);
}

// Handles the argument at the index; returns the index of the next one to handle.
std::size_t handleArgument(ViewerState& state, const std::vector<std::string>& arguments,
                           std::size_t index, int depth) {
  const std::string& word = arguments[index];
  if (word.empty() || word[0] == ';') return index + 1;
  // Tested before the separators, so the name of a response file may contain folders.
  if (word[0] == '@') {
    handleResponseFile(state, word.substr(1), depth);
    return index + 1;
  }
  if (word[0] == '-' || word[0] == '+') {
    const Keyword keyword = matchKeyword(word.c_str() + 1);
    KeywordCall call{state, word[0] == '+', arguments, index + 1};
    // An unknown keyword is skipped alone; the word after it is handled in its own right.
    if (keyword != Keyword::None) kKeywordRoutines[static_cast<int>(keyword)](call);
    // Already past whatever the routine took, so a keyword's argument is not handled twice.
    return call.next;
  }
  if (holdsSeparator(word)) {
    if (namesFileInAFolder(state, word))
      showPictureInItsFolder(state, word);
    else
      applyPathArgument(state, word);
    return index + 1;
  }
  showNamedPicture(state, word);
  return index + 1;
}

}  // namespace

void handleArguments(ViewerState& state, const std::vector<std::string>& arguments,
                     int responseDepth) {
  std::size_t index = 0;
  while (index < arguments.size()) index = handleArgument(state, arguments, index, responseDepth);
}

}  // namespace viewer
