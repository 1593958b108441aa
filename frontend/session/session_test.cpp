/*
 * Checks the launcher files, the machine line and the render settings through their public
 * functions, both on literal text and on real files. The file tests count on TemporaryDirectory
 * being the current directory while it lives, because the code under test opens relative names.
 * Settings are compared through settingsText, as RenderSettings has no equality operator. Expected
 * texts are in UTF-8, while the names table is given in code page 437.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend/session/launcher_files.h"
#include "frontend/session/machine_line.h"
#include "frontend/session/render_settings.h"
#include "tests/support/testing.h"

namespace frontend {

namespace {

TEST(LauncherFiles, TheMachineFileAsTheLauncherWritesItAndDamagedOnes) {
  MachineFacts facts;
  ASSERT_TRUE(parseMachineFile("KALEID.386\n9\n33\n12\n1024", facts));
  EXPECT_EQ(facts.renderer, "KALEID.386");
  EXPECT_EQ(facts.processorCode, 9);
  EXPECT_EQ(facts.megahertz, 33);
  EXPECT_EQ(facts.cardCode, 12);
  EXPECT_EQ(facts.videoMemoryKb, 1024);
  // One case for each rule: no lines, four lines instead of five, a word for a number, a slash in
  // the renderer's name, a negative code.
  for (const char* damaged : {"", "KALEID.386\n9\n33\n12", "KALEID.386\n9\nvite\n12\n1024", "../x\n9\n33\n12\n1024",
                              "KALEID.386\n-3\n33\n12\n1024"}) {
    MachineFacts kept;
    EXPECT_FALSE(parseMachineFile(damaged, kept)) << damaged;
    // In the "vite" case 9 was already parsed when the third line failed, so -1 here shows that
    // partial results are not handed over.
    EXPECT_EQ(kept.processorCode, -1) << damaged;
  }
}

TEST(LauncherFiles, EnvironmentNamesSplitAtBlanksAndQuotedNamesKeepTheirs) {
  EXPECT_EQ(environmentFileNames("/a/SCENES\n/a/TEXTURES\n  /a/OBJETS /a/IMAGES\n"),
            (std::vector<std::string>{"/a/SCENES", "/a/TEXTURES", "/a/OBJETS", "/a/IMAGES"}));
  // The last name has no closing quote and takes the rest of the text.
  EXPECT_EQ(environmentFileNames("\"/mes scènes/SCENES\"\n/b\n\"cut"),
            (std::vector<std::string>{"/mes scènes/SCENES", "/b", "cut"}));
}

TEST(LauncherFiles, MissingFilesGiveNotesAndThePackageFoldersOfTheFrontEnd) {
  testsupport::TemporaryDirectory directory;
  const LauncherFiles files = readLauncherFiles("/opt/kaleid/");
  // The closing slash is gone, so that adding "/SCENES" does not double it.
  EXPECT_EQ(files.folders.package, "/opt/kaleid");
  EXPECT_EQ(files.folders.scenes, "/opt/kaleid/SCENES");
  EXPECT_EQ(files.folders.pictures, "/opt/kaleid/IMAGES");
  // One note for each of the three missing files.
  EXPECT_EQ(files.notes.size(), 3u);
  EXPECT_EQ(files.machine.processorCode, -1);
}

TEST(LauncherFiles, ReadFilesAreKeptAndPutBackAfterTheRendererRemovedThem) {
  testsupport::TemporaryDirectory directory;
  directory.write("kld.tmp", "KALEID.386\n9\n66\n17\n2048");
  directory.write("chemin.tmp", directory.path());
  // Three names fill the scene, texture and object folders; the picture folder comes from the
  // package folder in chemin.tmp, not from "/elsewhere".
  directory.write("kaleid.env", "S\nT\nO\n");  // one name short
  const LauncherFiles files = readLauncherFiles("/elsewhere");
  EXPECT_EQ(files.folders.package, directory.path());
  EXPECT_EQ(files.folders.scenes, "S");
  EXPECT_EQ(files.folders.pictures, directory.path() + "/IMAGES");
  ASSERT_EQ(files.notes.size(), 1u);
  EXPECT_NE(files.notes[0].find("kaleid.env"), std::string::npos);
  // Plays the renderer's part. The files must be gone before the restore, which skips those that
  // exist.
  std::remove("kld.tmp");
  std::remove("chemin.tmp");
  restoreLauncherFiles(files);
  EXPECT_EQ(directory.read("kld.tmp"), "KALEID.386\n9\n66\n17\n2048");
  // Compares the raw text, so a restore that wrote a processed path could be told apart from one
  // that returns the bytes read.
  EXPECT_EQ(directory.read("chemin.tmp"), directory.path());
  removeLauncherFiles();
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_FALSE(directory.exists("chemin.tmp"));
}

TEST(LauncherFiles, AChangedFolderInCheminIsNotTakenWhenItIsNoFolder) {
  testsupport::TemporaryDirectory directory;
  directory.write("chemin.tmp", directory.path() + "/nulle-part");
  const LauncherFiles files = readLauncherFiles("/opt/kaleid");
  EXPECT_EQ(files.folders.package, "/opt/kaleid");
  // Index 1 because notes follow the reading order: the missing kld.tmp gives the first one.
  EXPECT_NE(files.notes[1].find("chemin.tmp endommagé"), std::string::npos);
}

TEST(MachineLine, NamesFromTheTableAndNumbersWithoutIt) {
  // \x82 is é in code page 437; each escape ends properly because the next character, "g" or the
  // line break, is no hexadecimal digit. The comment line and "carte x y" must be skipped without
  // disturbing the others.
  const MachineNames names = parseMachineNames("; commentaire\nprocesseur 9 80486 avec coprocesseur int\x82gr\x82\ncarte 12 Tseng Labs ET-4000\ncarte x y\n");
  MachineFacts facts;
  parseMachineFile("KALEID.386\n9\n33\n12\n1024", facts);
  EXPECT_EQ(machineLine(facts, names), "80486 avec coprocesseur intégré · 33 MHz · Tseng Labs ET-4000 · 1024 Ko");
  // An empty table still gives a full line, with the codes in place of names.
  EXPECT_EQ(machineLine(facts, MachineNames{}), "processeur de code 9 · 33 MHz · carte de code 12 · 1024 Ko");
  // rfind from position 0 finds only a match at the very start, so this tests the beginning of the
  // line.
  EXPECT_EQ(machineLine(MachineFacts{}, names).rfind("Machine inconnue", 0), 0u);
  EXPECT_EQ(processorText(facts, names), "80486 avec coprocesseur intégré à 33 MHz");
  EXPECT_EQ(cardText(facts, names), "Tseng Labs ET-4000, 1024 Ko de mémoire vidéo");
  EXPECT_EQ(cardText(MachineFacts{}, names), "inconnue");
}

TEST(RenderSettings, WrittenAndReadBackTheSame) {
  // The values are chosen inside the ranges parseSettings accepts, and the line range runs upwards
  // from 10 to 20; otherwise the lines would come back as damaged.
  RenderSettings settings;
  settings.width = 160;
  settings.height = 100;
  settings.antialias = 3;
  settings.format = 8;
  settings.depthLimit = 7;
  settings.objectsPerEnvelope = 5;
  settings.shadows = false;
  settings.textures = false;
  settings.greyPreview = true;
  settings.noGraphicsPreview = true;
  settings.noReport = true;
  settings.lineRange = true;
  settings.firstLine = 10;
  settings.lastLine = 20;
  settings.lastScene = "miroirs";
  RenderSettings read;
  EXPECT_TRUE(parseSettings(settingsText(settings), read).empty());
  // Comparing the two texts covers every field settingsText writes, so a new option is included as
  // soon as it is written there.
  EXPECT_EQ(settingsText(read), settingsText(settings));
}

TEST(RenderSettings, DamagedLinesKeepTheirDefaultsAndAreNamed) {
  struct Case {
    const char* line;
    const char* name;
  };
  // The cases cover a missing second number, one zero size, an unlisted format, a word for a
  // number, a value above its range, a bad flag, a reversed line range, a folder in the scene
  // name, an option sign, and an unknown name.
  const Case cases[] = {{"taille=160", "taille"},          {"taille=0 100", "taille"},
                        {"format=3", "format"},            {"format=deux", "format"},
                        {"anti_crenelage=4", "anti_crenelage"}, {"ombres=peut-etre", "ombres"},
                        {"lignes=1 50 10", "lignes"},      {"scene=../secret", "scene"},
                        {"scene=-c", "scene"},             {"inconnu=1", "inconnu"}};
  for (const Case& c : cases) {
    RenderSettings settings;
    const std::vector<std::string> damaged = parseSettings(std::string(c.line) + "\n", settings);
    ASSERT_EQ(damaged.size(), 1u) << c.line;
    EXPECT_EQ(damaged[0], c.name);
    // The whole text is compared with the defaults, so a refused line that changed another field
    // would show up too.
    EXPECT_EQ(settingsText(settings), settingsText(RenderSettings{})) << c.line;
  }
}

TEST(RenderSettings, TheFileIsReplacedWholeAndAMissingOneGivesDefaults) {
  testsupport::TemporaryDirectory directory;
  std::vector<std::string> notes;
  const RenderSettings missing = readSettingsFile("frontal.cfg", notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(settingsText(missing), settingsText(RenderSettings{}));
  RenderSettings settings;
  settings.format = 7;
  ASSERT_TRUE(writeSettingsFile("frontal.cfg", settings));
  // The temporary file must have become frontal.cfg, not been copied to it.
  EXPECT_FALSE(directory.exists("frontal.cfg.nouveau"));
  EXPECT_EQ(readSettingsFile("frontal.cfg", notes).format, 7);
  // A good line before a damaged one: format becomes 6 while the depth stays at its default of 0.
  directory.write("frontal.cfg", "format=6\nprofondeur=beaucoup\n");
  const RenderSettings partly = readSettingsFile("frontal.cfg", notes);
  EXPECT_EQ(partly.format, 6);
  EXPECT_EQ(partly.depthLimit, 0);
  // `notes` is shared by all the reads above, so a single entry also shows that the missing file
  // and the good file added none.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("profondeur"), std::string::npos);
}

}  // namespace

}  // namespace frontend
