/*
 * Scans the whole working table on each call and keeps no result, so changed entries count at the
 * next call.
 */
#include "videosetup/setup_state.h"

namespace videosetup {

std::vector<int> cardModeIndexes(const SetupState& state, int card) {
  std::vector<int> indexes;
  for (std::size_t i = 0; i < state.table.size(); ++i)
    if (state.table[i].card == card && state.table[i].width > 0) indexes.push_back(static_cast<int>(i));
  return indexes;
}

}  // namespace videosetup
