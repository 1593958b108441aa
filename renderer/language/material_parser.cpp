// matiere and the structures nested in it: texture, surface/bosses, turbulence, vague,
// sculpture, the image-mapping pattern and graver_image.
#include "renderer/language/material_parser.h"

#include "renderer/runtime/pool.h"
#include "renderer/imagefiles/texture_pictures.h"
#include "renderer/language/structures.h"
#include "renderer/language/block_parser.h"

namespace renderer {

namespace {

// A "{" after a colour element starts a pattern instead of three numbers; the brace is left
// for the pattern's parser to read.
bool patternFollows(Lexer& lexer) {
  // Looks one token ahead and puts it back whatever it is, so the caller reads on as if nothing
  // had been taken.
  bool brace = nextToken(lexer) == kOpenBrace;
  ungetToken(lexer);
  return brace;
}

// Elements that the image-mapping pattern and the engraving share.
template <class Pattern>
void readPatternCentre(ParserState& parser, Pattern& pattern) {
  // The point is placed by the block as soon as it is read, so the record holds placed
  // coordinates. Normals and frame axes go through placeDirection instead, because a block's move
  // must not shift a direction.
  pattern.position = placePoint(parser, expectVector(parser.lexer));
}
template <class Pattern>
void readPatternNormal(ParserState& parser, Pattern& pattern) {
  pattern.normal = placeDirection(parser, expectVector(parser.lexer));
}
template <class Pattern>
void readPatternFrame(ParserState& parser, Pattern& pattern) {
  pattern.frameAxis = placeDirection(parser, expectVector(parser.lexer));
}
template <class Pattern>
void readPatternScale(ParserState& parser, Pattern& pattern) {
  // Multiplies where the other readers overwrite: the scale already holds the block's own factor
  // from placePatternDefaults. Two ajuster elements therefore combine, 2 and then 3 giving 6 times
  // the block's scale.
  pattern.scale *= expectNumber(parser.lexer);
}

// The default frame is placed by the block as a written one is.
template <class Pattern>
void placePatternDefaults(const ParserState& parser, Pattern& pattern) {
  // This has to run before any element is read. The readers store values that are already placed,
  // so running it afterwards would place them a second time, and would also discard the scale
  // gathered by ajuster.
  pattern.position = placePoint(parser, pattern.position);
  pattern.normal = placeDirection(parser, pattern.normal);
  pattern.frameAxis = placeDirection(parser, pattern.frameAxis);
  // A length of 1 taken through the block gives the factor that ajuster then multiplies.
  pattern.scale = placeRadius(parser, 1.0);
}

// Makes the three axes perpendicular: the frame axis is turned into the plane of the normal.
template <class Pattern>
void finishPatternAxes(Pattern& pattern) {
  // With normal (0, 0, 1) and frame axis (0.6, 0, 0.8), the second axis is (0, -0.6, 0) and the
  // frame axis becomes (0.6, 0, 0): it has lost its part along the normal, which itself keeps its
  // direction.
  normalise(pattern.normal);
  normalise(pattern.frameAxis);
  // The second axis needs the frame axis as written, so it is computed before the next line
  // replaces that axis.
  pattern.secondAxis = cross(pattern.frameAxis, pattern.normal);
  pattern.frameAxis = cross(pattern.normal, pattern.secondAxis);
}

void readMappingPicture(ParserState& parser, ImageMapping& mapping) {
  // tokenText gives the text of the token just read, so the name has to be taken from the lexer
  // first.
  nextToken(parser.lexer);
  loadMappingPicture(parser.searchList, tokenText(parser.lexer), mapping);
}

// Each row ties a keyword to the reader that consumes what follows it. The shared readers are
// templates because a table's functions must take its own record type.
constexpr ElementRule<ImageMapping> kMappingElements[] = {
    {kwCentre, readPatternCentre<ImageMapping>},
    {kwNormale, readPatternNormal<ImageMapping>},
    {kwCadre, readPatternFrame<ImageMapping>},
    {kwAjuster, readPatternScale<ImageMapping>},
    {kwPlaquerImage, readMappingPicture},
};

// Expects the lexer to stand before the opening brace, which patternFollows has put back. The axes
// are finished only after the closing brace, since normale and cadre may come in either order or
// be left out.
ImageMapping* parseImageMapping(ParserState& parser) {
  ImageMapping* mapping = allocateRecord<ImageMapping>("≡ Structure Plaquer image de Texture");
  placePatternDefaults(parser, *mapping);
  openStructure(parser.lexer);
  readElements(parser, *mapping, kMappingElements, "Elément de structure Plaquer image inconnu.");
  finishPatternAxes(*mapping);
  return mapping;
}

void readEngravingPicture(ParserState& parser, Engraving& engraving) {
  nextToken(parser.lexer);
  loadEngravingPicture(parser.searchList, tokenText(parser.lexer), engraving);
}
void readEngravingAmplitude(ParserState& parser, Engraving& engraving) { engraving.amplitude = expectNumber(parser.lexer); }
void setEngravingInverse(ParserState& parser, Engraving& engraving) { engraving.inverse = 1; }

// The first four rows give an engraving the same placing rules as an image mapping; the rest are
// its own.
constexpr ElementRule<Engraving> kEngravingElements[] = {
    {kwCentre, readPatternCentre<Engraving>},
    {kwNormale, readPatternNormal<Engraving>},
    {kwCadre, readPatternFrame<Engraving>},
    {kwAjuster, readPatternScale<Engraving>},
    {kwGravure, readEngravingPicture},
    {kwAmplitude, readEngravingAmplitude},
    {kwInverse, setEngravingInverse},
};

// Keeps the order of parseImageMapping: placed defaults first, then the elements that overwrite or
// scale them, then the perpendicular axes.
Engraving* parseEngraving(ParserState& parser) {
  Engraving* engraving = allocateRecord<Engraving>("≡ Structure Graver image");
  placePatternDefaults(parser, *engraving);
  openStructure(parser.lexer);
  readElements(parser, *engraving, kEngravingElements, "Elément de structure Graver image inconnu.");
  finishPatternAxes(*engraving);
  return engraving;
}

// Turbulence vectors are stored as written, without placePoint or placeDirection, unlike the
// centre and axes of a pattern.
void readTurbulenceOffset(ParserState& parser, Turbulence& turbulence) { turbulence.offset = expectVector(parser.lexer); }
void readTurbulenceScale(ParserState& parser, Turbulence& turbulence) { turbulence.scale = expectVector(parser.lexer); }
void readTurbulenceCycle(ParserState& parser, Turbulence& turbulence) { turbulence.cycle = truncatedInt32(expectNumber(parser.lexer)); }
void readTurbulenceAmplitude(ParserState& parser, Turbulence& turbulence) { turbulence.amplitude = expectNumber(parser.lexer); }

constexpr ElementRule<Turbulence> kTurbulenceElements[] = {
    {kwDeplacer, readTurbulenceOffset},
    {kwAjuster, readTurbulenceScale},
    {kwCycle, readTurbulenceCycle},
    {kwAmplitude, readTurbulenceAmplitude},
};

// Shared by surfaces and textures. It returns a new record each time and leaves it to the caller
// to attach it.
Turbulence* parseTurbulence(ParserState& parser) {
  Turbulence* turbulence = allocateRecord<Turbulence>("≡ Structure de Turbulence");
  openStructure(parser.lexer);
  readElements(parser, *turbulence, kTurbulenceElements, "Elément de structure Turbulence inconnu.");
  return turbulence;
}

// The centre of a wave is kept in the coordinates of the script; the block is not applied to it
// here.
void readWaveCentre(ParserState& parser, Wave& wave) { wave.centre = expectVector(parser.lexer); }
void readWavePeakToPeak(ParserState& parser, Wave& wave) { wave.peakToPeak = expectNumber(parser.lexer); }
void readWaveAmplitude(ParserState& parser, Wave& wave) { wave.amplitude = expectNumber(parser.lexer); }
void readWaveAttenuation(ParserState& parser, Wave& wave) { wave.attenuation = expectNumber(parser.lexer); }
void readWavePhase(ParserState& parser, Wave& wave) { wave.phase = expectNumber(parser.lexer); }

constexpr ElementRule<Wave> kWaveElements[] = {
    {kwCentre, readWaveCentre},  // centre, position
    {kwCreteACrete, readWavePeakToPeak},
    {kwAmplitude, readWaveAmplitude},
    {kwAttenuation, readWaveAttenuation},
    {kwPhase, readWavePhase},
};

// Waves gather newest first on the list they are given.
void parseWaveOnto(ParserState& parser, Wave*& waves) {
  // The list head comes in by reference, so the same code serves the waves of a surface and those
  // of a texture.
  Wave* wave = allocateRecord<Wave>("≡ Structure de Vagues");
  openStructure(parser.lexer);
  readElements(parser, *wave, kWaveElements, "Elément de structure de Vagues inconnu.");
  // Linked only once the structure has been read whole, so an error inside a wave leaves the list
  // as it was. Three waves written A, B, C are chained C, B, A.
  wave->next = waves;
  waves = wave;
}

// Amplitudes outside 0 .. 1 are ignored without a message.
void readSculptureAmplitude(ParserState& parser, Sculpture& sculpture) {
  // The number is consumed even when it is refused, or it would be taken for the next element.
  // Both ends are accepted; 1.5 leaves the amplitude as it was before.
  double amplitude = expectNumber(parser.lexer);
  if (amplitude >= 0 && amplitude <= 1) sculpture.amplitude = amplitude;
}
void setSculptureInverse(ParserState& parser, Sculpture& sculpture) { sculpture.inverse = 1; }

constexpr ElementRule<Sculpture> kSculptureElements[] = {
    {kwAmplitude, readSculptureAmplitude},
    {kwInverse, setSculptureInverse},
};

Sculpture* parseSculpture(ParserState& parser) {
  Sculpture* sculpture = allocateRecord<Sculpture>("≡ Structure de Sculpture");
  openStructure(parser.lexer);
  readElements(parser, *sculpture, kSculptureElements, "Elément de structure Sculpture inconnu.");
  return sculpture;
}

void readSurfaceOffset(ParserState& parser, Surface& surface) { surface.offset = expectVector(parser.lexer); }
void readSurfaceScale(ParserState& parser, Surface& surface) { surface.scale = expectVector(parser.lexer); }
void readSurfaceFold(ParserState& parser, Surface& surface) { surface.fold = expectNumber(parser.lexer); }
// A second turbulence replaces the pointer to the first, and the same holds for the engraving and
// the sculpture. Waves are different: each vague adds one to the list.
void readSurfaceTurbulence(ParserState& parser, Surface& surface) { surface.turbulence = parseTurbulence(parser); }
void readSurfaceWave(ParserState& parser, Surface& surface) { parseWaveOnto(parser, surface.waves); }
void readSurfaceEngraving(ParserState& parser, Surface& surface) { surface.engraving = parseEngraving(parser); }
void readSurfaceSculpture(ParserState& parser, Surface& surface) { surface.sculpture = parseSculpture(parser); }

constexpr ElementRule<Surface> kSurfaceElements[] = {
    {kwDeplacer, readSurfaceOffset},
    {kwAjuster, readSurfaceScale},
    {kwPlisser, readSurfaceFold},
    {kwTurbulence, readSurfaceTurbulence},
    {kwVague, readSurfaceWave},
    {kwGraverImage, readSurfaceEngraving},
    {kwSculpture, readSurfaceSculpture},
};

// The nested structures are read by the table's readers while this call is in progress, so each of
// them consumes its own braces and the closing brace seen here is the surface's own.
Surface* parseSurface(ParserState& parser) {
  Surface* surface = allocateRecord<Surface>("≡ Structure de Surface");
  openStructure(parser.lexer);
  readElements(parser, *surface, kSurfaceElements, "Elément de Surface inconnu.");
  return surface;
}

// Materials nest through the textures that hold them; bounding the depth keeps a script from
// exhausting the stack.
constexpr int kDeepestTextureNesting = 32;

// Counts one texture being read, also when an error unwinds through it.
struct NestedTexture {
  ParserState& parser;
  explicit NestedTexture(ParserState& reading) : parser(reading) { ++parser.textureDepth; }
  // Running this in the destructor keeps the count equal to the number of textures still open, on
  // a normal return as well as on an error.
  ~NestedTexture() { --parser.textureDepth; }
  // A copy would lower the count a second time for a single increase.
  NestedTexture(const NestedTexture&) = delete;
  NestedTexture& operator=(const NestedTexture&) = delete;
};

// A texture while it is read: the record and how many radii it was given so far.
struct TextureInProgress {
  // The table's readers receive this pair rather than the texture alone, because the count of
  // radii matters only during reading and has no place in the finished record.
  Texture* texture;
  int radiusCount;
};

void readSample(ParserState& parser, TextureInProgress& reading) {
  // A reference into the record, so each case below writes the texture's kind directly. A repeated
  // echantillon keeps the last one.
  TextureKind& sample = reading.texture->sample;
  switch (nextToken(parser.lexer)) {
    case kwDamier: sample = TextureKind::kDamier; break;
    // The token kwAmpoule also stands for the word concentrique, which lights use as a second
    // spelling of ampoule.
    case kwAmpoule: sample = TextureKind::kConcentrique; break;
    case kwFractal: sample = TextureKind::kFractal; break;
    case kwRoche: sample = TextureKind::kRoche; break;
    case kwTache: sample = TextureKind::kTache; break;
    case kwMineral: sample = TextureKind::kMineral; break;
    case kwHybride: sample = TextureKind::kHybride; break;
    default: scriptError(parser.lexer, "Echantillon de Texture inconnu.");
  }
}

void readTextureMaterial(ParserState& parser, TextureInProgress& reading) {
  Texture& texture = *reading.texture;
  // Checked before the material is parsed, so a third matiere stops at its keyword and not after
  // its whole structure.
  if (texture.secondMaterial) scriptError(parser.lexer, "Seulement 2 matières autorisées par texture.\n");
  // Picks the pointer to fill by reference: the first matiere finds firstMaterial empty and goes
  // there, the next goes to secondMaterial.
  Material*& slot = texture.firstMaterial ? texture.secondMaterial : texture.firstMaterial;
  // This closes the recursion: a material holds a texture, which holds materials. The depth check
  // in parseTexture is what bounds it.
  slot = parseMaterial(parser);
}

void readTextureRadius(ParserState& parser, TextureInProgress& reading) {
  // The limit is tested before the number is read, so the error is reported at the third rayon
  // itself.
  if (reading.radiusCount == 2) scriptError(parser.lexer, "Pas plus de 2 rayons dans cet echantillon.");
  double radius = expectNumber(parser.lexer);
  // Position in the script decides the meaning: rayon 2 rayon 5 gives firstRadius 2 and
  // secondRadius 5. The count is used rather than the stored values, so a radius of zero still
  // counts as given.
  if (reading.radiusCount == 0) {
    reading.texture->firstRadius = radius;
  } else {
    reading.texture->secondRadius = radius;
  }
  reading.radiusCount += 1;
}

void readTextureOffset(ParserState& parser, TextureInProgress& reading) { reading.texture->offset = expectVector(parser.lexer); }
void readTextureScale(ParserState& parser, TextureInProgress& reading) { reading.texture->scale = expectVector(parser.lexer); }
void readTransition(ParserState& parser, TextureInProgress& reading) { reading.texture->transition = expectNumber(parser.lexer); }
void readTextureImperfection(ParserState& parser, TextureInProgress& reading) { reading.texture->imperfection = expectNumber(parser.lexer); }
void readTextureCycle(ParserState& parser, TextureInProgress& reading) { reading.texture->cycle = truncatedInt32(expectNumber(parser.lexer)); }
void readOctaves(ParserState& parser, TextureInProgress& reading) { reading.texture->octaves = truncatedInt32(expectNumber(parser.lexer)); }
void readLambda(ParserState& parser, TextureInProgress& reading) { reading.texture->lambda = expectNumber(parser.lexer); }
void readOmega(ParserState& parser, TextureInProgress& reading) { reading.texture->omega = expectNumber(parser.lexer); }
void readTextureTurbulence(ParserState& parser, TextureInProgress& reading) {
  reading.texture->turbulence = parseTurbulence(parser);
}
// Goes through the same list building as a surface, but onto the texture's own list.
void readTextureWave(ParserState& parser, TextureInProgress& reading) { parseWaveOnto(parser, reading.texture->waves); }

constexpr ElementRule<TextureInProgress> kTextureElements[] = {
    {kwEchantillon, readSample},
    {kwMatiere, readTextureMaterial},
    {kwDeplacer, readTextureOffset},
    {kwAjuster, readTextureScale},
    {kwRayon, readTextureRadius},
    {kwTransition, readTransition},
    {kwImperfection, readTextureImperfection},
    {kwCycle, readTextureCycle},
    {kwOctaves, readOctaves},
    {kwLambda, readLambda},
    {kwOmega, readOmega},
    {kwTurbulence, readTextureTurbulence},
    {kwVague, readTextureWave},
};

Texture* parseTexture(ParserState& parser) {
  // Tested before the guard below raises the count, so a refused texture never changes it.
  // Counting from zero, 32 textures may be open one inside another and the next is refused.
  if (parser.textureDepth == kDeepestTextureNesting) scriptError(parser.lexer, "Trop de textures imbriquées.");
  // Must live until the function returns, since the elements read below may open further textures.
  NestedTexture nested(parser);
  TextureInProgress reading{allocateRecord<Texture>("≡ Structure de Texture"), 0};
  openStructure(parser.lexer);
  readElements(parser, reading, kTextureElements, "Elément de Texture inconnu.");
  Texture& texture = *reading.texture;
  // The sample can appear anywhere among the elements, so its absence is known only after the
  // closing brace.
  if (texture.sample == TextureKind::kNone) scriptError(parser.lexer, "Aucun Echantillon utilisé dans Texture.");
  // A negative second radius counts as not given and takes the value of the first: rayon 3 rayon
  // -1 ends as 3 and 3. This waits for the end because echantillon may be written after the radii.
  // The other samples keep their second radius as it is.
  if (texture.sample == TextureKind::kConcentrique && texture.secondRadius < 0) {
    texture.secondRadius = texture.firstRadius;
  }
  return reading.texture;
}

// A colour may be given by a picture instead: true when one follows, read into the pattern
// with its flag set.
bool readColourPattern(ParserState& parser, Material& material, ImageMapping*& pattern, std::uint32_t flag) {
  // On false nothing has been consumed, and the caller goes on to read three numbers.
  if (!patternFollows(parser.lexer)) return false;
  // The pattern parameter refers to the material's own pointer, so this attaches the picture. The
  // flag is set after the parse, and so only for a pattern that was read completely.
  pattern = parseImageMapping(parser);
  material.flags |= flag;
  return true;
}

void readDiffuse(ParserState& parser, Material& material) {
  if (readColourPattern(parser, material, material.diffusePattern, kMaterialDiffusePattern)) return;
  // Both fields must receive the same colour. With a picture, the return above leaves both as they
  // were.
  material.diffuse = material.diffuseCopy = colourOf(expectVector(parser.lexer));
}

// Tells whether a later reflexion should also replace the specular colour. It needs a coefficient
// and all three channels to be non-zero: a specular colour of (0.8, 0.8, 0) is left alone.
bool specularFollowsReflection(const Material& material) {
  const Color& specular = material.specularColour;
  return material.specular != 0 && specular.red != 0 && specular.green != 0 && specular.blue != 0;
}

void readReflection(ParserState& parser, Material& material) {
  if (readColourPattern(parser, material, material.reflectionPattern, kMaterialReflectionPattern)) return;
  material.reflection = colourOf(expectVector(parser.lexer));
  // Covers speculaire written before reflexion: the specular colour is brought up to the new
  // reflection. The reflection is stored first because it is copied here. A reflection given by a
  // picture returns earlier and leaves the specular colour unchanged.
  if (specularFollowsReflection(material)) material.specularColour = material.reflection;
}

void readRefraction(ParserState& parser, Material& material) {
  // Done before the choice between colour and picture, so both forms clear the flag, and so does
  // refraction 0 0 0. The flag is not set again by any other element.
  material.flags &= ~kMaterialOpaque;
  if (readColourPattern(parser, material, material.refractionPattern, kMaterialRefractionPattern)) return;
  material.refraction = colourOf(expectVector(parser.lexer));
}

void readAmbient(ParserState& parser, Material& material) {
  if (readColourPattern(parser, material, material.ambientPattern, kMaterialAmbientPattern)) return;
  material.ambient = colourOf(expectVector(parser.lexer));
}

// A coefficient, then either its own colour or the reflection colour known at that moment.
void readSpecular(ParserState& parser, Material& material) {
  material.specular = expectNumber(parser.lexer);
  // The colour is optional, so one token is looked at and put back. In speculaire 0.5 1 1 1 a
  // number follows and the colour is read; in speculaire 0.5 texture the keyword stays for
  // readElements.
  bool colourFollows = nextToken(parser.lexer) == kNumber;
  ungetToken(parser.lexer);
  // The reflection is copied by value at this moment; a reflexion read later reaches the specular
  // colour only through specularFollowsReflection.
  material.specularColour = colourFollows ? colourOf(expectVector(parser.lexer)) : material.reflection;
}

void readRefractionIndex(ParserState& parser, Material& material) { material.refractionIndex = expectNumber(parser.lexer); }
void readImperfection(ParserState& parser, Material& material) { material.imperfection = expectNumber(parser.lexer); }
void setForceAntialias(ParserState& parser, Material& material) { material.flags |= kMaterialForceAntialias; }
// Each texture parsed replaces the one attached before; a material holds one texture and one
// surface.
void readTexture(ParserState& parser, Material& material) { material.texture = parseTexture(parser); }
void readSurface(ParserState& parser, Material& material) { material.surface = parseSurface(parser); }

// The first four rows accept either three numbers or a brace that opens an image mapping. The
// order of the elements in a script matters for reflexion and speculaire, which look at each
// other's values.
constexpr ElementRule<Material> kMaterialElements[] = {
    {kwDiffuse, readDiffuse},
    {kwReflexion, readReflection},
    {kwRefraction, readRefraction},
    {kwAmbiante, readAmbient},  // ambiante, atmosphere
    {kwSpeculaire, readSpecular},
    {kwIndiceRefraction, readRefractionIndex},
    {kwImperfection, readImperfection},
    {kwForceCrenelage, setForceAntialias},
    {kwTexture, readTexture},
    {kwBosses, readSurface},    // bosses, surface
};

}  // namespace

// Called for a material of its own and again, through readTextureMaterial, for each material
// inside a texture. The returned record is also left as the parser's current material.
Material* parseMaterial(ParserState& parser) {
  Material* material = allocateRecord<Material>("≡ Structure de Matière");
  // This must come before the elements: the flags are assigned as a whole, which would wipe out
  // pattern and antialias bits set by the readers, and would restore the opaque bit that
  // refraction clears. Outside a block the record keeps its initial flags.
  if (parser.placing.currentBlock) {
    // Hit points are taken back into the material's own space by the inverse block matrix.
    material->flags = kMaterialOpaque | kMaterialInBlock;
    invert(parser.placing.currentBlock->matrix, material->inverseBlock);
  }
  openStructure(parser.lexer);
  readElements(parser, *material, kMaterialElements, "Elément de Matière inconnu.");
  // Set last on purpose of order: materials nested in a texture pass here first, and the enclosing
  // one then overwrites them. Set before the elements, it would end up naming a nested material.
  parser.placing.currentMaterial = material;
  return material;
}

}  // namespace renderer
