#include "renderer/driver/run_sequence.h"

#include <cstdio>
#include <memory>

#include "platform/process.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/vga/vga.h"
#include "renderer/driver/command_line.h"
#include "renderer/runtime/console.h"
#include "renderer/driver/elapsed_time.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/driver/overrides.h"
#include "renderer/runtime/own_files.h"
#include "renderer/runtime/pool.h"
#include "renderer/driver/run_files.h"
#include "renderer/runtime/run_state.h"
#include "renderer/driver/search_list.h"
#include "renderer/engine/render.h"
#include "renderer/engine/envelopes.h"
#include "renderer/engine/noise.h"
#include "renderer/imagefiles/exports.h"
#include "renderer/imagefiles/gif_writer.h"
#include "renderer/imagefiles/report.h"
#include "renderer/language/message_text.h"
#include "renderer/language/parse_scene.h"
#include "renderer/language/preprocessor.h"
#include "renderer/scene/scene.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

constexpr int kTargaFormat = 2;
constexpr int kGifFormat = 8;

// What the phases of one run hand on to each other.
struct RendererRun {
  Scene scene;
  EngineState engine;
  PreviewState preview;
};

// The whole name is shown, so that the user sees which folder or file is meant.
[[noreturn]] void refuseLongName(const char* name) {
  consolePrint("\nS T O P !\nNom de fichier ou de répertoire trop long :\n");
  printWholeText(name);
  consolePrint("\n(%d caractères au plus).", kNameBufferSize - 1);
  fatalStop(1);
}

void prepareEnvironment(RunState& run) {
  platform::putEnvironment("DOS4G=quiet");
  const SearchListResult built = buildSearchList(run.searchList, kEnvironmentFileName,
                                                 platform::environmentValue("KALEID"));
  if (built.status == ListStatus::NameTooLong) refuseLongName(built.longName);
  // After the user's folders, the installed gallery, so that a first run in a fresh folder
  // finds the package's scenes and writes its pictures where it stands.
  appendInstalledFolders(run.searchList, platform::programDirectoryOf(platform::ownProgramPath(nullptr)));
}

void resetRunFlags(RunState& run) {
  RenderOptions& options = run.options;
  options.writeReport = 1;
  options.resumeRender = 0;
  options.colourPreview = 1;
}

const char* readCommandLine(RunState& run, int argc, const char* const argv[]) {
  return parseCommandLine(argc, argv, run.options, run.overrides);
}

void nameFiles(RunState& run, const char* sceneName) {
  char outputDirectory[kNameBufferSize];
  const SearchListResult read = readOutputDirectory(kEnvironmentFileName, outputDirectory);
  if (read.status == ListStatus::NameTooLong) refuseLongName(read.longName);
  if (!nameRunFiles(run.files, sceneName, outputDirectory)) refuseLongName(sceneName);
}

void checkResume(RunState& run) {
  if (!run.options.resumeRender) return;
  std::FILE* picture = std::fopen(run.files.native, "rb");
  if (picture)
    std::fclose(picture);
  else
    run.options.resumeRender = 0;
}

void createReport(RunState& run) {
  if (!run.options.writeReport) return;
  run.reportFile = std::fopen(run.files.report, "w");
  if (!run.reportFile) {
    consolePrint("\nS T O P !\nImpossible de créer le rapport\n%s.", run.files.report);
    fatalStop(1);
  }
  run.reportCreated = true;
}

[[noreturn]] void stopOnWorkFile() {
  consolePrint("\nS T O P !\nImpossible d'utiliser fichiers temporaires.\nDisque dur probablement saturé...");
  fatalStop(1);
}

// The preprocessed text is this run's own file, so that another render in the same folder
// can neither read nor remove it.
void analyseScript(RunState& run, Scene& scene) {
  RunFiles& files = run.files;
  if (!createPreprocessedFile(files)) stopOnWorkFile();
  preprocess(&run.searchList, files.script, files.preprocessed);
  parseScene(scene, &run.searchList, files.script, files.preprocessed);
  removeOwnFile(files.preprocessed);
}

void setCameraExtent(Environment& environment) {
  environment.secondHalfExtent = environment.halfAngle / environment.proportionalFactor;
}

