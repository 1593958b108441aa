/*
 * Checks scene parsing by running short scripts and comparing the resulting fields or the printed
 * messages. SceneParsing feeds text straight to the parser, SceneErrors runs a table of bad
 * scripts, and WholeScript writes files and sends them through the preprocessor first. The scene,
 * the parser, the printed text and the temporary directory come from the shared ParserTest
 * fixture. A status of -1 means the code ran to its end, while kExitFatalStop means an error
 * stopped it.
 */
#include "renderer/language/parse_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "renderer/language/lexer.h"
#include "renderer/language/parser_testing.h"
#include "renderer/language/preprocessor.h"
#include "renderer/runtime/exit_status.h"

namespace renderer {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SceneParsing : public ParserTest {
 protected:
  const Environment& environment() const { return scene.environment; }
};

// The object list is newest first: objects is the second sphere and objects->next the first. A cut
// that stayed active would show up on the second sphere.
TEST_F(SceneParsing, LoneTopLevelCutClipsTheNextObjectOnly) {
  ASSERT_EQ(parse("decouper { centre 0 0 0 normale 0 0 1 }\n"
                  "sphere { centre 0 0 0 rayon 1 }\n"
                  "sphere { centre 5 0 0 rayon 1 }"), -1) << printed();
  ASSERT_NE(scene.objects, nullptr);
  ASSERT_NE(scene.objects->next, nullptr);
  EXPECT_EQ(scene.objects->cuts, nullptr);          // the newest object, created after the cut was used
  ASSERT_NE(scene.objects->next->cuts, nullptr);    // the first sphere carries the cut
  // Masked, so that other bits in flags do not disturb the check.
  EXPECT_EQ(scene.objects->next->cuts->flags & kCutHalfSpace, kCutHalfSpace);
}

// With no ligne_fin, finishEnvironment takes the height, 480, as the last line.
TEST_F(SceneParsing, ResolutionAloneGivesTheLastLine) {
  ASSERT_EQ(parse("environnement { resolution 640 480 }"), -1) << printed();
  EXPECT_EQ(environment().width, 640);
  EXPECT_EQ(environment().height, 480);
  EXPECT_EQ(environment().firstLine, 0);
  EXPECT_EQ(environment().lastLine, 480);
}

// ligne_fin stands before resolution, so this fails if reading the height replaces a last line
// already given.
TEST_F(SceneParsing, GivenLastLineStays) {
  ASSERT_EQ(parse("environnement { ligne_fin 100 resolution 640 480 ligne_debut 7 }"), -1);
  EXPECT_EQ(environment().lastLine, 100);
  EXPECT_EQ(environment().firstLine, 7);
}

// Rounding to nearest would give 321 and 201.
TEST_F(SceneParsing, ResolutionIsTruncated) {
  ASSERT_EQ(parse("environnement { resolution 320.9 200.9 }"), -1);
  EXPECT_EQ(environment().width, 320);
  EXPECT_EQ(environment().height, 200);
}

// 1e300 and -1e300 end at the two limits of 32 bits, and 99999 at the limit of 16 bits because
// quantity is narrower. -3.7 goes to -3, toward zero, where a floor would give -4.
TEST_F(SceneParsing, AbsurdNumbersSaturateInsteadOfOverflowing) {
  ASSERT_EQ(parse("environnement { resolution 1e300 -1e300 quantite 99999 seuil -3.7 }"), -1);
  EXPECT_EQ(environment().width, 2147483647);
  // Written as a subtraction because 2147483648 does not fit in an int before the minus sign
  // applies.
  EXPECT_EQ(environment().height, -2147483647 - 1);
  EXPECT_EQ(environment().quantity, 32767);
  EXPECT_EQ(environment().threshold, -3);
}

// The first script gives 60 * 0.5 * pi / 180 = pi / 6. In the second, largeur comes later and its
// 10 replaces the angle without any conversion.
TEST_F(SceneParsing, FieldOfViewIsHalvedIntoRadiansAndWidthReplacesIt) {
  ASSERT_EQ(parse("environnement { champ_visuel 60 }"), -1);
  EXPECT_DOUBLE_EQ(environment().halfAngle, std::numbers::pi / 6);
  ASSERT_EQ(parse("environnement { champ_visuel 60 largeur 10 }"), -1);
  EXPECT_EQ(environment().halfAngle, 10);
}

// Covers three cases: the distance derived from the camera and the aimed point, a given distance
// that must win over it, and a closed aperture that leaves the distance at 0.
TEST_F(SceneParsing, ApertureWithoutFocalDistanceFocusesOnTheAimedPoint) {
  ASSERT_EQ(parse("environnement { position_camera 0 0 -10 pointe_vers 0 0 0 "
                  "ouverture_diaphragme 0.5 }"),
            -1);
  EXPECT_EQ(environment().aperture, 0.5);
  EXPECT_DOUBLE_EQ(environment().focalDistance, 10);
  ASSERT_EQ(parse("environnement { position_camera 0 0 -10 ouverture_diaphragme 0.5 "
                  "profondeur_champ 3 }"),
            -1);
  EXPECT_EQ(environment().focalDistance, 3);
  ASSERT_EQ(parse("environnement { position_camera 0 0 -10 }"), -1);
  EXPECT_EQ(environment().focalDistance, 0);
}

// 0 0 5 becomes 0 0 1. No background axis is given, so the background must receive the vector
// after it was normalised, not before.
TEST_F(SceneParsing, UpVectorIsNormalisedAndLendsItselfToTheBackground) {
  ASSERT_EQ(parse("environnement { orientation_z 0 0 5 }"), -1);
  EXPECT_EQ(environment().upVector.z, 1);
  EXPECT_EQ(environment().backgroundUp.z, 1);
  EXPECT_EQ(environment().backgroundUp.x, 0);
}

TEST_F(SceneParsing, PlainBackgroundColour) {
  ASSERT_EQ(parse("environnement { fond 0.2 0.3 0.5 }"), -1);
  EXPECT_EQ(environment().background.red, 0.2);
  EXPECT_EQ(environment().background.green, 0.3);
  EXPECT_EQ(environment().background.blue, 0.5);
  // The engine's copy is taken when the structure ends, so it must match the colour just read.
  EXPECT_EQ(environment().engineBackground.blue, 0.5);
}

// The background's own axis 0 4 0 is normalised to 0 1 0 and must not be replaced by the
// environment's 0 0 1.
TEST_F(SceneParsing, BackgroundStructureWithColourAndItsOwnUpVector) {
  ASSERT_EQ(parse("environnement { cote 0 0 1 fond { couleur 1 0.5 0 orientation_z 0 4 0 } }"), -1);
  EXPECT_EQ(environment().background.green, 0.5);
  EXPECT_EQ(environment().engineBackground.red, 1);
  EXPECT_EQ(environment().backgroundUp.y, 1);
  EXPECT_EQ(environment().backgroundUp.z, 0);
}

std::string paletteText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += std::to_string(i) + " " + std::to_string(255 - i) + " " + std::to_string((i * 7) % 256) + "\n";
  }
  return text;
}

