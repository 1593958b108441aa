/*
 * Reads the sort settings from the configuration: a stored number other than 1, 2 or 3 gives
 * SortCriterion::None, and the direction is one bit of the display options.
 */
#include "viewer/viewer_state.h"

namespace viewer {

SortCriterion sortCriterionOf(const ViewerConfig& config) {
  switch (config.sortCriterion) {
    case 1:
      return SortCriterion::Name;
    case 2:
      return SortCriterion::Date;
    case 3:
      return SortCriterion::Size;
    default:
      return SortCriterion::None;
  }
}

bool ascendingOrder(const ViewerConfig& config) {
  return (config.display & kDisplayAscending) != 0;
}

}  // namespace viewer
