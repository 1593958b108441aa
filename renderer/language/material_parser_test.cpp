/*
 * Feeds short scene scripts to the parser and checks the Material records they leave, from colours
 * and flags down to nested textures, surfaces and image mappings. Where only the elements matter,
 * a case passes the text between the braces to parseMaterialOf, which parses it and hands back
 * parser.placing.currentMaterial. Cases about blocks, nesting or errors write whole scripts and
 * call parse themselves; it gives -1 for a script read to its end and an exit status for one that
 * was stopped. Calls of parse without startOver between them go on with the same parser state, so
 * a later script shows whether an earlier block was closed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "renderer/language/parser_testing.h"

namespace renderer {

namespace {

// Compares channel by channel within kTolerance. A failure is reported at these lines and not at
// the caller's, which is why the loops below set a SCOPED_TRACE first.
void expectColour(Color actual, Color expected) {
  EXPECT_NEAR(actual.red, expected.red, kTolerance);
  EXPECT_NEAR(actual.green, expected.green, kTolerance);
  EXPECT_NEAR(actual.blue, expected.blue, kTolerance);
}

class MaterialParserTest : public ParserTest {
 protected:
  // The material of a script that must parse: the current one at its end.
  const Material& parseMaterialOf(const std::string& elements) {
    startOver();
    // EXPECT and not ASSERT, because ASSERT macros return without a value and this method has to
    // return a reference. The line below therefore runs even after a failed parse.
    EXPECT_EQ(parse("matiere { " + elements + " }"), -1) << printed();
    return *parser.placing.currentMaterial;
  }
};

TEST_F(MaterialParserTest, DefaultsOfAnEmptyMaterial) {
  const Material& material = parseMaterialOf("");
  expectColour(material.diffuse, {0, 0, 0});
  expectColour(material.reflection, {0, 0, 0});
  EXPECT_DOUBLE_EQ(material.refractionIndex, 1.0);
  EXPECT_DOUBLE_EQ(material.specular, 0);
  // The whole word is compared, so a new material is opaque and carries no other bit. Null
  // pointers mean that no texture, surface or pattern was given.
  EXPECT_EQ(material.flags, kMaterialOpaque);
  EXPECT_EQ(material.texture, nullptr);
  EXPECT_EQ(material.surface, nullptr);
  EXPECT_EQ(material.diffusePattern, nullptr);
}

TEST_F(MaterialParserTest, ColoursAndCoefficients) {
  const Material& material = parseMaterialOf(
      "diffuse 0.1 0.2 0.3 atmosphere 0.4 0.5 0.6 refraction 0.7 0.8 0.9 indice_refraction 1.33 "
      "imperfection 0.05 force_crenelage");
  expectColour(material.diffuse, {0.1, 0.2, 0.3});
  // One diffuse element fills both fields with the same three numbers.
  expectColour(material.diffuseCopy, {0.1, 0.2, 0.3});
  expectColour(material.ambient, {0.4, 0.5, 0.6});
  expectColour(material.refraction, {0.7, 0.8, 0.9});
  EXPECT_DOUBLE_EQ(material.refractionIndex, 1.33);
  EXPECT_DOUBLE_EQ(material.imperfection, 0.05);
  EXPECT_EQ(material.flags, kMaterialForceAntialias);  // refraction cleared the opaque bit
}

// The keyword itself clears the opaque bit, whatever colour follows it: black refraction gives 0
// after masking, while black diffuse leaves the bit as it was.
TEST_F(MaterialParserTest, RefractionAloneMakesTheMaterialTransparentEvenWhenBlack) {
  EXPECT_EQ(parseMaterialOf("refraction 0 0 0").flags & kMaterialOpaque, 0u);
  EXPECT_EQ(parseMaterialOf("diffuse 0 0 0").flags & kMaterialOpaque, kMaterialOpaque);
}

// The order of the words in elements is part of each case, since speculaire and reflexion act on
// each other according to which comes first.
struct SpecularCase {
  const char* elements;
  double coefficient;
  Color specularColour;
};

// A later reflexion replaces the specular colour only if the coefficient and all three components
// are non-zero. With coefficient 20, 0.4 0.3 0.2 becomes 0.9 0.6 0.1, but 0.4 0 0.2 stays because
// its green is 0, and with coefficient 0 the full colour stays too. When speculaire 0.5 comes
// first without a colour, it takes the black reflection of that moment, and black is not replaced
// afterwards. In the last case the colour taken over, 0.5 0.5 0.5, has no zero and so gives way to
// 0.2 0.1 0.3.
TEST_F(MaterialParserTest, SpecularColourAndTheReflectionRule) {
  const SpecularCase cases[] = {
      // No colour given: the reflection colour known at that moment.
      {"reflexion 0.8 0.8 0.8 speculaire 0.5", 0.5, {0.8, 0.8, 0.8}},
      {"speculaire 0.5 reflexion 0.8 0.8 0.8", 0.5, {0, 0, 0}},
      {"speculaire 20 0.4 0.3 0.2", 20, {0.4, 0.3, 0.2}},
      // A later reflection colour replaces a specular colour whose components are all set.
      {"speculaire 20 0.4 0.3 0.2 reflexion 0.9 0.6 0.1", 20, {0.9, 0.6, 0.1}},
      {"speculaire 20 0.4 0 0.2 reflexion 0.9 0.6 0.1", 20, {0.4, 0, 0.2}},
      {"speculaire 0 0.4 0.3 0.2 reflexion 0.9 0.6 0.1", 0, {0.4, 0.3, 0.2}},
      {"reflexion 0.5 0.5 0.5 speculaire 3 reflexion 0.2 0.1 0.3", 3, {0.2, 0.1, 0.3}},
  };
  for (const SpecularCase& specular : cases) {
    SCOPED_TRACE(specular.elements);
    const Material& material = parseMaterialOf(specular.elements);
    EXPECT_DOUBLE_EQ(material.specular, specular.coefficient);
    expectColour(material.specularColour, specular.specularColour);
  }
}

// The pointer to member names the field that the keyword has to fill, so that one loop can check
// four different fields of Material.
struct PatternCase {
  const char* element;
  std::uint32_t flag;
  ImageMapping* Material::*pattern;
};

// The token after the colour keyword decides what is read: a number starts a plain colour, a brace
// starts a mapping.
TEST_F(MaterialParserTest, BraceAfterColourElementReadsAnImageMapping) {
  const PatternCase cases[] = {
      {"diffuse", kMaterialDiffusePattern, &Material::diffusePattern},
      {"reflexion", kMaterialReflectionPattern, &Material::reflectionPattern},
      {"refraction", kMaterialRefractionPattern, &Material::refractionPattern},
      {"ambiante", kMaterialAmbientPattern, &Material::ambientPattern},
  };
  for (const PatternCase& pattern : cases) {
    SCOPED_TRACE(pattern.element);
    const Material& material = parseMaterialOf(std::string(pattern.element) + " { centre 1 2 3 }");
    ASSERT_NE(material.*pattern.pattern, nullptr);
    expectVec((material.*pattern.pattern)->position, {1, 2, 3});
    // Masked with the expected flag, so the case says nothing about the other bits, such as the
    // opaque one.
    EXPECT_EQ(material.flags & pattern.flag, pattern.flag);
    // The mapping stands in place of the three numbers, so the diffuse colour keeps its black
    // default even for the diffuse keyword.
    expectColour(material.diffuse, {0, 0, 0});
  }
}

// Traced: the normal 0 0 2 is brought to length 1 as (0, 0, 1), and the frame 1 0 1 to (half, 0,
// half). Their product gives (0, -half, 0), and the normal times that gives (half, 0, 0), which is
// the part of the frame lying at right angles to the normal. Both axes thus keep length half;
// normalising them again would change the result.
TEST_F(MaterialParserTest, ImageMappingAxesAreMadePerpendicular) {
  const Material& material = parseMaterialOf("diffuse { normale 0 0 2 cadre 1 0 1 ajuster 2 ajuster 3 }");
  const ImageMapping& mapping = *material.diffusePattern;
  const double half = std::sqrt(0.5);
  expectVec(mapping.normal, {0, 0, 1});
  // frame x normal, then normal x (frame x normal): neither normalised again.
  expectVec(mapping.secondAxis, {0, -half, 0});
  expectVec(mapping.frameAxis, {half, 0, 0});
  // Repeated ajuster values multiply: 1 * 2 * 3 = 6. The last one does not simply win.
  EXPECT_DOUBLE_EQ(mapping.scale, 6);
}

// With no elements the axes still go through the same products: frame (1, 0, 0) times normal (0,
// 0, 1) gives the second axis (0, -1, 0), hence its negative sign.
TEST_F(MaterialParserTest, ImageMappingDefaultsGiveTheUnitFrame) {
  const ImageMapping& mapping = *parseMaterialOf("diffuse { }").diffusePattern;
  expectVec(mapping.normal, {0, 0, 1});
  expectVec(mapping.frameAxis, {1, 0, 0});
  expectVec(mapping.secondAxis, {0, -1, 0});
  EXPECT_DOUBLE_EQ(mapping.scale, 1);
  // A null red channel marks a mapping for which no picture was named.
  EXPECT_EQ(mapping.picture.red, nullptr);
}

// An uncompressed 24-bit Targa of the given size, every pixel the same blue, green, red.
std::string targaPicture(int width, int height, unsigned char blue, unsigned char green, unsigned char red) {
  // The header is 18 bytes, zero except for the fields set below. Width and height each get only
  // their low byte, so sizes must stay below 256 for the picture to match its arguments.
  std::string bytes(18, '\0');
  bytes[2] = 2;
  bytes[12] = static_cast<char>(width);
  bytes[14] = static_cast<char>(height);
  bytes[16] = 24;
  for (int pixel = 0; pixel < width * height; ++pixel) {
    // The file stores each pixel as blue, green, red, the same order as the parameters.
    bytes += static_cast<char>(blue);
    bytes += static_cast<char>(green);
    bytes += static_cast<char>(red);
  }
  return bytes;
}

// Covers a bare file name in the mapping and a quoted one in the engraving; both files must exist
// before the script is parsed.
TEST_F(MaterialParserTest, PicturesNamedInPatternsAreLoadedAtOnce) {
  directory.write("carreau.tga", targaPicture(3, 2, 10, 20, 30));
  directory.write("relief.tga", targaPicture(2, 4, 200, 200, 200));
  const Material& material = parseMaterialOf(
      "diffuse { plaquer_image carreau.tga } bosses { graver_image { gravure \"relief.tga\" } }");
  const ChannelPicture& mapped = material.diffusePattern->picture;
  EXPECT_EQ(mapped.width, 3);
  EXPECT_EQ(mapped.height, 2);
  ASSERT_NE(mapped.red, nullptr);
  // Indexed by row and then column, so [1][2] is the last pixel of a picture 3 wide and 2 high.
  // The value 30 was the third byte written, which shows that blue and red are not exchanged.
  EXPECT_EQ(mapped.red[1][2], 30);
  const ChannelPicture& engraved = material.surface->engraving->picture;
  EXPECT_EQ(engraved.width, 2);
  EXPECT_EQ(engraved.height, 4);
}

// The stop comes before the closing brace, and a material becomes current only there, so the
// pointer of the new fixture is still null.
TEST_F(MaterialParserTest, MissingPictureStopsTheRun) {
  EXPECT_EQ(parse("matiere { diffuse { plaquer_image absent.tga } }"), kExitFatalStop);
  EXPECT_EQ(parser.placing.currentMaterial, nullptr);
}

// The block elements apply in the order written, first the move and then the scale: (1, 0, 0) goes
// to (2, 2, 3) and then to (4, 4, 6).
TEST_F(MaterialParserTest, MaterialInsideBlockKeepsTheInverseBlockMatrix) {
  // The block maps (0, 0, 0) to (2, 4, 6) and (1, 0, 0) to (4, 4, 6); the inverse takes them back.
  ASSERT_EQ(parse("bloc { deplacer 1 2 3 ajuster 2 } matiere { } fin_bloc"), -1);
  const Material& inside = *parser.placing.currentMaterial;
  EXPECT_EQ(inside.flags, kMaterialOpaque | kMaterialInBlock);
  Vec3 back;
  transformPoint(inside.inverseBlock, {2, 4, 6}, back);
  expectVec(back, {0, 0, 0});
  transformPoint(inside.inverseBlock, {4, 4, 6}, back);
  expectVec(back, {1, 0, 0});

  // Parsed in the state left by the script above: fin_bloc has closed the block, so this material
  // gets no block bit.
  ASSERT_EQ(parse("matiere { }"), -1);
  EXPECT_EQ(parser.placing.currentMaterial->flags, kMaterialOpaque);
  // An open block counts even when it is empty and moves nothing. Refraction clears the opaque
  // bit, which leaves the block bit alone.
  ASSERT_EQ(parse("bloc { } matiere { refraction 1 1 1 }"), -1);
  EXPECT_EQ(parser.placing.currentMaterial->flags, kMaterialInBlock);
}

TEST_F(MaterialParserTest, MaterialBecomesCurrentAndNestedOnesGiveWayToTheirEnclosingOne) {
  ASSERT_EQ(parse("matiere { diffuse 1 0 0 }"), -1);
  const Material* first = parser.placing.currentMaterial;
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->diffuse.red, 1);
  // The inner materials end before the outer one and each becomes current for a while; the outer
  // one ends last and so has the final word. The first inner material goes to firstMaterial, the
  // second to secondMaterial.
  ASSERT_EQ(parse("matiere { texture { echantillon damier matiere { diffuse 0 1 0 } matiere { diffuse 0 0 1 } } "
                  "diffuse 0.5 0.5 0.5 }"),
            -1);
  const Material& outer = *parser.placing.currentMaterial;
  EXPECT_NE(&outer, first);
  EXPECT_DOUBLE_EQ(outer.diffuse.red, 0.5);
  ASSERT_NE(outer.texture, nullptr);
  EXPECT_DOUBLE_EQ(outer.texture->firstMaterial->diffuse.green, 1);
  EXPECT_DOUBLE_EQ(outer.texture->secondMaterial->diffuse.blue, 1);
}

TEST_F(MaterialParserTest, TextureDefaultsAndValues) {
  const Texture& defaults = *parseMaterialOf("texture { echantillon fractal }").texture;
  // A radius of -1 means that none was given; TextureRadii below depends on the same value.
  EXPECT_DOUBLE_EQ(defaults.firstRadius, -1);
  EXPECT_DOUBLE_EQ(defaults.secondRadius, -1);
  EXPECT_DOUBLE_EQ(defaults.lambda, 2);
  EXPECT_DOUBLE_EQ(defaults.omega, 0.5);
  EXPECT_EQ(defaults.octaves, 1);
  expectVec(defaults.scale, {1, 1, 1});
  EXPECT_EQ(defaults.firstMaterial, nullptr);

  const Texture& texture = *parseMaterialOf(
      "texture { echantillon roche deplacer 1 2 3 ajuster 4 5 6 transition 0.3 imperfection 0.2 "
      "cycle -2.7 octaves 3.9 lambda 2.5 omega 0.25 }").texture;
  EXPECT_EQ(texture.sample, TextureKind::kRoche);
  expectVec(texture.offset, {1, 2, 3});
  expectVec(texture.scale, {4, 5, 6});
  EXPECT_DOUBLE_EQ(texture.transition, 0.3);
  EXPECT_DOUBLE_EQ(texture.imperfection, 0.2);
  // Whole-number fields cut the fraction off toward zero: -2.7 becomes -2 and not -3, and 3.9
  // becomes 3.
  EXPECT_EQ(texture.cycle, -2);
  EXPECT_EQ(texture.octaves, 3);
  EXPECT_DOUBLE_EQ(texture.lambda, 2.5);
  EXPECT_DOUBLE_EQ(texture.omega, 0.25);
}

// concentrique and ampoule are two words for the same kind, so seven kinds answer to eight words.
TEST_F(MaterialParserTest, SampleKeywords) {
  const std::pair<const char*, TextureKind> cases[] = {
      {"damier", TextureKind::kDamier},   {"concentrique", TextureKind::kConcentrique},
      {"ampoule", TextureKind::kConcentrique}, {"fractal", TextureKind::kFractal},
      {"roche", TextureKind::kRoche},     {"tache", TextureKind::kTache},
      {"mineral", TextureKind::kMineral}, {"hybride", TextureKind::kHybride},
  };
  for (const auto& [word, kind] : cases) {
    SCOPED_TRACE(word);
    EXPECT_EQ(parseMaterialOf(std::string("texture { echantillon ") + word + " }").texture->sample, kind);
  }
}

struct RadiusCase {
  const char* elements;
  double first;
  double second;
};

// For a concentric sample a single radius also serves as the second, even if rayon stands before
// the sample word, so the result must not depend on their order. A second rayon takes its own
// place, giving 0.35 and 0.2. Other samples such as damier leave the second at -1.
TEST_F(MaterialParserTest, TextureRadii) {
  const RadiusCase cases[] = {
      {"echantillon concentrique rayon 2", 2, 2},
      {"rayon 2 echantillon ampoule", 2, 2},
      {"echantillon concentrique rayon 0.35 rayon 0.2", 0.35, 0.2},
      {"echantillon damier rayon 2", 2, -1},
      {"echantillon concentrique", -1, -1},
  };
  for (const RadiusCase& radius : cases) {
    SCOPED_TRACE(radius.elements);
    const Texture& texture = *parseMaterialOf(std::string("texture { ") + radius.elements + " }").texture;
    EXPECT_DOUBLE_EQ(texture.firstRadius, radius.first);
    EXPECT_DOUBLE_EQ(texture.secondRadius, radius.second);
  }
}

TEST_F(MaterialParserTest, TurbulenceAndWavesOfATexture) {
  const Texture& texture = *parseMaterialOf(
      "texture { echantillon tache turbulence { deplacer 1 0 0 ajuster 2 2 2 cycle 3.5 amplitude 0.3 } "
      "vague { centre 1 0 0 } vague { position 2 0 0 crete_a_crete 0.25 amplitude 0.3 attenuation 2 phase 0.5 } }")
                                .texture;
  const Turbulence& turbulence = *texture.turbulence;
  expectVec(turbulence.offset, {1, 0, 0});
  expectVec(turbulence.scale, {2, 2, 2});
  EXPECT_EQ(turbulence.cycle, 3);
  EXPECT_DOUBLE_EQ(turbulence.amplitude, 0.3);
  // Each vague is put at the head of the list, so the last one written comes first. centre and
  // position set the same field.
  const Wave& newest = *texture.waves;
  expectVec(newest.centre, {2, 0, 0});
  EXPECT_DOUBLE_EQ(newest.peakToPeak, 0.25);
  EXPECT_DOUBLE_EQ(newest.amplitude, 0.3);
  EXPECT_DOUBLE_EQ(newest.attenuation, 2);
  EXPECT_DOUBLE_EQ(newest.phase, 0.5);
  const Wave& oldest = *newest.next;
  expectVec(oldest.centre, {1, 0, 0});
  // The first vague gives only its centre, so these are the defaults: 1.0 from crest to crest and
  // amplitude 0.1.
  EXPECT_DOUBLE_EQ(oldest.peakToPeak, 1.0);
  EXPECT_DOUBLE_EQ(oldest.amplitude, 0.1);
  EXPECT_EQ(oldest.next, nullptr);
}

// The default amplitude is 1.0 here, ten times that of a wave; the two structures do not share
// their defaults.
TEST_F(MaterialParserTest, TurbulenceDefaults) {
  const Turbulence& turbulence = *parseMaterialOf("surface { turbulence { } }").surface->turbulence;
  EXPECT_EQ(turbulence.cycle, 1);
  EXPECT_DOUBLE_EQ(turbulence.amplitude, 1.0);
  expectVec(turbulence.scale, {1, 1, 1});
}

// bosses and surface both open this structure. inverse is a bare word that takes no number and
// sets its field to 1.
TEST_F(MaterialParserTest, SurfaceElements) {
  const Surface& surface = *parseMaterialOf(
      "bosses { deplacer 0 1 0 ajuster 3 3 1 plisser 0.4 vague { phase 1 } vague { phase 2 } "
      "sculpture { amplitude 0.6 inverse } graver_image { amplitude 0.3 inverse centre 0 0 1 } }")
                              .surface;
  expectVec(surface.offset, {0, 1, 0});
  expectVec(surface.scale, {3, 3, 1});
  EXPECT_DOUBLE_EQ(surface.fold, 0.4);
  EXPECT_DOUBLE_EQ(surface.waves->phase, 2);
  EXPECT_DOUBLE_EQ(surface.waves->next->phase, 1);
  EXPECT_DOUBLE_EQ(surface.sculpture->amplitude, 0.6);
  EXPECT_EQ(surface.sculpture->inverse, 1);
  const Engraving& engraving = *surface.engraving;
  EXPECT_DOUBLE_EQ(engraving.amplitude, 0.3);
  EXPECT_EQ(engraving.inverse, 1);
  expectVec(engraving.position, {0, 0, 1});
  // Neither normale nor cadre was given, yet the axis is filled: an engraving gets the same
  // default frame as an image mapping.
  expectVec(engraving.secondAxis, {0, -1, 0});
}

// Both bounds belong to the range. A value outside it is ignored without stopping the script and
// leaves the earlier one standing: 0.4 then 7 gives 0.4, while 1.5 alone leaves the starting 0.
TEST_F(MaterialParserTest, SculptureTakesOnlyAmplitudesFromZeroToOne) {
  const std::pair<const char*, double> cases[] = {
      {"amplitude 1.5", 0}, {"amplitude -0.1", 0}, {"amplitude 1", 1},
      {"amplitude 0.4 amplitude 7", 0.4}, {"amplitude 0", 0},
  };
  for (const auto& [elements, amplitude] : cases) {
    SCOPED_TRACE(elements);
    const Sculpture& sculpture =
        *parseMaterialOf(std::string("surface { sculpture { ") + elements + " } }").surface->sculpture;
    EXPECT_DOUBLE_EQ(sculpture.amplitude, amplitude);
    EXPECT_EQ(sculpture.inverse, 0);
  }
}

// The point (1, 0, 0) is scaled to (2, 0, 0) and turned by 90 degrees to (0, 2, 0). The normal is
// only turned and stays at length 1, whereas the pattern's own scale takes the block's factor: 5 *
// 2 = 10.
TEST_F(MaterialParserTest, PatternInsideBlockIsPlacedAndScaled) {
  startOver();
  ASSERT_EQ(parse("bloc { ajuster 2 pivoter 0 0 90 } matiere { ambiante { centre 1 0 0 normale 3 0 0 ajuster 5 } }"), -1);
  const ImageMapping& mapping = *parser.placing.currentMaterial->ambientPattern;
  expectVec(mapping.position, {0, 2, 0});
  expectVec(mapping.normal, {0, 1, 0});
  EXPECT_DOUBLE_EQ(mapping.scale, 10);
}

// Values that were never written go through the block as well: the origin moves to (0, 0, 4), and
// the frame (1, 0, 0) turns to (0, 1, 0). Times the unchanged normal this gives the second axis
// (1, 0, 0). The move does not touch directions.
TEST_F(MaterialParserTest, PatternDefaultsInsideBlockArePlacedAsWrittenOnesAre) {
  ASSERT_EQ(parse("bloc { pivoter 0 0 90 deplacer 0 0 4 } matiere { diffuse { } }"), -1);
  const ImageMapping& mapping = *parser.placing.currentMaterial->diffusePattern;
  expectVec(mapping.position, {0, 0, 4});
  expectVec(mapping.normal, {0, 0, 1});
  expectVec(mapping.frameAxis, {0, 1, 0});
  expectVec(mapping.secondAxis, {1, 0, 0});
}

std::string nestedTextures(int depth) {
  std::string text;
  // One line break per level puts the texture of level n, counted from 0, on line n, which lets an
  // error line tell how deep the parser got.
  for (int level = 0; level < depth; ++level) text += "matiere { texture { echantillon damier\n";
  for (int level = 0; level < depth; ++level) text += "} }";
  return text;
}

TEST_F(MaterialParserTest, TexturesNestOnlyToABoundedDepth) {
  ASSERT_EQ(parse(nestedTextures(32)), -1) << printed();
  EXPECT_NE(parser.placing.currentMaterial->texture, nullptr);
  // The depth is counted again from zero after an error stopped a deep script.
  for (int attempt = 0; attempt < 2; ++attempt) {
    startOver();
    testsupport::useScriptedPlatform();
    EXPECT_EQ(parse(nestedTextures(40)), kExitFatalStop);
    EXPECT_NE(printed().find("Erreur ligne 32 :\nTrop de textures imbriquées.\n...bloqué sur 'texture'"),
              std::string::npos)
        << printed();
  }
  // The full 32 levels must still be available after two stops in the middle of a nest.
  startOver();
  ASSERT_EQ(parse(nestedTextures(32)), -1) << printed();
}

TEST_F(MaterialParserTest, ErrorsStopWithLineMessageAndToken) {
  // Lines count from 0, and the token is the one at which the parser gave up. A third matiere or
  // rayon is refused at its keyword, before its content is read, while a missing echantillon shows
  // only at the closing brace. gravure and plaquer_image are not interchangeable: each belongs to
  // one of the two image structures.
  const ScriptErrorCase cases[] = {
      {"matiere diffuse 1 1 1", 0, "Accolade ouvrante oubliée.", "diffuse"},
      {"matiere {\n diffuse 1 1 1\n brillance 3 }", 2, "Elément de Matière inconnu.", "brillance"},
      {"matiere { texture echantillon damier }", 0, "Accolade ouvrante oubliée.", "echantillon"},
      {"matiere { texture {\n echantillon bois } }", 1, "Echantillon de Texture inconnu.", "bois"},
      {"matiere { texture { echantillon damier\n matiere { } matiere { }\n matiere { } } }", 2,
       "Seulement 2 matières autorisées par texture.\n", "matiere"},
      {"matiere { texture { echantillon concentrique rayon 1 rayon 2\n rayon 3 } }", 1,
       "Pas plus de 2 rayons dans cet echantillon.", "rayon"},
      {"matiere { texture { echantillon damier pivoter 1 2 3 } }", 0, "Elément de Texture inconnu.", "pivoter"},
      {"matiere { texture {\n rayon 1\n } }", 2, "Aucun Echantillon utilisé dans Texture.", "}"},
      {"matiere { bosses { vague { } cycle 2 } }", 0, "Elément de Surface inconnu.", "cycle"},
      {"matiere { surface { turbulence { phase 2 } } }", 0, "Elément de structure Turbulence inconnu.", "phase"},
      {"matiere { surface { vague { cycle 2 } } }", 0, "Elément de structure de Vagues inconnu.", "cycle"},
      {"matiere { surface { sculpture { amplitude 0.5 gravure x.tga } } }", 0,
       "Elément de structure Sculpture inconnu.", "gravure"},
      {"matiere { diffuse { centre 0 0 0 gravure x.tga } }", 0, "Elément de structure Plaquer image inconnu.",
       "gravure"},
      {"matiere { surface { graver_image { plaquer_image x.tga } } }", 0,
       "Elément de structure Graver image inconnu.", "plaquer_image"},
      {"matiere { surface { sculpture amplitude 1 } }", 0, "Accolade ouvrante oubliée.", "amplitude"},
  };
  expectEachStop(cases);
}

}  // namespace

}  // namespace renderer