// The name is quoted here and bare in the next test; both forms must reach the palette reader. The
// negative colour is the mark that a palette is in use, and the engine's copy has to carry it too.
TEST_F(SceneParsing, PaletteFileFillsTheTableAndMarksTheColour) {
  directory.write("ciel.pal", paletteText(256));
  ASSERT_EQ(parse("environnement { fond { \"ciel.pal\" } }"), -1) << printed();
  for (int entry : {0, 1, 100, 255}) {
    EXPECT_EQ(environment().palette[entry][0], entry);
    EXPECT_EQ(environment().palette[entry][1], 255 - entry);
    EXPECT_EQ(environment().palette[entry][2], (entry * 7) % 256);
  }
  EXPECT_EQ(environment().background.red, -1);
  EXPECT_EQ(environment().engineBackground.green, -1);
  EXPECT_EQ(environment().engineBackground.blue, -1);
}

// Entry 0 is complete, entry 1 has no number, entry 2 lacks its third value and entry 3 is the
// line of 400 nines. If the rest of that long line were read as a line of its own, 7 8 9 would
// land on entry 5 instead of 4. Entries past the end of the file stay 0.
TEST_F(SceneParsing, ShortOrMalformedPaletteLeavesZeroEntries) {
  directory.write("court.pal", "1 2 3\nrouge\n4 5\n" + std::string(400, '9') + "\n7 8 9\n");
  ASSERT_EQ(parse("environnement { fond { court.pal } }"), -1) << printed();
  EXPECT_EQ(environment().palette[0][2], 3);
  EXPECT_EQ(environment().palette[1][0], 0);
  EXPECT_EQ(environment().palette[2][0], 4);
  EXPECT_EQ(environment().palette[2][2], 0);
  EXPECT_EQ(environment().palette[4][0], 7);  // the overlong line counted as one
  EXPECT_EQ(environment().palette[200][1], 0);
}

