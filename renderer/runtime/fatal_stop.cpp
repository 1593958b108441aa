#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/files.h"
#include "platform/package_files.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/speaker.h"
#include "platform/textscreen.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/console_window.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/runtime/run_state.h"
#include "renderer/runtime/fatal_stop.h"
#include "renderer/runtime/own_files.h"

namespace renderer {

namespace {

// A render traces on several threads: the first thread that stops the run does it, and any
// other that comes to a stop meanwhile waits there for the process to end.
void holdOtherThreads() {
  static std::atomic<std::thread::id> stopper{};
  std::thread::id none{};
  const std::thread::id self = std::this_thread::get_id();
  if (stopper.compare_exchange_strong(none, self) || none == self) return;
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

void abortTones() {
  platform::tone(350);
  platform::pauseMilliseconds(100);
  platform::tone(200);
  platform::pauseMilliseconds(100);
  platform::silence();
}

// Only a report this run created is deleted: a stop before that leaves an earlier run's
// report alone.
void discardReport() {
  RunState& run = currentRun();
  if (!run.options.writeReport) return;
  if (run.reportFile) {
    std::fclose(run.reportFile);
    run.reportFile = nullptr;
  }
  if (run.reportCreated) {
    platform::deleteFile(run.files.report);
    run.reportCreated = false;
  }
}

}  // namespace

void removeLauncherFiles() {
  platform::setDisplayMode(platform::kTextMode);
  for (const char* name : {platform::kPackagePathFile, platform::kMachineFile, platform::kElapsedTimeFile,
                           platform::kGifDoneFile}) platform::deleteFile(name);
}

void fatalStop(int level) {
  holdOtherThreads();
  if (level == 1) {
    setConsoleWindow(1, 1, 80, 25);
    consoleCursorTo(0, 0);
    setConsoleAttribute(0xCE);
    consolePrint("                             APPUYEZ SUR UNE TOUCHE                             ");
  }
  platform::tone(150);
  platform::pauseMilliseconds(200);
  platform::tone(50);
  platform::pauseMilliseconds(200);
  platform::silence();
  discardReport();
  if (level == 1)
    platform::readKey();
  else
    platform::pauseMilliseconds(1000);
  removeOwnFiles();
  if (currentRun().options.launcherMode) removeLauncherFiles();
  platform::endProcess(kExitFatalStop);
}

void internalError() {
  consolePrint("\nS T O P !\nErreur interne fatale.\nRévisez le script...");
  fatalStop(1);
}

void abortOnKey() {
  removeOwnFiles();
  abortTones();
  platform::readKey();
  if (currentRun().options.launcherMode) removeLauncherFiles();
  platform::endProcess(kExitInterrupted);
}

}  // namespace renderer
