#pragma once
namespace viewer {

// Building the file list from the current path: drives, subdirectories, then the files of each
// mask, each placed by the sort criterion.
struct ViewerState;

// Makes the list array when it does not exist yet (false: none could be had) and empties it.
bool prepareFileList(ViewerState& state);
// Rebuilds the list: drives ("[C]") with `drives`, subdirectories with `tree`, the files of
// masks 1..8 up to the first empty one. The first entry shown goes back to the start when it
// lies behind the entries.
void buildFileList(ViewerState& state);

}  // namespace viewer