// The expected values are plain numbers, so reordering the constants behind these words makes the
// test fail even though the parser still compiles.
TEST_F(SceneParsing, ChoicesOfAntialiasingAndProjection) {
  struct Choice {
    const char* text;
    std::int32_t antialias;
    std::int16_t projection;
  };
  for (Choice choice : {Choice{"anti_crenelage nul perspective photographique", 0, 0},
                        Choice{"anti_crenelage soigne perspective orthogonale", 1, 1},
                        Choice{"anti_crenelage rapide perspective universelle", 2, 2},
                        Choice{"anti_crenelage recursif perspective architecturale", 3, 3}}) {
    // The choice's text is added to each failure because the loop runs four scripts through the
    // same lines.
    ASSERT_EQ(parse(std::string("environnement { ") + choice.text + " }"), -1) << choice.text;
    EXPECT_EQ(environment().antialias, choice.antialias) << choice.text;
    EXPECT_EQ(environment().projection, choice.projection) << choice.text;
  }
}

// Shows that a limit of 7.9 is cut to 7, that refraction_limitee clears its field while the other
// switches set theirs, and that the words douceur and atmosphere fill the quantity and the ambient
// light.
TEST_F(SceneParsing, SwitchesAndNumbers) {
  ASSERT_EQ(parse("environnement { sans_ombre artefact caustiques refraction_limitee stochastique "
                  "limite_ray_tracing 7.9 enveloppe 6 seuil 12 douceur 3 brouillard 0.25 "
                  "facteur_proportionnel 1.5 atmosphere 0.1 0.2 0.3 }"),
            -1)
      << printed();
  EXPECT_EQ(environment().noShadows, 1);
  EXPECT_EQ(environment().artefact, 1);
  EXPECT_EQ(environment().caustics, 1);
  EXPECT_EQ(environment().limitedRefraction, 0);
  EXPECT_EQ(environment().stochastic, 1);
  EXPECT_EQ(environment().depthLimit, 7);
  EXPECT_EQ(environment().objectsPerEnvelope, 6);
  EXPECT_EQ(environment().threshold, 12);
  EXPECT_EQ(environment().quantity, 3);
  EXPECT_EQ(environment().fog, 0.25);
  EXPECT_EQ(environment().proportionalFactor, 1.5);
  EXPECT_EQ(environment().ambient.blue, 0.3);
}

// The last line is derived once, at the end of the structure, so it follows the second height, 40,
// and not the first.
TEST_F(SceneParsing, ElementGivenTwiceKeepsTheSecondValue) {
  ASSERT_EQ(parse("environnement { brouillard 1 resolution 10 20 brouillard 2 resolution 30 40 }"), -1);
  EXPECT_EQ(environment().fog, 2);
  EXPECT_EQ(environment().width, 30);
  EXPECT_EQ(environment().lastLine, 40);
}

TEST_F(SceneParsing, SecondEnvironmentStartsFromItsDefaultsAndKeepsTheRest) {
  ASSERT_EQ(parse("environnement { brouillard 1 quantite 2 ligne_fin 5 limite_ray_tracing 3 "
                  "resolution 50 60 fond 1 1 1 }\nenvironnement { }"),
            -1);
  EXPECT_EQ(environment().fog, 0);
  EXPECT_EQ(environment().quantity, 8);
  EXPECT_EQ(environment().background.red, 0);
  EXPECT_EQ(environment().lastLine, 60);
  EXPECT_EQ(environment().depthLimit, 3);
  EXPECT_EQ(environment().width, 50);
}