void applyOverrides(const RunState& run, Environment& environment) {
  PictureSettings settings{environment.width,      environment.height,
                           environment.firstLine,  environment.lastLine,
                           environment.depthLimit, environment.objectsPerEnvelope,
                           environment.antialias};
  applyCommandOverrides(run.overrides, settings);
  environment.width = settings.width;
  environment.height = settings.height;
  environment.firstLine = settings.firstLine;
  environment.lastLine = settings.lastLine;
  environment.depthLimit = settings.depthLimit;
  environment.objectsPerEnvelope = settings.objectsPerEnvelope;
  environment.antialias = settings.antialias;
}

// The native picture holds its width and height in 16 bits: a picture that does not fit (or
// has no pixels) is refused before anything is allocated for it.
constexpr int kLargestPictureSide = 65535;

void checkPictureSize(const Environment& environment) {
  const bool fits = environment.width >= 1 && environment.width <= kLargestPictureSide &&
                    environment.height >= 1 && environment.height <= kLargestPictureSide;
  if (fits) return;
  consolePrint("\nS T O P !\nRésolution %d x %d impossible :\nlargeur et hauteur de 1 à %d points.",
               static_cast<int>(environment.width), static_cast<int>(environment.height), kLargestPictureSide);
  fatalStop(1);
}

// The switches of the command line that the engine obeys.
EngineOptions engineOptionsOf(const RenderOptions& options) {
  EngineOptions engine;
  engine.noShadows = options.noShadows;
  engine.noReflection = options.noReflection;
  engine.noRefraction = options.noRefraction;
  engine.noTextures = options.noTextures;
  return engine;
}

void prepareEngine(const RunState& run, EngineState& engine, Scene& scene) {
  startEngine(engine, scene, engineOptionsOf(run.options));
  buildEnvelopeTree(scene, renderThreadCount(run.options.threadCount));
  setupNoise(engine);
}

ReportFigures gatherReportFigures(const RunState& run, const Scene& scene, const EngineStatistics& statistics,
                                  int tracedFrom) {
  const Environment& environment = scene.environment;
  ReportFigures figures;
  figures.sceneName = run.files.sceneName;
  figures.width = environment.width;
  figures.height = environment.height;
  figures.memory = poolTotal();
  if (scene.objects) {
    const SceneObject& root = *scene.objects;
    const double lowest[3] = {root.boxMin.x, root.boxMin.y, root.boxMin.z};
    const double highest[3] = {root.boxMax.x, root.boxMax.y, root.boxMax.z};
    for (int axis = 0; axis < 3; ++axis) {
      figures.lowest[axis] = lowest[axis];
      figures.highest[axis] = highest[axis];
    }
  }
  figures.objectCount = scene.objectCount;
  figures.statements = scene.statements;
  figures.lightCount = scene.lightCount;
  figures.raysTraced = statistics.raysTraced;
  figures.reflectionRays = statistics.reflectionRays;
  figures.refractionRays = statistics.refractionRays;
  figures.shadowRays = statistics.shadowRays;
  figures.maxDepthReached = statistics.maxDepthReached;
  figures.depthLimit = environment.depthLimit;
  figures.firstLine = tracedFrom;
  figures.endLine = environment.lastLine;
  return figures;
}

void writeReport(const RunState& run, const Scene& scene, const EngineStatistics& statistics, int tracedFrom,
                 const ElapsedTime& elapsed) {
  if (!run.options.writeReport || !run.reportFile) return;
  if (!writeRenderReport(run.reportFile, gatherReportFigures(run, scene, statistics, tracedFrom), elapsed.hours,
                         elapsed.minutes, elapsed.seconds)) {
    consolePrint("\nProblème : le rapport %s n'a pu être écrit.", run.files.report);
  }
}

void closeReport(RunState& run) {
  if (!run.reportFile) return;
  std::fclose(run.reportFile);
  run.reportFile = nullptr;
}

ElapsedTime measureElapsedTime(long long startSeconds, long long endSeconds) {
  return splitElapsedTime(static_cast<double>(endSeconds - startSeconds));
}

