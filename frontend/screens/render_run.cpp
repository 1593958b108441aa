/*
 * Runs the renderer on one scene and offers the next step according to how the run ended.
 * renderScene saves the settings, hands over the terminal, then restores the launcher's files and
 * the mouse before it works out the result. What it learns goes into frontEnd.last and the
 * reloaded scene list, and only then is the user asked. The answer leads to the viewer, the
 * report, the editor or another renderScene that continues the picture.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/look/box.h"
#include "frontend/render/native_progress.h"
#include "frontend/render/render_arguments.h"
#include "frontend/render/render_outcome.h"
#include "frontend/screens/front_end.h"
#include "platform/files.h"
#include "platform/key_codes.h"
#include "platform/process.h"
#include "platform/terminal/terminal_handover.h"
#include "platform/terminal/terminal_mouse.h"
#include "platform/textscreen.h"

namespace frontend {

namespace {

// Apart from every key code, so that no choice is taken for Ctrl-C.
enum ResultChoice { kBack = 0x7200, kView, kReport, kContinue, kEdit };

// The renderer had the terminal to itself, so the whole screen is painted again before a result
// box is opened.
void drawBackground() {
  platform::setDisplayMode(platform::kTextMode);
  platform::hideCursor();
  platform::fillRectangle(0, 0, platform::kTextColumns - 1, platform::textRows() - 1, ' ', look::kBackground);
  look::drawTitleBar("F1 = Aide", "Rendu");
}

// Tries the extension as listed, then in capitals: demo.kld, then demo.KLD. If neither exists the
// first path is returned, so the result does not prove that there is a file. An unknown format
// falls back on .kld.
std::string pictureOf(const FrontEnd& frontEnd, const std::string& scene, int format) {
  const PictureFormat* picture = pictureFormatOf(format);
  const std::string base = frontEnd.files.folders.pictures + "/" + scene;
  const std::string lower = base + (picture ? picture->extension : ".kld");
  if (platform::fileExists(lower.c_str())) return lower;
  std::string upper = picture ? picture->extension : ".KLD";
  // toupper is defined only for unsigned char values and EOF, so a char that may be negative is
  // converted first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return platform::fileExists((base + upper).c_str()) ? base + upper : lower;
}

}  // namespace

// The scene is a copy because it may come from frontEnd.scenes, which reloadScenes can replace
// while the name is still needed.
void renderScene(FrontEnd& frontEnd, SceneEntry scene, bool continueRender) {
  frontEnd.settings.lastScene = scene.name;
  // Saved before the run, so the choices are kept even if the front end does not get control back.
  writeSettingsFile(settingsPath(frontEnd), frontEnd.settings);
  const std::string renderer = packagePath(frontEnd, frontEnd.files.machine.renderer);
  const std::vector<std::string> arguments = renderArguments(frontEnd.settings, scene.name, continueRender);

  // Reporting stops before the handover, or mouse movements would reach the renderer as typed
  // input. It starts again once the run is over.
  platform::stopMouseReporting();
  platform::setDisplayMode(platform::kTextMode);
  platform::showCursor();
  platform::presentScreen();
  platform::makeExecutable(renderer);
  platform::TerminalCells shown;
  // Two clocks: this one can be compared with the times of files, the steady one measures the run
  // and does not jump when the system time is set.
  const auto startedAt = std::filesystem::file_time_type::clock::now();
  const auto steadyStart = std::chrono::steady_clock::now();
  const int status = platform::runProgramOnTerminal(renderer, arguments, shown);
  const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - steadyStart).count();
  // The renderer removes the launcher's files at the end of its run; the front end keeps them
  // until it ends.
  restoreLauncherFiles(frontEnd.files);
  platform::startMouseReporting();

  const RenderEnd end = renderEndOf(status);
  const RenderTime time = renderTimeOf(reportPath(frontEnd, scene.name), startedAt, measured);
  // The list shows picture dates, and this run may have changed one.
  reloadScenes(frontEnd);
  frontEnd.last.happened = true;
  frontEnd.last.scene = scene.name;
  frontEnd.last.picture = pictureOf(frontEnd, scene.name, frontEnd.settings.format);

  drawBackground();
  std::vector<std::string> lines;
  int choice = kBack;
  if (end == RenderEnd::done) {
    lines = {"Le rendu de " + scene.name + " est terminé.", "Image : " + frontEnd.last.picture,
             "Durée : " + timeText(time)};
    choice = look::askBox("Rendu terminé", lines, {{"Voir l'image", kView}, {"Rapport", kReport}, {"Retour", kBack}},
                          kBack, 0);
  } else if (end == RenderEnd::error) {
    lines = {"Le rendu de " + scene.name + " s'est arrêté sur une erreur :", ""};
    // The message is read from the terminal cells that the run left in shown.
    std::vector<std::string> message = lastRendererMessage(shown);
    if (message.empty()) message = {"(le moteur n'a rien laissé à l'écran)"};
    for (const std::string& line : message) lines.push_back("  " + line);
    choice = look::askBox("Erreur du rendu", lines, {{"Éditer la scène", kEdit}, {"Retour", kBack}}, kBack, 1);
  } else if (end == RenderEnd::stopped) {
    const NativeProgress progress = readNativeProgress(nativePicturePath(frontEnd, scene.name));
    lines = {"Le rendu de " + scene.name + " a été arrêté.", "Durée : " + timeText(time)};
    // Continuing is offered only when the native picture says it is incomplete, whatever format
    // the settings ask for.
    if (progress.incomplete()) {
      lines.push_back("Image faite jusqu'à la ligne " + std::to_string(progress.firstLine + progress.completeLines) +
                      " sur " + std::to_string(progress.endLine) + " : elle peut être continuée.");
      choice = look::askBox("Rendu interrompu", lines, {{"Continuer", kContinue}, {"Retour", kBack}}, kBack, 0);
    } else {
      lines.push_back("Aucune ligne n'a été écrite : rien à continuer.");
      choice = look::askBox("Rendu interrompu", lines, {{"Retour", kBack}}, kBack, 0);
    }
  } else {
    lines = {"Le moteur n'a pas pu être lancé :", "  " + renderer};
    choice = look::askBox("Rendu impossible", lines, {{"Retour", kBack}}, kBack, 0);
  }
  quitOnBreak(frontEnd, choice);
  switch (choice) {
    case kView: viewPictures(frontEnd, frontEnd.last.picture); break;
    case kReport: showReport(frontEnd, scene); break;
    // The same scene goes through the whole sequence again, one call deeper, this time as a
    // continuation.
    case kContinue: renderScene(frontEnd, scene, true); break;
    case kEdit: editScene(frontEnd, scene); break;
    default: break;
  }
}

}  // namespace frontend