const std::vector<ScriptErrorCase> kErrorCases = {
    {"environnement { 5 }", 0, "Elément d'Environnement inconnu.", "5"},
    {"environnement {\n\n sphere }", 2, "Elément d'Environnement inconnu.", "sphere"},
    {"environnement {", 0, "Elément d'Environnement inconnu.", ""},
    {"environnement\n resolution 1 1", 1, "Accolade ouvrante oubliée.\n", "resolution"},
    {"environnement { anti_crenelage force_crenelage }", 0, "Paramètre d'Anti-crénelage inconnu.",
     "force_crenelage"},
    {"environnement { perspective largeur }", 0, "Paramètre de Perspective inconnu.", "largeur"},
    {"environnement { fond sphere }", 0, "Définition de Fond incorrecte.", "sphere"},
    {"environnement { fond { 1 } }", 0, "Terme inattendu dans structure Fond.", "1"},
    {"environnement {\n resolution 1 x }", 1, "Nombre attendu introuvable.", "x"},
    {"environnement {\n\n position_camera 1 2 }", 2, "Nombre Z attendu...", "}"},
    {"environnement { }\nSphere", 1, "Terme inconnu.", "Sphere"},
    {"environnement { }\n\n\n12", 3, "Terme inconnu.", "12"},
    {"}", 0, "Terme inconnu.", "}"},
};

// Adds the parameter to the scene fixture, so each case runs as a separate test with a fresh
// fixture.
class SceneErrors : public SceneParsing, public ::testing::WithParamInterface<ScriptErrorCase> {};

