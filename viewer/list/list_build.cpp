/*
 * Fills the file list from the viewer's drives and from the directory at the current path. The
 * array is emptied first, then drives, directories and files go in one after another, as far as
 * the options ask for them. Slide numbers disappear with the old entries, so their count is reset
 * too.
 */
#include "viewer/list/list_build.h"

#include <cstdint>
#include <limits>

#include "platform/directory_list.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

// Keeps the size within 1 and the 32-bit maximum. A file listed with size 0 would be taken for a
// directory.
std::int32_t listedSize(std::int64_t bytes) {
  if (bytes <= 0) return 1;  // an empty file still counts as a file
  return bytes > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(bytes);
}

// Appending is enough because the list is still empty: the drives keep the order of `drives`.
void addDrives(ViewerState& state) {
  for (char letter : state.drives)
    appendFileEntry(state.list, {std::string("[") + letter + "]", 0, 0, 0});
}

void addDirectories(ViewerState& state) {
  const bool ascending = ascendingOrder(state.config);
  for (const platform::DirectoryItem& item :
       platform::findEntries(state.currentPath, "*.*", platform::FindKind::Directories)) {
    // ".." is kept, since it is the entry that leads to the parent directory.
    if (item.name == ".") continue;
    // Directories have neither size nor date here, so they are sorted by name whatever criterion
    // is set for the files.
    addFileEntry(state.list, {item.name, 0, 0, 0}, SortCriterion::Name, ascending);
  }
}

void addFilesOfMasks(ViewerState& state) {
  const SortCriterion criterion = sortCriterionOf(state.config);
  const bool ascending = ascendingOrder(state.config);
  for (const std::string& mask : state.config.masks) {
    if (mask.empty()) break;
    for (const platform::DirectoryItem& item :
         platform::findEntries(state.currentPath, mask, platform::FindKind::Files))
      addFileEntry(state.list, {item.name, 0, item.dosDate, listedSize(item.size)}, criterion,
                   ascending);
  }
}

}  // namespace

bool prepareFileList(ViewerState& state) {
  return makeFileList(state.list, state.config.listCapacity);
}

void buildFileList(ViewerState& state) {
  if (!prepareFileList(state)) return;
  state.slidesChosen = 0;
  if (state.config.list & kListDrives) addDrives(state);
  if (state.config.list & kListDirectories) addDirectories(state);
  addFilesOfMasks(state);
  // The list may have become shorter than the page start, for example 2 entries with the page at
  // 5.
  if (state.firstShown >= state.list.used) state.firstShown = 0;
}

}  // namespace viewer
