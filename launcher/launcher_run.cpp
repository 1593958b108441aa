/*
 * Runs the launcher as one straight sequence in which a step either falls through to the next or
 * ends the process. The usage request is answered first, and the checks come before the parameter
 * files, so a refused machine gets none written. User arguments lead to the renderer; if it cannot
 * start, control falls through to the mouse test, the logo, the archive and the front end. Once
 * the parameter files exist, the stops coded here delete them first, while a successful hand-over
 * leaves them for the next program.
 */
#include "launcher/launcher_run.h"

#include <cstdio>
#include <string>

#include "launcher/archive/archive_reader.h"
#include "launcher/card_code.h"
#include "launcher/card_probe.h"
#include "launcher/launcher_console.h"
#include "launcher/launcher_files.h"
#include "launcher/machine_checks.h"
#include "launcher/parameter_files.h"
#include "launcher/processor_code.h"
#include "launcher/svga_logo.h"
#include "launcher/usage_screen.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/process.h"

namespace launcher {

namespace {

// Shared by the usage screen, the failed checks and the missing mouse, so a caller sees 0 for all
// three.
constexpr int kRefusalStatus = 0;
constexpr int kFrontEndMissingStatus = 1;

[[noreturn]] void refuse(const std::string& message) {
  launcherPrint(message);
  platform::endProcess(kRefusalStatus);
}

MachineFacts measureMachine(const LauncherCard& card) {
  const platform::ProcessorSetting processor = platform::processorSetting();
  MachineFacts facts;
  facts.processorCode = processorCode(processor);
  facts.megahertz = processorClock(processor.processor);
  facts.cardCode = card.code;
  facts.videoMemoryKb = card.memoryKb;
  return facts;
}

// Returns only when the renderer cannot be started.
void startRenderer(const std::vector<std::string>& userArguments) {
  launcherPrint("\n·K·A·L·E·I·D·");
  launcherPrint("\n    v.2.0");
  launcherPrint("\n■ PC·ORBITA ■\n");
  launcherPrint("\nCommandes en ligne activées...\n");
  std::vector<std::string> arguments = {"-Z"};
  // The cap counts the user's arguments alone: with the leading "-Z" the renderer gets at most 11.
  for (std::size_t index = 0; index < userArguments.size() && index < kMostRendererArguments; ++index)
    arguments.push_back(userArguments[index]);
  platform::makeExecutable(kRendererProgram);
  platform::startProgramInPlace(kRendererProgram, arguments);
}

void showLogo(const LauncherRun& run, int cardCode) {
  if (cardCode == kPlainVgaCode) {
    platform::makeExecutable(kVgaLogoProgram);
    platform::runProgram(kVgaLogoProgram, {});
    return;
  }
  showSvgaLogo(*run.machine, cardCode, kSvgaLogoFile);
}

// Clears overlays left by an earlier unpacking, so that those found afterwards come from the
// present archive.
void removeOverlays() {
  for (int overlay = 0; overlay < kOverlayCount; ++overlay) {
    char name[16];
    // Overlay 5 gives "proc005.ovl": 11 characters and the terminator, within the 16 bytes of the
    // buffer.
    std::snprintf(name, sizeof name, "proc%03d.ovl", overlay);
    platform::deleteFile(name);
  }
}

// The overlays were unpacked into the current directory, which may not be the launcher's own.
[[noreturn]] void startFrontEnd() {
  const std::string here = platform::currentDirectory();
  // The two parts are joined without a separator, so the directory has to end with a slash; an
  // empty one becomes "./".
  const std::string overlay = (here.empty() ? std::string("./") : here) + kFirstOverlay;
  platform::makeExecutable(overlay);
  platform::startProgramInPlace(overlay, {});
  // Not a silent success: the front end is what this road exists for.
  removeParameterFiles();
  launcherPrint("\nS T O P !\nImpossible de lancer " + overlay + ".\n\a");
  platform::endProcess(kFrontEndMissingStatus);
}

}  // namespace

void runLauncher(const LauncherRun& run) {
  if (run.arguments.size() == 1 && run.arguments[0] == "?") {
    showUsageScreen();
    platform::endProcess(kRefusalStatus);
  }
  std::string refusal;
  if (!passMachineChecks(refusal)) refuse(refusal);
  const LauncherCard card = probeLauncherCard(*run.machine);

  removeStaleFiles();
  const std::string directory = launcherDirectory(run.programPath);
  writeParameterFiles(measureMachine(card), directory);

  if (!run.arguments.empty()) startRenderer(run.arguments);

  if (!platform::mousePresent()) {
    launcherPrint("Pas de souris détectée...");
    removeParameterFiles();
    platform::endProcess(kRefusalStatus);
  }
  showLogo(run, card.code);
  removeOverlays();
  if (unpackArchive(kFrontEndArchive) != 0) {
    // An overlay whose check value differed was not kept: the front end would start
    // incomplete or not at all.
    removeParameterFiles();
    launcherPrint("\nS T O P !\nFichiers du frontal endommagés dans " + std::string(kFrontEndArchive) +
                  " (problème de CRC).\nLe frontal interactif n'est pas lancé.\n\a");
    platform::endProcess(kFrontEndMissingStatus);
  }
  startFrontEnd();
}

}  // namespace launcher
