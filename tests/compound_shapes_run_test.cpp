// A whole run over a script holding every compound shape: each shape shows in the picture
// where the camera sees it, the space between them stays background, and the report counts
// one statement of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/runtime/pool.h"
#include "renderer/driver/run_sequence.h"
#include "renderer/runtime/run_state.h"
#include "renderer/engine/render_testing.h"
#include "tests/support/testing.h"
#include "renderer/driver/whole_run_testing.h"

using namespace renderer;

namespace {

// Five shapes in a row along x, each within half a unit of its place, seen from ten units
// away with a field of 60 degrees: x = -4, -2, 0, 2, 4 fall near columns 12, 26, 40, 54, 68
// of 80. They glow in orange over a dark blue background.
constexpr char kScene[] =
    "environnement {\n"
    "  position_camera 0 -10 0 pointe_vers 0 0 0 orientation_z 0 0 1\n"
    "  champ_visuel 60 resolution 80 40 fond 0 0 0.5\n"
    "}\n"
    "matiere { ambiante 1 0.5 0 }\n"
    "helice { centre -4 0 -0.6 composantes 0.4 0.3 0.1 0.1 1.2 2 8 }\n"
    "bloc { pivoter 90 0 0 deplacer -2 0 0 }\n"
    "tresse { composantes 40 0.08 1 2 0.3 0.12 }\n"
    "fin_bloc\n"
    "bloc { pivoter 90 0 0 }\n"
    "pseudotore { rayon 0.35 rayon_tube 0.15 segments 8 methode 2 }\n"
    "fin_bloc\n"
    "bloc { ajuster 0.45 deplacer 2 0 0 }\n"
    "lissajous { composantes 4 60 0.12 1 0.3 0.2 1 1 1 }\n"
    "fin_bloc\n"
    "boite { centre 4.5 -0.5 -0.5 largeur 1 profondeur 1 hauteur 1 }\n";

class CompoundShapesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    directory.write("formes.art", kScene);
  }

  int run(std::vector<std::string> arguments) { return testsupport::runWholeRenderer(std::move(arguments)); }

  testsupport::TemporaryDirectory directory;
};

bool isBackground(const std::vector<std::uint8_t>& pixel) {
  return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 127;
}

// How many pixels of the columns first..last are not background.
int shapePixels(const renderfixture::PictureLines& picture, int first, int last) {
  int count = 0;
  for (int line = 0; line < picture.wholeLines; ++line)
    for (int x = first; x <= last; ++x) count += isBackground(renderfixture::pixelAt(picture, x, line)) ? 0 : 1;
  return count;
}

TEST_F(CompoundShapesRun, EveryShapeShowsWhereItStands) {
  ASSERT_EQ(run({"-v", "formes"}), kExitCompleted);
  const renderfixture::PictureLines picture = renderfixture::readPicture("formes.kld");
  ASSERT_EQ(picture.wholeLines, 40);
  ASSERT_TRUE(isBackground(renderfixture::pixelAt(picture, 0, 0)));

  struct Place {
    const char* shape;
    int centreColumn;
  };
  const Place places[] = {{"helix", 12}, {"braid", 26}, {"pseudotorus", 40}, {"lissajous", 54}, {"box", 68}};
  for (const Place& place : places) {
    SCOPED_TRACE(place.shape);
    EXPECT_GE(shapePixels(picture, place.centreColumn - 2, place.centreColumn + 2), 10);
  }
  // Halfway between two shapes nothing stands.
  for (int gap : {19, 33, 47, 61}) {
    SCOPED_TRACE(gap);
    EXPECT_EQ(shapePixels(picture, gap, gap), 0);
  }

  const std::string report = platform::cp437ToUtf8(directory.read("formes.rap"));
  for (const char* line : {"\n\t1 boîte\n", "\n\t1 hélice\n", "\n\t1 courbe de Lissajous\n", "\n\t1 pseudotore\n",
                           "\n\t1 tresse\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << report;
  }
}

}  // namespace
