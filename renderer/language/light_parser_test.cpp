/*
 * Feeds short scripts to the parser through the shared fixture and compares the records left in
 * the scene with values worked out by hand. Most tests go through parseLight, which wraps the
 * given elements in one source_lumineuse and hands back the light at the head of the list; those
 * about several lights, blocks or errors write whole scripts. The scene belongs to the fixture and
 * keeps what a parse added, so loops over cases call startOver before each script.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "renderer/language/parser_testing.h"

namespace renderer {

namespace {

class LightParserTest : public ParserTest {
 protected:
  // The one light of a script that must parse.
  const LightSource& parseLight(const std::string& elements) {
    // A result of -1 means that the script was read to its end without an error; otherwise the
    // printed message is added to the failure.
    EXPECT_EQ(parse("source_lumineuse { " + elements + " }"), -1) << printed();
    EXPECT_EQ(scene.lightCount, 1);
    return *scene.lights;
  }
};

// The parser itself sets only the position before reading elements, so these values are the ones
// the record starts with.
TEST_F(LightParserTest, DefaultsOfAnEmptyLight) {
  const LightSource& light = parseLight("");
  EXPECT_EQ(light.kind, kLightPoint);
  EXPECT_EQ(light.quantity, 8);
  EXPECT_EQ(light.power, 0);
  EXPECT_EQ(light.flags, 0);
  EXPECT_EQ(light.next, nullptr);
}

struct AimCase {
  const char* elements;
  Vec3 towardsLight;
};

// The direction is fixed when the aimed point is read, from the position known then.
TEST_F(LightParserTest, DirectionFromAimedPointUsesThePositionKnownThen) {
  // From (3, 0, 0) to the light at (0, 0, 10) is (-3, 0, 10), whose squared length is 9 + 100.
  const double norm = std::sqrt(9.0 + 100.0);
  // In the second case the light still stands at the origin when the aimed point is read, giving
  // (-3, 0, 0) and then (-1, 0, 0); the later position changes nothing. In the last, the aimed
  // point replaces the direction written before it.
  const AimCase cases[] = {
      {"position 0 0 10 pointe_vers 3 0 0", {-3 / norm, 0, 10 / norm}},
      {"pointe_vers 3 0 0 position 0 0 10", {-1, 0, 0}},
      {"visee_laser 0 4 0 position_laser 0 0 0", {0, -1, 0}},
      {"centre 1 1 1 direction 0 0 -2", {0, 0, 1}},
      {"direction 2 0 0 pointe_vers 0 0 -1", {0, 0, 1}},
  };
  for (const AimCase& aim : cases) {
    SCOPED_TRACE(aim.elements);
    // parseLight expects exactly one light, so the one from the previous case has to go.
    startOver();
    expectVec(parseLight(aim.elements).towardsLight, aim.towardsLight);
  }
}

TEST_F(LightParserTest, PositionIsKeptWhereTheScriptPutsIt) {
  expectVec(parseLight("position 1 -2 3.5").position, {1, -2, 3.5});
}

TEST_F(LightParserTest, ConeAnglesStoreTheCosineOfHalfTheAngle) {
  // Half of 60 degrees is 30, with cosine sqrt(3) / 2; half of 90 is 45, with cosine sqrt(0.5).
  const LightSource& light = parseLight("cone_angle_min 60 cone_angle_max 90");
  EXPECT_NEAR(light.cosMinHalfAngle, std::sqrt(3.0) / 2, kTolerance);
  EXPECT_NEAR(light.cosMaxHalfAngle, std::sqrt(0.5), kTolerance);
}

TEST_F(LightParserTest, KindsByTheirKeywords) {
  // ampoule and concentrique must reach the parser as the same token, as its switch has a single
  // case for both.
  const std::pair<const char*, int> cases[] = {
      {"point", kLightPoint}, {"ampoule", kLightBulb}, {"concentrique", kLightBulb},
      {"projecteur", kLightSpot}, {"laser", kLightLaser},
  };
  for (const auto& [word, kind] : cases) {
    SCOPED_TRACE(word);
    startOver();
    EXPECT_EQ(parseLight(std::string("type ") + word).kind, kind);
  }
}

TEST_F(LightParserTest, ColourRadiusPowerQuantityAndFlags) {
  // intensite and douceur are second spellings of couleur and quantite. The value -3.7 tells
  // truncation, which gives -3, from rounding down, which would give -4.
  const LightSource& light =
      parseLight("intensite 0.5 0.25 2 rayon 0.3 puissance 12.9 douceur -3.7 sans_ombre sans_reflexion");
  EXPECT_DOUBLE_EQ(light.colour.red, 0.5);
  EXPECT_DOUBLE_EQ(light.colour.green, 0.25);
  EXPECT_DOUBLE_EQ(light.colour.blue, 2);
  EXPECT_DOUBLE_EQ(light.radius, 0.3);
  EXPECT_EQ(light.power, 12);      // truncated toward zero
  EXPECT_EQ(light.quantity, -3);
  EXPECT_EQ(light.flags, kLightNoShadow | kLightNoReflection);
}

TEST_F(LightParserTest, IntegerFieldsHoldAbsurdValuesWithinTheirRange) {
  // Values beyond 16 bits stop at the nearest limit instead of wrapping round.
  const LightSource& light = parseLight("puissance 1e9 quantite -1e300");
  EXPECT_EQ(light.power, INT16_MAX);
  EXPECT_EQ(light.quantity, INT16_MIN);
}

TEST_F(LightParserTest, ElementGivenTwiceKeepsTheLastValue) {
  const LightSource& light = parseLight("couleur 1 1 1 type laser couleur 0.1 0.2 0.3 type projecteur");
  EXPECT_DOUBLE_EQ(light.colour.green, 0.2);
  EXPECT_EQ(light.kind, kLightSpot);
}

TEST_F(LightParserTest, LightsAreChainedNewestFirstAndCounted) {
  // Each light is linked before the previous head, so walking the list meets the radii in reverse
  // script order.
  ASSERT_EQ(parse("source_lumineuse { rayon 1 } source_lumineuse { rayon 2 } source_lumineuse { rayon 3 }"), -1);
  EXPECT_EQ(scene.lightCount, 3);
  std::vector<double> radii;
  for (const LightSource* light = scene.lights; light; light = light->next) radii.push_back(light->radius);
  EXPECT_EQ(radii, (std::vector<double>{3, 2, 1}));
}

TEST_F(LightParserTest, BlockPlacesPositionAimedPointAndDirection) {
  // A quarter turn about z, then a move along x: (1, 0, 0) goes to (1, 1, 0).
  ASSERT_EQ(parse("bloc { pivoter 0 0 90 deplacer 1 0 0 }\n"
                  "source_lumineuse { position 1 0 0 pointe_vers 2 0 0 }\n"
                  "source_lumineuse { direction 2 0 0 }\n"
                  "fin_bloc\n"
                  "source_lumineuse { position 1 0 0 direction 2 0 0 }"),
            -1);
  // The head is the light written last, after fin_bloc; the first one written is at the end of the
  // chain.
  const LightSource& outside = *scene.lights;
  const LightSource& turnedDirection = *outside.next;
  const LightSource& placed = *turnedDirection.next;
  expectVec(placed.position, {1, 1, 0});
  // The aimed point (2, 0, 0) turns to (0, 2, 0) and moves to (1, 2, 0); from there to the light
  // at (1, 1, 0) is (0, -1, 0).
  expectVec(placed.towardsLight, {0, -1, 0});
  // A direction is turned but not moved: (2, 0, 0) becomes (0, 2, 0), then is negated and
  // normalised.
  expectVec(turnedDirection.towardsLight, {0, -1, 0});
  expectVec(outside.position, {1, 0, 0});
  expectVec(outside.towardsLight, {-1, 0, 0});
}

TEST_F(LightParserTest, LightWithoutPositionInsideBlockStandsAtTheBlockOrigin) {
  // The aimed point moves with the block to (0, 0, 6), one unit above the light at (0, 0, 5).
  ASSERT_EQ(parse("bloc { deplacer 0 0 5 } source_lumineuse { pointe_vers 0 0 1 }"), -1);
  expectVec(scene.lights->position, {0, 0, 5});
  expectVec(scene.lights->towardsLight, {0, 0, -1});
}

TEST_F(LightParserTest, ErrorsStopWithLineMessageAndToken) {
  // Lines are counted from zero, and the token is the one at which reading stopped. A structure
  // left unclosed ends in the unknown element message with an empty token.
  const ScriptErrorCase cases[] = {
      {"source_lumineuse\n position 0 0 0 }", 1, "Accolade ouvrante oubliée.", "position"},
      {"source_lumineuse {\n\n type soleil }", 2, "Type de Source lumineuse inconnu.", "soleil"},
      {"source_lumineuse {\n type 3 }", 1, "Type de Source lumineuse inconnu.", "3"},
      {"source_lumineuse { position 0 0 0\n normale 0 0 1 }", 1,
       "Elément dans structure Source lumineuse inconnu.", "normale"},
      {"source_lumineuse { couleur 1 1 1", 0, "Elément dans structure Source lumineuse inconnu.", ""},
  };
  // A light joins the list only after its closing brace, so a failed one is never counted.
  expectEachStop(cases, [&] { EXPECT_EQ(scene.lightCount, 0); });
}

}  // namespace

}  // namespace renderer
