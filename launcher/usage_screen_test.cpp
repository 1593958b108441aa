/*
 * Runs the usage screen on the scripted platform and checks its two outputs. The first test reads
 * characters, attributes and the cursor from the text screen; the second reads the console
 * transcript, which holds the same rows as lines.
 */
#include "launcher/usage_screen.h"

#include <gtest/gtest.h>

#include "platform/textscreen.h"
#include "tests/support/testing.h"

namespace launcher {

namespace {

TEST(UsageScreen, TextsStandAtTheirRowsAndColumnsInTheirColours) {
  testsupport::useScriptedPlatform();
  // A stray character on a row the usage text does not reach: only the clearing by the mode change
  // can remove it, which the check of row 22 below proves.
  platform::putCell(5, 22, 'x', 0x07);
  showUsageScreen();
  EXPECT_EQ(platform::screenRowText(0), "·K·A·L·E·I·D· v.2.0");
  EXPECT_EQ(platform::cellAt(0, 0).character, 0xFA);  // the middle dot of code page 437
  EXPECT_EQ(platform::cellAt(0, 0).attribute, 0x8C);
  EXPECT_EQ(platform::cellAt(0, 1).attribute, 0x0E);
  EXPECT_EQ(platform::screenRowText(2),
            "KALEID {-i x y} {-a 0..3} {-f 1..9} {-c} {-v} {-g} {-r} {-e xx} {-j n} SCENE");
  EXPECT_EQ(platform::cellAt(0, 2).attribute, 0x0F);
  EXPECT_EQ(platform::screenRowText(3), " -i x y  : Résolution de l'image");
  EXPECT_EQ(platform::cellAt(0, 3).attribute, 0x07);  // column 0 stays blank
  EXPECT_EQ(platform::cellAt(1, 3).attribute, 0x02);
  // The text is placed at column 11, so eleven blanks come before it.
  EXPECT_EQ(platform::screenRowText(6), "           0 = nul · 1 = rapide · 2 = soigné · 3 = récursif");
  EXPECT_EQ(platform::screenRowText(7), " -f 1..9 : Format de l'image rendue");
  EXPECT_EQ(platform::screenRowText(8),
            "          1=.KLD · 2=.TGA · 4=.RAW · 5=.RAS · 6=.PCX · 7=.TIF · 8=.GIF · 9=.PNG");
  EXPECT_EQ(platform::screenRowText(13), " -e xx   : Nombre max. xx d'objets à englober dans une enveloppe");
  EXPECT_EQ(platform::screenRowText(14), " -j n    : Calcul sur n fils (par défaut un par processeur)");
  EXPECT_EQ(platform::screenRowText(15), "Exemples :");
  EXPECT_EQ(platform::screenRowText(18), " KALEID -i 800 600 -c cuisine");
  EXPECT_EQ(platform::cellAt(1, 18).attribute, 0x0F);
  // Text mode 3 cleared the screen first.
  EXPECT_EQ(platform::screenRowText(22), "");
  EXPECT_EQ(platform::cursorColumn(), 1);
  EXPECT_EQ(platform::cursorRow(), 19);
}

TEST(UsageScreen, APipeGetsTheRowsAsLines) {
  testsupport::useScriptedPlatform();
  showUsageScreen();
  const std::string transcript = platform::consoleTranscript();
  // The inner find gives the first newline and the outer one the second, so the substring is the
  // first two lines.
  EXPECT_EQ(transcript.substr(0, transcript.find('\n', transcript.find('\n') + 1) + 1),
            "·K·A·L·E·I·D· v.2.0\nLes commandes en ligne sont :\n");
  // Trailing blanks are gone after each line, while the blank in column 0 before KALEID is kept.
  EXPECT_NE(transcript.find("processeur)\nExemples :\n KALEID -c -a 1 -i 320 200 crypta\n"), std::string::npos);
  // The last line is 29 characters and a newline; nothing may follow it.
  EXPECT_EQ(transcript.substr(transcript.size() - 30), " KALEID -i 800 600 -c cuisine\n");
}

}  // namespace

}  // namespace launcher
