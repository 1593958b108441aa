#pragma once
// Between the configuration file's mode records and the tool's table and selected list.
#include "videosetup/setup_state.h"

namespace videosetup {

// Takes the records of state.config in file order: a built-in entry keeps its table values,
// a free entry (width 0) receives the seven stored words, and the index joins the selected
// list. Records naming no table entry, an unknown card or colour class, or an index already
// listed are skipped.
void takeConfiguredModes(SetupState& state);

// Writes the selected list into state.config: each slot's index with its entry's seven words.
void storeSelectedModes(SetupState& state);

}  // namespace videosetup
