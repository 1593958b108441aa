#pragma once
#include <string>
#include <vector>

// End of process. Programs end through endProcess so that a test harness can catch the end
// of a run (fatal stop, key abort) without the test process dying.

namespace platform {

using EndProcessHook = void (*)(int status);

[[noreturn]] void endProcess(int status);
void setEndProcessHook(EndProcessHook hook);  // null restores std::exit

// The argument vector a started program receives: its path, the arguments as they stand, and
// the closing null. The pointers refer into the strings given, which must outlive it.

std::vector<char*> argumentVector(const std::string& path, const std::vector<std::string>& arguments);

// Starting another program in place of this one, as the programs hand over to each other.

// Replaces this process by the program at `path` with the given arguments (the program's own
// name excluded). The text screen is presented first. Returns only when the program cannot be
// started (false); the arguments are passed as they stand, never through a shell.
bool startProgramInPlace(const std::string& path, const std::vector<std::string>& arguments);

// Tests catch the hand-over: a hook receives the path and arguments instead of the process
// being replaced, and its result is returned. Null restores the real start.
using StartProgramHook = bool (*)(const std::string& path, const std::vector<std::string>& arguments);
void setStartProgramHook(StartProgramHook hook);

// Running another program and waiting for its end, this program staying (as DOS's spawn did).

// Runs the program at `path` with the arguments (its own name excluded), never through a
// shell, and waits for it. Returns its exit status, or -1 when it could not be started or did
// not end normally.
int runProgram(const std::string& path, const std::vector<std::string>& arguments);
// The same, the program starting in `directory` (this program's stays as it is).
int runProgramIn(const std::string& directory, const std::string& path,
                 const std::vector<std::string>& arguments);

// Tests: a hook that receives the path and arguments and answers for the program.
using RunProgramHook = int (*)(const std::string& path, const std::vector<std::string>& arguments);
void setRunProgramHook(RunProgramHook hook);

// DOS runs any program file; here the file needs its execute permission. Adds it where the
// file can be read; false when the permissions cannot be changed.
bool makeExecutable(const std::string& path);

// The termination signal, caught so that a program can end in order at its next poll instead
// of dying in the middle of a screen or a file. Ctrl-C stays a key press (platform/keyboard.h).

constexpr int kTerminationSignal = 15;

// From now on the termination signal is noted instead of ending the process. A program waiting
// for a key is woken too: the signal also counts as a Ctrl-C key press, so that the wait ends
// and the program can look at the signal.
void watchTerminationSignal();
// The number of the signal that came (0 when none), and forgetting it.
int caughtTerminationSignal();
void clearTerminationSignal();
// What the handler does; tests call it to deliver the signal, and a program that ends in the
// same order on a break key notes that key's signal with it.
void noteTerminationSignal(int signal);

// The process environment.

// Puts "NAME=value" into the environment of this process (and of programs it starts).
// False when the text holds no "=" or the name is empty.
bool putEnvironment(const char* assignment);
const char* environmentValue(const char* name);  // null when the variable is not set

// The wall clock, as the renderer times a render.

long long secondsSinceEpoch();  // rounded to the nearest second

}  // namespace platform