TEST_P(SceneErrors, ReportMessageLineAndToken) { expectStop(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, SceneErrors, ::testing::ValuesIn(kErrorCases));

// The 138 is the token code of rayon, so renumbering the codes changes this text. The code and the
// token must come before the usual error lines.
TEST_F(SceneParsing, UnknownTopLevelTermShowsItsCodeFirst) {
  EXPECT_EQ(parse("environnement { } rayon"), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("\nPréprocesseur retourne erreur 138 'rayon'\nErreur ligne 0 :\nTerme inconnu."));
}

// The name appears in upper case in the message, although the file is looked for as the script
// spells it.
TEST_F(SceneParsing, MissingPaletteFileStops) {
  EXPECT_EQ(parse("environnement { fond { nulle.pal } }"), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("Impossible d'ouvrir le fichier palette\nNULLE.PAL car introuvable."));
}

// Runs the two stages by hand because parse() accepts a script without an environment, as the lone
// cut test shows; the check belongs to finishScene. The light count must not be printed after the
// stop.
TEST_F(SceneParsing, SceneWithoutEnvironmentStopsAtTheEnd) {
  int status = testsupport::runUntilEnd([&] {
    startLexerOnText(parser.lexer, "source_lumineuse { centre 1 2 3 }", "t.art");
    parseTopLevel(parser);
    finishScene(parser);
  });
  EXPECT_EQ(status, kExitFatalStop);
  EXPECT_EQ(scene.lightCount, 1);  // everything before the end was parsed
  EXPECT_THAT(printed(), HasSubstr("\nNe trouve pas la structure d'Environnement."));
  EXPECT_THAT(printed(), Not(HasSubstr("Sources lumineuses")));
}

// The last line becomes -1 here, the same value that marks a line not given. The scene still
// counts as having an environment because a separate flag records it.
TEST_F(SceneParsing, EnvironmentWithNegativeHeightStillCounts) {
  int status = testsupport::runUntilEnd([&] {
    startLexerOnText(parser.lexer, "environnement { resolution 10 -1 }", "t.art");
    parseTopLevel(parser);
    finishScene(parser);
  });
  EXPECT_EQ(status, -1) << printed();
}

// One light stands before the environment and one after it; the count is printed at the end and
// must include both.
TEST_F(SceneParsing, ReportsTheLightCount) {
  int status = testsupport::runUntilEnd([&] {
    startLexerOnText(parser.lexer, "source_lumineuse { centre 1 2 3 }\nenvironnement { }\n"
                     "source_lumineuse { centre 0 9 0 }",
                     "t.art");
    parseTopLevel(parser);
    finishScene(parser);
  });
  EXPECT_EQ(status, -1) << printed();
  EXPECT_THAT(printed(), HasSubstr("\nSources lumineuses : 2\n"));
}

// Runs the whole path from script files to scene, without a search list. Both stages run inside
// runUntilEnd, so a stop in either one comes back as the status.
class WholeScript : public SceneParsing {
 protected:
  int preprocessAndParse() {
    return testsupport::runUntilEnd([&] {
      preprocess(nullptr, "a.art", "preproc");
      parseScene(scene, nullptr, "a.art", "preproc");
    });
  }
};

// The line of an included file comes with that file's name, so that it does not read as a line
// of the scene.
TEST_F(WholeScript, ErrorOnTheFirstLineOfAnIncludedFileReportsLineZeroOfThatFile) {
  directory.write("a.art", "// scene\n#inclure b.inc\nenvironnement { }\n");
  directory.write("b.inc", "environnement { flou }\n");
  EXPECT_EQ(preprocessAndParse(), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("\nErreur ligne 0 du fichier B.INC :\nElément d'Environnement inconnu.\n"
                                   "...bloqué sur 'flou'"));
}

// A structure left open reports the end of the file it was in, on that file's last line,
// never the marker the preprocessor writes there.
TEST_F(WholeScript, AStructureLeftOpenReportsTheEndOfItsFile) {
  directory.write("a.art", "environnement { resolution 4 4 }\n#inclure b.inc\nsphere { rayon 1 }\n");
  directory.write("b.inc", "// decor\nsphere { centre 0 0 0\n  rayon 1\n");
  EXPECT_EQ(preprocessAndParse(), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("\nErreur ligne 2 du fichier B.INC :\n"));
  EXPECT_THAT(printed(), HasSubstr("\n...bloqué sur la fin du fichier B.INC"));
  EXPECT_THAT(printed(), Not(HasSubstr("bb_popfile")));

  // The same fault in the scene itself: the line is given without a file name, and just the
  // end-of-file text names A.ART.
  directory.write("a.art", "environnement { resolution 4 4 }\nsphere { rayon 1\n");
  EXPECT_EQ(preprocessAndParse(), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("\nErreur ligne 1 :\n"));
  EXPECT_THAT(printed(), HasSubstr("\n...bloqué sur la fin du fichier A.ART"));
}

TEST_F(WholeScript, NumberingResumesAfterTheInclusion) {
  directory.write("a.art", "/* two\nlines */\n#declarer M 1 +\n 2\n#inclure b.inc\n\nenvironnement { M }\n");
  directory.write("b.inc", "environnement {\n}\n");
  EXPECT_EQ(preprocessAndParse(), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("\nErreur ligne 6 :\nElément d'Environnement inconnu.\n...bloqué sur '1'"));
}

// One declared word expands to both numbers of the resolution, and the trailing comment
// disappears. The scene keeps the script's name, not that of the work file it was read from.
TEST_F(WholeScript, CompleteSceneIsParsedAndNamed) {
  directory.write("a.art", "#declarer TAILLE 640 480\nenvironnement {\n  resolution TAILLE // pixels\n}\n");
  EXPECT_EQ(preprocessAndParse(), -1) << printed();
  EXPECT_STREQ(scene.sceneName, "a.art");
  EXPECT_EQ(scene.environment.width, 640);
  EXPECT_EQ(scene.environment.lastLine, 480);
  EXPECT_THAT(printed(), HasSubstr("\nSources lumineuses : 0\n"));
}

// The marker written by hand closes a file that no inclusion opened, and the run stops with the
// message for a truncated work file.
TEST_F(WholeScript, StrayFileEndMarkerIsATruncatedText) {
  directory.write("a.art", "environnement { }\nbb_popfile\n");
  EXPECT_EQ(preprocessAndParse(), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("\nS T O P !\nFichier temporaire tronqué."));
}

// The preprocessor is not run here, so there is no work file to open.
TEST_F(WholeScript, MissingPreprocessedFileStops) {
  EXPECT_EQ(testsupport::runUntilEnd([&] { parseScene(scene, nullptr, "a.art", "preproc"); }), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("\nS T O P !\nImpossible d'ouvrir PREPROC"));
}

}  // namespace

}  // namespace renderer
