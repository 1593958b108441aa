/*
 * Checks the scene list, the creation of new scenes and the choice of an editor against real
 * files. Tests that need files first make a TemporaryDirectory and then use relative names inside
 * it. The expected values fix the rules on order, refusal and fallback that callers see.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/scenes/new_scene.h"
#include "frontend/scenes/scene_catalog.h"
#include "frontend/scenes/scene_editor.h"
#include "tests/support/testing.h"

namespace frontend {

namespace fs = std::filesystem;

namespace {

using Words = std::vector<std::string>;

TEST(SceneCatalog, TheSearchFoldersInTheRenderersOrder) {
  // Four names fill five places by repeating "I", and the empty piece between the two semicolons
  // adds nothing.
  EXPECT_EQ(sceneSearchFolders({"S", "T", "O", "I"}, "/a;;/b"), (Words{".", "S", "T", "O", "I", "I", "/a", "/b"}));
  // With no names and no variable, the current directory is still searched.
  EXPECT_EQ(sceneSearchFolders({}, nullptr), Words{"."});
}

TEST(SceneCatalog, DescriptionsAreTheFirstCommentLineInCodePage437) {
  testsupport::TemporaryDirectory directory;
  struct Case {
    const char* script;
    const char* description;
  };
  // In order: UTF-8 "è" becomes \x8A; a byte order mark, blank lines, indentation and a carriage
  // return are stripped; a lone \x8A is not UTF-8 and stays; comments without text are passed
  // over; a script without a comment has no description.
  const Case cases[] = {{"// Une scène.\nsphere {}\n", "Une sc\x8Ane."},
                        {"\xEF\xBB\xBF\n\n   //   Miroirs  \r\n", "Miroirs"},
                        {"// Vieille sc\x8Ane\n", "Vieille sc\x8Ane"},  // already code page 437
                        {"//\n// ///\n// La vraie\n", "La vraie"},
                        {"sphere {}\n", ""}};
  for (const Case& c : cases) {
    directory.write("s.art", c.script);
    EXPECT_EQ(sceneDescription("s.art"), c.description) << c.script;
  }
}

TEST(SceneCatalog, ScenesOfAllFoldersSortedOnceEachWithTheirNewestPicture) {
  testsupport::TemporaryDirectory directory;
  fs::create_directories("A");
  fs::create_directories("B");
  fs::create_directories("IMAGES");
  directory.write("A/zebre.art", "// Z\n");
  directory.write("A/Miroirs.art", "// M\n");
  // The same name in the second folder must not replace the first or add an entry.
  directory.write("B/zebre.art", "// autre zebre\n");
  // The extension is matched without regard to case, so this script is listed.
  directory.write("B/alpha.ART", "// A\n");
  // This script, the one with a blank in its name and the directory named like a script must all
  // be left out, which leaves three scenes.
  directory.write("B/-c.art", "// pris pour une option\n");
  directory.write("B/deux mots.art", "\n");
  fs::create_directories("B/dossier.art");
  directory.write("IMAGES/zebre.tga", "t");
  directory.write("IMAGES/zebre.kld", "k");
  // Set back two hours so that the .kld is clearly the newer picture; with equal times the .tga
  // would win, as its extension is tried first.
  fs::last_write_time("IMAGES/zebre.tga", fs::file_time_type::clock::now() - std::chrono::hours(2));
  const std::vector<SceneEntry> scenes = listScenes({"A", "B"}, "IMAGES");
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[0].name, "alpha");
  EXPECT_EQ(scenes[1].name, "Miroirs");
  EXPECT_EQ(scenes[2].name, "zebre");
  EXPECT_EQ(scenes[2].description, "Z");  // the first folder's, as the renderer finds it
  EXPECT_TRUE(scenes[2].hasPicture);
  EXPECT_EQ(scenes[2].picturePath, "IMAGES/zebre.kld");
  EXPECT_FALSE(scenes[0].hasPicture);
  // Only the length is compared, ten characters of date, a blank and five of time, because the
  // text depends on the local time zone.
  EXPECT_EQ(pictureDateText(scenes[2].pictureTime).size(), 16u);
}

// The capital is lowered, not refused. "neufchars" has nine characters, one too many.
TEST(NewScene, NamesTheDosWayOnly) {
  EXPECT_EQ(newSceneName("Essai_1"), "essai_1");
  for (const char* refused : {"", "neufchars", "a b", "../x", "-c", "sc\x82ne", "a.art"})
    EXPECT_EQ(newSceneName(refused), "") << refused;
}

TEST(NewScene, TheTemplatesFirstCommentBecomesTheDescription) {
  EXPECT_EQ(fillTemplate("// Modèle\nsphere {}\n", "Ma scène"), "// Ma scène\nsphere {}\n");
  // The indentation of the replaced line goes with it, while the empty line above stays.
  EXPECT_EQ(fillTemplate("\n  // Modèle\nx\n", "D"), "\n// D\nx\n");
  // A comment after the first statement is not the template's description, so the new line goes in
  // front and "// plus loin" is kept.
  EXPECT_EQ(fillTemplate("sphere {}\n// plus loin\n", "D\nsphere"), "// Dsphere\nsphere {}\n// plus loin\n");
}

TEST(NewScene, AnExistingSceneOrALinkIsNeverWrittenOver) {
  testsupport::TemporaryDirectory directory;
  EXPECT_EQ(writeNewScene(".", "neuve", "// N\n"), NewSceneResult::written);
  EXPECT_EQ(directory.read("neuve.art"), "// N\n");
  EXPECT_EQ(writeNewScene(".", "neuve", "// autre\n"), NewSceneResult::exists);
  EXPECT_EQ(directory.read("neuve.art"), "// N\n");
  // The link has the very name the new scene would get; a write through it would change the file
  // it points to.
  directory.write("cible", "garde");
  fs::create_symlink("cible", "lien.art");
  EXPECT_NE(writeNewScene(".", "lien", "// L\n"), NewSceneResult::written);
  EXPECT_EQ(directory.read("cible"), "garde");
  // This name is refused before a path is built; on the next line the name is good but the folder
  // does not exist.
  EXPECT_EQ(writeNewScene(".", "../evade", "x"), NewSceneResult::badName);
  EXPECT_EQ(writeNewScene("nulle-part", "x", "x"), NewSceneResult::cannotWrite);
}

TEST(SceneEditor, VisualThenEditorThenAPlainEditorOnThePath) {
  testsupport::TemporaryDirectory directory;
  fs::create_directories("bin");
  for (const char* name : {"bin/vi", "bin/mon-editeur"}) {
    directory.write(name, "#!/bin/sh\n");
    // The search accepts files with the execute bit, which "pas-executable" below is left without.
    chmod(name, 0755);
  }
  directory.write("bin/pas-executable", "x");
  const std::string path = directory.path() + "/bin";
  const std::string vi = path + "/vi", mine = path + "/mon-editeur";
  // The double blank must not give an empty argument, and the file comes after the command's own
  // words.
  EditorCommand command = editorCommand("mon-editeur --attendre  -n", "vi", path.c_str(), "s.art");
  EXPECT_EQ(command.program, mine);
  EXPECT_EQ(command.arguments, (Words{"--attendre", "-n", "s.art"}));
  // A VISUAL that cannot be found does not end the search: EDITOR is tried next.
  command = editorCommand("absent", "mon-editeur", path.c_str(), "s.art");
  EXPECT_EQ(command.program, mine);
  command = editorCommand(nullptr, "pas-executable", path.c_str(), "s.art");
  EXPECT_EQ(command.program, vi);
  EXPECT_EQ(command.arguments, Words{"s.art"});
  // A command with shell syntax is taken word by word, never given to a shell: no such program.
  command = editorCommand("mon-editeur;rm -rf x", nullptr, path.c_str(), "s.art");
  EXPECT_EQ(command.program, vi);
  EXPECT_EQ(command.arguments, Words{"s.art"});
  // With no editor to be found the program is empty, which a caller must check before starting it.
  EXPECT_EQ(editorCommand(nullptr, nullptr, "/nulle-part", "s.art").program, "");
}

}  // namespace

}  // namespace frontend
