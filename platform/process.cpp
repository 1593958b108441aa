#include "platform/process.h"

#include <cstdlib>

#include "platform/textscreen.h"

namespace platform {

namespace {
EndProcessHook endHook = nullptr;
}

void endProcess(int status) {
  presentScreen();
  if (endHook) endHook(status);
  // A hook that returns still ends the process: callers rely on endProcess never returning.
  std::exit(status);
}

void setEndProcessHook(EndProcessHook hook) { endHook = hook; }

}  // namespace platform
