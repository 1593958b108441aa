#pragma once
// End of process. Programs end through endProcess so that a test harness can catch the end
// of a run (fatal stop, key abort) without the test process dying.

namespace platform {

using EndProcessHook = void (*)(int status);

[[noreturn]] void endProcess(int status);
void setEndProcessHook(EndProcessHook hook);  // null restores std::exit

}  // namespace platform
