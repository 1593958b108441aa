/*
 * Reads the system clock in milliseconds and adds half a second before dividing, so 1499 gives 1
 * and 1500 gives 2.
 */
#include "platform/clock.h"

#include <chrono>

namespace platform {

long long secondsSinceEpoch() {
  using namespace std::chrono;
  const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return (now + 500) / 1000;
}

}  // namespace platform
