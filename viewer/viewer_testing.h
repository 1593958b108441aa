#pragma once
// Test fixture of the viewer's list and slide show: a fresh state on the scripted platform in
// a temporary directory, whose picture step records what was shown and returns the endings
// a test chose.
#include <chrono>
#include <ctime>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/testing.h"
#include "viewer/viewer_state.h"

namespace viewer {

struct ShownPicture {
  std::string name;
  ShowPictureOptions options;
  DisplayOptions display = 0;
};

class PictureRecorder {
 public:
  // Outcomes handed out in order; once used up, each picture goes back to the list, drawn.
  void queue(PictureOutcome outcome) { outcomes_.push_back(outcome); }
  void queueEnding(PictureEnding ending, int times = 1) {
    for (int i = 0; i < times; ++i) {
      PictureOutcome outcome;
      outcome.ending = ending;
      outcome.drawn = true;
      outcomes_.push_back(outcome);
    }
  }
  void attach(ViewerState& state);
  std::vector<std::string> names() const;
  std::string joinedNames() const;  // "a.gif b.gif ..."
  const std::vector<ShownPicture>& shown() const { return shown_; }
  int modeForgotten = 0;
  int memoryReleased = 0;

 private:
  std::deque<PictureOutcome> outcomes_;
  std::vector<ShownPicture> shown_;
};

// A state started in the temporary directory: current path and start directory there, masks
// "*.gif" and "*.jpg", sort by name ascending, drives and tree off.
// The names of the used entries, separated by blanks.
// The DOS date word of a day.
// Sets a file's modification time to noon of the day.

inline void PictureRecorder::attach(ViewerState& state) {
  state.services.show = [this](const std::string& name, ViewerConfig& config,
                               const ShowPictureOptions& options) {
    shown_.push_back({name, options, config.display});
    if (options.waitForSlidePause) options.waitForSlidePause();
    if (outcomes_.empty()) {
      PictureOutcome drawnAndBack;
      drawnAndBack.drawn = true;
      return drawnAndBack;
    }
    PictureOutcome outcome = outcomes_.front();
    outcomes_.pop_front();
    return outcome;
  };
  state.services.forgetMode = [this] { ++modeForgotten; };
  state.services.releaseMemory = [this] { ++memoryReleased; };
}

inline std::vector<std::string> PictureRecorder::names() const {
  std::vector<std::string> names;
  for (const ShownPicture& picture : shown_) names.push_back(picture.name);
  return names;
}

inline std::string PictureRecorder::joinedNames() const {
  std::string joined;
  for (const ShownPicture& picture : shown_) joined += (joined.empty() ? "" : " ") + picture.name;
  return joined;
}

inline ViewerState testViewerState(const testsupport::TemporaryDirectory& directory) {
  ViewerState state;
  state.workBuffer.reset(new char[kWorkBufferBytes]);
  state.currentPath = directory.path() + "/";
  state.startDirectory = state.currentPath;
  state.drives = "C";
  state.config.masks = {"*.gif", "*.jpg"};
  state.config.sortCriterion = 1;
  state.config.display |= kDisplayAscending;
  state.config.list &= static_cast<ListOptions>(~(kListDrives | kListDirectories | kListLongFormat));
  state.configured = true;
  return state;
}

inline std::string listedNames(const ViewerState& state) {
  std::string names;
  for (int i = 0; i < state.list.used; ++i)
    names += (i ? " " : "") + state.list.entries[i].name;
  return names;
}

inline std::uint16_t dosDay(int year, int month, int day) {
  return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

inline void setFileDay(const std::string& path, int year, int month, int day) {
  std::tm noon{};
  noon.tm_year = year - 1900;
  noon.tm_mon = month - 1;
  noon.tm_mday = day;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&noon));
  using FileClock = std::filesystem::file_time_type::clock;
  const auto shift = FileClock::now().time_since_epoch() -
                     std::chrono::duration_cast<FileClock::duration>(
                         std::chrono::system_clock::now().time_since_epoch());
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type(
                std::chrono::duration_cast<FileClock::duration>(when.time_since_epoch()) + shift));
}

}  // namespace viewer
