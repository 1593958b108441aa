/*
 * Checks the option box in both directions: the text shown for given option words, and the option
 * words left after a key. Each test starts from baseConfig, sets the words it needs and compares
 * complete results, so the padding at the ends of lines counts too. Texts are converted back from
 * code page 437, which lets the expected strings be written in plain UTF-8.
 */
#include "viewer/display/option_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "videocard/config_file.h"

namespace viewer {
using namespace videocard;

namespace {

ViewerConfig baseConfig() {
  // Clears the three option words and sets the locked reduction to 1, so the expected values do
  // not depend on the viewer's defaults.
  ViewerConfig config = viewerDefaultConfig();
  config.display = 0;
  config.list = 0;
  config.jpeg = 0;
  config.lockedReduction = 1;
  return config;
}

std::string shownText(const ViewerConfig& config, const OptionBoxState& state) {
  return platform::cp437ToUtf8(optionBoxText(config, state));
}

// The last three values matter only in the selection box, so one state serves for all the list
// tests.
const OptionBoxState kList{OptionBoxPlace::fileList, false, true, 1};

TEST(OptionBoxText, ListShowsEveryLineInCodePage437) {
  ViewerConfig config = baseConfig();
  const std::string cp437 = optionBoxText(config, kList);
  // Looks at the raw byte, because the comparison below sees the text only after conversion back
  // to UTF-8.
  EXPECT_NE(cp437.find("S\x82lection"), std::string::npos);  // é is 0x82
  EXPECT_EQ(platform::cp437ToUtf8(cp437),
            "M -> Affichage du menu Sélection désactivé"
            "\r\nP -> Panoramique désactivé"
            "\r\nR -> Rapport d'ajustement désactivé  "
            "\r\nD -> Dithering désactivé"
            "\r\nQ -> Quantisation des couleurs sur 1 passe "
            "\r\nJ -> Restitution JPEG moyenne qualité"
            "\r\nA -> Affichage JPEG tel quel          ");
  // Every option of the box except "pan always" and the reduction lock, so P shows plain "activé"
  // and R shows "automatique" rather than a locked value.
  config.display = kDisplaySelectionBox | kDisplayPanning | kDisplayDithering | kDisplayTwoPass |
                   kDisplayGrayscale;
  config.list = kListReduction;
  config.jpeg = kJpegHighQuality;
  EXPECT_EQ(shownText(config, kList),
            "M -> Affichage du menu Sélection activé   "
            "\r\nP -> Panoramique activé   "
            "\r\nR -> Rapport d'ajustement automatique  "
            "\r\nD -> Dithering activé   "
            "\r\nQ -> Quantisation des couleurs sur 2 passes"
            "\r\nJ -> Restitution JPEG haute qualité  "
            "\r\nA -> Affichage JPEG en niveaux de gris");
}

struct LineCase {
  const char* title;
  DisplayOptions display;
  ListOptions list;
  int lockedReduction;
  OptionBoxState state;
  const char* expected;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.title; }

class OptionBoxLines : public testing::TestWithParam<LineCase> {};

TEST_P(OptionBoxLines, ShowTheOptionWords) {
  const LineCase& c = GetParam();
  ViewerConfig config = baseConfig();
  config.display = c.display;
  config.list = c.list;
  config.lockedReduction = static_cast<std::int16_t>(c.lockedReduction);
  EXPECT_EQ(shownText(config, c.state), c.expected);
}

// The current reduction of 3 differs from the locked value of 1 in its row, so the text shows
// which of the two was used.
const OptionBoxState kBoxGif{OptionBoxPlace::selectionBox, false, true, 3};
const OptionBoxState kBoxGifNoPan{OptionBoxPlace::selectionBox, false, false, 1};

// In the second row panning is enabled but impossible for the picture, so it is shown as off. In
// the third, "toujours" wins even though panning is impossible, and 1/4 comes from the locked
// value, not from the state's current reduction of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionBoxLines,
    testing::Values(
        LineCase{"selection box: no M line, no JPEG lines, current reduction", kDisplayPanning,
                 kListReduction, 1, kBoxGif,
                 "\r\nP -> Panoramique activé   \r\nR -> Rapport d'ajustement 1/3         "},
        LineCase{"selection box: panning impossible", kDisplayPanning, 0, 1, kBoxGifNoPan,
                 "\r\nP -> Panoramique désactivé \r\nR -> Rapport d'ajustement désactivé  "},
        LineCase{"selection box: panning always, locked reduction",
                 kDisplayPanAlways | kDisplayReductionLocked, kListReduction, 4, kBoxGifNoPan,
                 "\r\nP -> Panoramique toujours \r\nR -> Rapport d'ajustement verrouillé 1/4"},
        LineCase{"selection box: JPEG lines for JPEG", 0, 0, 1,
                 {OptionBoxPlace::selectionBox, true, true, 1},
                 "\r\nP -> Panoramique désactivé \r\nR -> Rapport d'ajustement désactivé  "
                 "\r\nD -> Dithering désactivé"
                 "\r\nQ -> Quantisation des couleurs sur 1 passe "
                 "\r\nJ -> Restitution JPEG moyenne qualité"
                 "\r\nA -> Affichage JPEG tel quel          "}));

// One key press with the option words before and after it. In a row where changed is false the
// words after equal those before.
struct KeyCase {
  const char* title;
  OptionBoxPlace place;
  bool jpeg;
  int currentReduction;
  DisplayOptions displayBefore;
  ListOptions listBefore;
  int lockedBefore;
  int key;
  bool changed;
  DisplayOptions displayAfter;
  ListOptions listAfter;
  int lockedAfter;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.title; }

class OptionBoxKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(OptionBoxKeys, ChangeTheOptionWords) {
  const KeyCase& c = GetParam();
  ViewerConfig config = baseConfig();
  config.display = c.displayBefore;
  config.list = c.listBefore;
  config.lockedReduction = static_cast<std::int16_t>(c.lockedBefore);
  // Panning is fixed as possible because the keys do not read that field; only the text does.
  const OptionBoxState state{c.place, c.jpeg, true, c.currentReduction};
  EXPECT_EQ(applyOptionBoxKey(config, state, c.key), c.changed);
  // All three values are compared for every key, so a key that also disturbs another word fails
  // its row.
  EXPECT_EQ(config.display, c.displayAfter);
  EXPECT_EQ(config.list, c.listAfter);
  EXPECT_EQ(config.lockedReduction, c.lockedAfter);
}

constexpr OptionBoxPlace kF3 = OptionBoxPlace::fileList;
constexpr OptionBoxPlace kBox = OptionBoxPlace::selectionBox;
constexpr DisplayOptions kPanOn = kDisplayPanning;
// Both bits, as cyclePanning leaves them after the second press of P.
constexpr DisplayOptions kPanAlways = kDisplayPanning | kDisplayPanAlways;
constexpr DisplayOptions kLock = kDisplayReductionLocked;
constexpr ListOptions kRed = kListReduction;

// The R rows follow stepReduction. In the list, 1 becomes 2 and is locked; a locked 7 goes back to
// 1 with the lock and the reduction both off. In the box the count starts from the current
// reduction, so 3 gives 4 although the locked value was 1, and 7 gives 1 with the lock set,
// whatever the old locked value of 5. Enabling the reduction leaves the locked 3 as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionBoxKeys,
    testing::Values(
        KeyCase{"a toggles grey in the list", kF3, false, 1, 0, 0, 1, 'a', true,
                kDisplayGrayscale, 0, 1},
        KeyCase{"A is ignored in the box for a GIF", kBox, false, 1, 0, 0, 1, 'A', false, 0, 0, 1},
        KeyCase{"A toggles grey in the box for a JPEG", kBox, true, 1, kDisplayGrayscale, 0, 1,
                'A', true, 0, 0, 1},
        KeyCase{"d toggles dithering", kF3, false, 1, 0, 0, 1, 'd', true, kDisplayDithering, 0,
                1},
        KeyCase{"Q toggles two passes", kBox, false, 1, kDisplayTwoPass, 0, 1, 'Q', true, 0, 0,
                1},
        KeyCase{"m toggles the selection box", kF3, false, 1, 0, 0, 1, 'm', true,
                kDisplaySelectionBox, 0, 1},
        KeyCase{"P: off to on", kF3, false, 1, 0, 0, 1, 'P', true, kPanOn, 0, 1},
        KeyCase{"P: on to always", kF3, false, 1, kPanOn, 0, 1, 'p', true, kPanAlways, 0, 1},
        KeyCase{"P: always to off", kF3, false, 1, kPanAlways, 0, 1, 'P', true, 0, 0, 1},
        KeyCase{"R enables the reduction", kF3, false, 1, 0, 0, 3, 'r', true, 0, kRed, 3},
        KeyCase{"R in the list raises and locks", kF3, false, 1, 0, kRed, 1, 'R', true, kLock,
                kRed, 2},
        KeyCase{"R in the list past 7 unlocks and disables", kF3, false, 1, kLock, kRed, 7, 'R',
                true, 0, 0, 1},
        KeyCase{"R in the box raises the current reduction", kBox, false, 3, 0, kRed, 1, 'R',
                true, 0, kRed, 4},
        KeyCase{"R in the box past 7 locks at 1", kBox, false, 7, 0, kRed, 5, 'R', true, kLock,
                kRed, 1},
        KeyCase{"other keys change nothing", kF3, false, 1, kPanOn, kRed, 2, 'x', false, kPanOn,
                kRed, 2},
        KeyCase{"extended keys change nothing", kF3, false, 1, 0, 0, 1, 0x4800, false, 0, 0,
                1}));

// A test of its own because KeyCase has no field for the jpeg word. The second press, in the other
// case, must bring back the starting value.
TEST(OptionBoxKeys, JTogglesTheJpegQuality) {
  ViewerConfig config = baseConfig();
  EXPECT_TRUE(applyOptionBoxKey(config, kList, 'j'));
  EXPECT_EQ(config.jpeg, kJpegHighQuality);
  EXPECT_TRUE(applyOptionBoxKey(config, kList, 'J'));
  EXPECT_EQ(config.jpeg, 0);
}

}  // namespace

}  // namespace viewer