// Format index, name shown in messages.
constexpr const char* kFormatNames[] = {"",          ".KLD (Kaleid)", ".TGA (Targa)",
                                        ".JPG (JPEG)", ".RAW (rvb)",    ".RAS (SunRaster)",
                                        ".PCX",      ".TIF",          ".GIF (87a)",
                                        ".PNG"};

void announceExport(const RenderOptions& options, int format) {
  if (options.showPreview && options.colourPreview)
    standardOutputPrint("Encodage image %s...\n", kFormatNames[format]);
  else
    consolePrint("\n\nEncodage image %s...\n", kFormatNames[format]);
  if (format != kGifFormat) return;
  if (options.showPreview)
    standardOutputPrint("Veuillez patienter svp\n");
  else
    consolePrint("Veuillez patienter svp\n");
}

ExportStatus exportPicture(const RunState& run, int format) {
  const char* base = run.files.exportBase;
  switch (format) {
    case 2: return exportTarga(base, 1);
    case 4: return exportRaw(base);
    case 5: return exportSunRaster(base);
    case 6: return exportPcx(base);
    case 7: return exportTiff(base);
    case 9: return exportPng(base, run.files.sceneName);
    case kGifFormat:
      return exportGif(base, kFormatNames[kGifFormat], run.options.gifPaletteMode, run.options.gifDitherMode);
    default: return ExportStatus::written;
  }
}

// A key left in the buffer stopped the render between two lines: the picture stays for -c.
void stopIfKeyPressed() {
  if (platform::keyPending()) abortOnKey();
}

void signalEnd(const RenderOptions& options) {
  if (options.launcherMode || options.outputFormat == kTargaFormat || options.outputFormat == kGifFormat) return;
  platform::tone(800);
  platform::holdTone(100);
  platform::silence();
  // The user looks at the finished picture in its window; with no window (no display) there is
  // nothing to look at, and a wait for a key would only seem to hang.
  if (options.showPreview && platform::vgaWindowShown()) platform::readKey();
}

// The native picture goes only once its export is whole on the disk; a failed export keeps it
// so that nothing is lost and the export can be made again.
void replaceNativePicture(const RunState& run, int format, ExportStatus status) {
  if (format == 1 || status != ExportStatus::written) return;
  platform::deleteFile(run.files.native);
}

void cleanUp(const RunState& run) {
  removeOwnFiles();
  if (run.options.launcherMode) removeLauncherFiles();
}

}  // namespace

int runRenderer(int argc, const char* const argv[]) {
  // The run's record stays reachable by the orderly stop, which closes its files; every phase
  // here is handed what it uses.
  RunState& run = currentRun();
  auto work = std::make_unique<RendererRun>();  // every run starts from an empty scene
  Scene& scene = work->scene;
  prepareEnvironment(run);
  resetRunFlags(run);
  const char* sceneName = readCommandLine(run, argc, argv);
  nameFiles(run, sceneName);
  checkResume(run);
  createReport(run);
  showStartScreen(run.options.showPreview != 0);
  analyseScript(run, scene);
  setCameraExtent(scene.environment);
  applyOverrides(run, scene.environment);
  checkPictureSize(scene.environment);
  prepareEngine(run, work->engine, scene);
  const long long renderStart = platform::secondsSinceEpoch();
  const int tracedFrom = renderPicture(work->engine, work->preview, run.options, scene.environment, run.files.native,
                                       scene.environment.width, scene.environment.height);
  const long long renderEnd = platform::secondsSinceEpoch();
  const ElapsedTime elapsed = measureElapsedTime(renderStart, renderEnd);
  writeReport(run, scene, work->engine.statistics, tracedFrom, elapsed);
  closeReport(run);
  writeElapsedTimeFile(kElapsedTimeFileName, elapsed);
  stopIfKeyPressed();
  const int format = run.options.outputFormat;
  ExportStatus exported = ExportStatus::written;
  if (format > 1) {
    announceExport(run.options, format);
    exported = exportPicture(run, format);
  }
  signalEnd(run.options);
  replaceNativePicture(run, format, exported);
  if (format == kGifFormat && exported == ExportStatus::written) writeGifAcknowledgement(kGifAcknowledgementFileName);
  cleanUp(run);
  return exported == ExportStatus::written ? kExitCompleted : kExitFatalStop;
}

}  // namespace renderer
