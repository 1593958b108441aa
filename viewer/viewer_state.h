#pragma once
// The viewer's state between pictures: the configuration it read, where it looks for files,
// the file list with its cursor, the slide show's choices, the texts of the picture lines, and
// the picture services it calls (the real display, or a test's stand-in).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "videocard/config_file.h"
#include "viewer/list/file_list.h"
#include "viewer/display/option_box.h"
#include "viewer/display/show_picture.h"

namespace viewer {
using namespace videocard;

constexpr int kDriveTableSize = 9;    // "A" to "I"
constexpr int kWorkBufferBytes = 2400;

// What the list, the slide show and the command line ask of the picture display.
struct PictureServices {
  std::function<PictureOutcome(const std::string& fileName, ViewerConfig& config,
                               const ShowPictureOptions& options)>
      show;
  std::function<void()> forgetMode;     // the list screen is back: set the video mode afresh
  std::function<void()> releaseMemory;  // the decoder's memory, at the end
  std::function<std::string(const ViewerConfig&, const OptionBoxState&)> optionText;
  std::function<bool(ViewerConfig&, const OptionBoxState&, int key)> applyOptionKey;
};

struct ViewerState {
  ViewerConfig config = viewerDefaultConfig();
  bool configured = false;          // a configuration file was loaded
  std::string currentPath;          // always ends in the separator
  std::string startDirectory;       // the current directory at start, ending in the separator
  std::string programDirectory;     // where the program itself lies, ending in the separator
  std::string drives;               // letters of the drives that exist
  std::unique_ptr<char[]> workBuffer;  // working room: response-file lines are read into it
  FileList list;
  int cursor = 0;                   // entry index
  int firstShown = 0;               // first entry of the page shown
  int slidesChosen = 0;             // highest slide number given
  std::string nameText;             // given with +name, empty = the file name
  std::string titleText;            // given with +title, empty = the description
  bool controlsOff = false;         // pictures are left as soon as drawn
  bool picturesStarted = false;     // the termination signal ends the program from now on
  std::vector<std::string> missingPictures;  // named on the command line but not found
  PictureServices services;
};

// The sort criterion of the configuration, and whether the list runs in ascending order.
SortCriterion sortCriterionOf(const ViewerConfig& config);
bool ascendingOrder(const ViewerConfig& config);

}  // namespace viewer
