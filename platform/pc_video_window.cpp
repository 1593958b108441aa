// Showing the simulated card's screen.
#include "platform/pc_video_state.h"

namespace platform {

void presentVideo(VideoMachine& machine) { machine.changed = false; }

}  // namespace platform
