#include "renderer/driver/run_sequence.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "renderer/driver/command_line.h"
#include "renderer/driver/console.h"
#include "renderer/driver/elapsed_time.h"
#include "renderer/driver/exit_status.h"
#include "renderer/driver/overrides.h"
#include "renderer/driver/pool.h"
#include "renderer/driver/run_files.h"
#include "renderer/driver/run_state.h"
#include "renderer/driver/search_list.h"
#include "renderer/language/parse_scene.h"
#include "renderer/language/preprocessor.h"
#include "renderer/scene/scene.h"

namespace {

constexpr int kTargaFormat = 2;
constexpr int kGifFormat = 8;

Scene& runScene() {
  static Scene scene;
  return scene;
}

[[noreturn]] void refuseLongName(const char* name) {
  consolePrint("\nS T O P !\nNom de fichier ou de répertoire trop long :\n%.60s...\n(79 caractères au plus).", name);
  fatalStop(1);
}

void prepareEnvironment() {
  platform::putEnvironment("DOS4G=quiet");
  const SearchListResult built = buildSearchList(currentRun().searchList, kEnvironmentFileName,
                                                 platform::environmentValue("KALEID"));
  if (built.status == ListStatus::NameTooLong) refuseLongName(built.longName);
}

void prepareCutGroups(Scene& scene) {
  scene.currentGroup = allocateRecord<CutGroup>("≡ Structure Découpe Ensemble");
}

void resetRunFlags() {
  RenderOptions& options = currentRun().options;
  options.writeReport = 1;
  options.resumeRender = 0;
  options.colourPreview = 1;
}

const char* readCommandLine(int argc, const char* const argv[]) {
  RunState& run = currentRun();
  return parseCommandLine(argc, argv, run.options, run.overrides);
}

void nameFiles(const char* sceneName) {
  char outputDirectory[kNameBufferSize];
  const SearchListResult read = readOutputDirectory(kEnvironmentFileName, outputDirectory);
  if (read.status == ListStatus::NameTooLong) refuseLongName(read.longName);
  if (!nameRunFiles(currentRun().files, sceneName, outputDirectory)) refuseLongName(sceneName);
}

void checkResume() {
  RunState& run = currentRun();
  if (!run.options.resumeRender) return;
  std::FILE* picture = std::fopen(run.files.native, "rb");
  if (picture)
    std::fclose(picture);
  else
    run.options.resumeRender = 0;
}

void createReport() {
  RunState& run = currentRun();
  if (!run.options.writeReport) return;
  run.reportFile = std::fopen(run.files.report, "w");
  if (!run.reportFile) {
    consolePrint("\nS T O P !\nImpossible de créer le rapport\n%s.", run.files.report);
    fatalStop(1);
  }
  run.reportCreated = true;
}

void analyseScript(Scene& scene) {
  const RunFiles& files = currentRun().files;
  preprocess(files.script, kPreprocessedFileName);
  parseScene(scene, files.script, kPreprocessedFileName);
  platform::deleteFile(kPreprocessedFileName);
}

void setCameraExtent(Environment& environment) {
  environment.secondHalfExtent = environment.halfAngle / environment.proportionalFactor;
}

void applyOverrides(Environment& environment) {
  PictureSettings settings{environment.width,      environment.height,
                           environment.firstLine,  environment.lastLine,
                           environment.depthLimit, environment.objectsPerEnvelope,
                           environment.antialias};
  applyCommandOverrides(currentRun().overrides, settings);
  environment.width = settings.width;
  environment.height = settings.height;
  environment.firstLine = settings.firstLine;
  environment.lastLine = settings.lastLine;
  environment.depthLimit = settings.depthLimit;
  environment.objectsPerEnvelope = settings.objectsPerEnvelope;
  environment.antialias = settings.antialias;
}

void closeReport() {
  RunState& run = currentRun();
  if (!run.reportFile) return;
  std::fclose(run.reportFile);
  run.reportFile = nullptr;
}

void writeElapsedTime(long long startSeconds, long long endSeconds) {
  const ElapsedTime elapsed = splitElapsedTime(static_cast<double>(endSeconds - startSeconds));
  writeElapsedTimeFile(kElapsedTimeFileName, elapsed);
}

// A key left in the buffer stopped the render between two lines: the picture stays for -c.
void stopIfKeyPressed() {
  if (platform::keyPending()) abortOnKey();
}

void signalEnd() {
  const RenderOptions& options = currentRun().options;
  if (options.launcherMode || options.outputFormat == kTargaFormat || options.outputFormat == kGifFormat) return;
  platform::tone(800);
  platform::pauseMilliseconds(100);
  platform::silence();
  if (options.showPreview) platform::readKey();
}

void cleanUp() {
  platform::deleteFile(kPreprocessedFileName);
  if (currentRun().options.launcherMode) removeLauncherFiles();
}

}  // namespace

int runRenderer(int argc, const char* const argv[]) {
  Scene& scene = runScene();
  prepareEnvironment();
  prepareCutGroups(scene);
  resetRunFlags();
  const char* sceneName = readCommandLine(argc, argv);
  nameFiles(sceneName);
  checkResume();
  createReport();
  showStartScreen(currentRun().options.showPreview != 0);
  analyseScript(scene);
  setCameraExtent(scene.environment);
  applyOverrides(scene.environment);
  const long long renderStart = platform::secondsSinceEpoch();
  const long long renderEnd = platform::secondsSinceEpoch();
  closeReport();
  writeElapsedTime(renderStart, renderEnd);
  stopIfKeyPressed();
  signalEnd();
  cleanUp();
  return kExitCompleted;
}
