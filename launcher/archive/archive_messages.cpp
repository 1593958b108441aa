/*
 * Switches to text mode and prints a message with the prefix of its kind; a fatal kind, or one out
 * of range, then removes the parameter files and ends the process.
 */
#include "launcher/archive/archive_messages.h"

#include <array>

#include "launcher/launcher_console.h"
#include "launcher/launcher_files.h"
#include "platform/process.h"
#include "platform/textscreen.h"

namespace launcher {

namespace {

constexpr std::array<const char*, 3> kPrefixes = {"Erreur :  ", "Erreur fatale :  ",
                                                  "Attention :  "};
constexpr int kFatalStatus = 1;

[[noreturn]] void endFatally() {
  removeParameterFiles();
  platform::endProcess(kFatalStatus);
}

}  // namespace

void archiveMessage(int kind, std::string_view first, std::string_view second,
                    std::string_view third) {
  platform::setDisplayMode(platform::kTextMode);
  launcherPrint("Message :\n");
  // Caught before it can index kPrefixes; the caller's texts are not shown.
  if (kind < 0 || kind >= static_cast<int>(kPrefixes.size())) {
    launcherPrint(kPrefixes[kMessageFatal]);
    launcherPrint("Erreur interne\n");
    endFatally();
  }
  launcherPrint(kPrefixes[kind]);
  launcherPrint(first);
  launcherPrint(second);
  launcherPrint(third);
  if (kind == kMessageFatal) endFatally();
}

void archiveFatal(std::string_view first, std::string_view second, std::string_view third) {
  archiveMessage(kMessageFatal, first, second, third);
  // Not reached, as the fatal kind does not return, but archiveMessage is not declared noreturn
  // and this function is.
  endFatally();
}

}  // namespace launcher
