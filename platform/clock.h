#pragma once
// The wall clock, as the renderer times a render.

namespace platform {

long long secondsSinceEpoch();  // rounded to the nearest second

}  // namespace platform
