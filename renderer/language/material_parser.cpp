// matiere and the structures nested in it: texture, surface/bosses, turbulence, vague,
// sculpture, the image-mapping pattern and graver_image.
#include "renderer/language/material_parser.h"

#include "renderer/runtime/pool.h"
#include "renderer/imagefiles/texture_pictures.h"
#include "renderer/language/structures.h"
#include "renderer/language/block_parser.h"

namespace {

// A "{" after a colour element starts a pattern instead of three numbers; the brace is left
// for the pattern's parser to read.
bool patternFollows() {
  bool brace = nextToken() == kOpenBrace;
  ungetToken();
  return brace;
}

// Elements that the image-mapping pattern and the engraving share.
template <class Pattern>
void readPatternCentre(Scene& scene, Pattern& pattern) {
  pattern.position = placePoint(scene, expectVector());
}
template <class Pattern>
void readPatternNormal(Scene& scene, Pattern& pattern) {
  pattern.normal = placeDirection(scene, expectVector());
}
template <class Pattern>
void readPatternFrame(Scene& scene, Pattern& pattern) {
  pattern.frameAxis = placeDirection(scene, expectVector());
}
template <class Pattern>
void readPatternScale(Scene&, Pattern& pattern) {
  pattern.scale *= expectNumber();
}

// The default frame is placed by the block as a written one is.
template <class Pattern>
void placePatternDefaults(const Scene& scene, Pattern& pattern) {
  pattern.position = placePoint(scene, pattern.position);
  pattern.normal = placeDirection(scene, pattern.normal);
  pattern.frameAxis = placeDirection(scene, pattern.frameAxis);
  pattern.scale = placeRadius(scene, 1.0);
}

// Makes the three axes perpendicular: the frame axis is turned into the plane of the normal.
template <class Pattern>
void finishPatternAxes(Pattern& pattern) {
  normalise(pattern.normal);
  normalise(pattern.frameAxis);
  pattern.secondAxis = cross(pattern.frameAxis, pattern.normal);
  pattern.frameAxis = cross(pattern.normal, pattern.secondAxis);
}

void readMappingPicture(Scene& scene, ImageMapping& mapping) {
  nextToken();
  loadMappingPicture(scene.searchList, tokenText(), mapping);
}

constexpr ElementRule<ImageMapping> kMappingElements[] = {
    {kwCentre, readPatternCentre<ImageMapping>},
    {kwNormale, readPatternNormal<ImageMapping>},
    {kwCadre, readPatternFrame<ImageMapping>},
    {kwAjuster, readPatternScale<ImageMapping>},
    {kwPlaquerImage, readMappingPicture},
};

ImageMapping* parseImageMapping(Scene& scene) {
  ImageMapping* mapping = allocateRecord<ImageMapping>("≡ Structure Plaquer image de Texture");
  placePatternDefaults(scene, *mapping);
  openStructure();
  readElements(scene, *mapping, kMappingElements, "Elément de structure Plaquer image inconnu.");
  finishPatternAxes(*mapping);
  return mapping;
}

void readEngravingPicture(Scene& scene, Engraving& engraving) {
  nextToken();
  loadEngravingPicture(scene.searchList, tokenText(), engraving);
}
void readEngravingAmplitude(Scene&, Engraving& engraving) { engraving.amplitude = expectNumber(); }
void setEngravingInverse(Scene&, Engraving& engraving) { engraving.inverse = 1; }

constexpr ElementRule<Engraving> kEngravingElements[] = {
    {kwCentre, readPatternCentre<Engraving>},
    {kwNormale, readPatternNormal<Engraving>},
    {kwCadre, readPatternFrame<Engraving>},
    {kwAjuster, readPatternScale<Engraving>},
    {kwGravure, readEngravingPicture},
    {kwAmplitude, readEngravingAmplitude},
    {kwInverse, setEngravingInverse},
};

Engraving* parseEngraving(Scene& scene) {
  Engraving* engraving = allocateRecord<Engraving>("≡ Structure Graver image");
  placePatternDefaults(scene, *engraving);
  openStructure();
  readElements(scene, *engraving, kEngravingElements, "Elément de structure Graver image inconnu.");
  finishPatternAxes(*engraving);
  return engraving;
}

void readTurbulenceOffset(Scene&, Turbulence& turbulence) { turbulence.offset = expectVector(); }
void readTurbulenceScale(Scene&, Turbulence& turbulence) { turbulence.scale = expectVector(); }
void readTurbulenceCycle(Scene&, Turbulence& turbulence) { turbulence.cycle = truncatedInt32(expectNumber()); }
void readTurbulenceAmplitude(Scene&, Turbulence& turbulence) { turbulence.amplitude = expectNumber(); }

constexpr ElementRule<Turbulence> kTurbulenceElements[] = {
    {kwDeplacer, readTurbulenceOffset},
    {kwAjuster, readTurbulenceScale},
    {kwCycle, readTurbulenceCycle},
    {kwAmplitude, readTurbulenceAmplitude},
};

Turbulence* parseTurbulence(Scene& scene) {
  Turbulence* turbulence = allocateRecord<Turbulence>("≡ Structure de Turbulence");
  openStructure();
  readElements(scene, *turbulence, kTurbulenceElements, "Elément de structure Turbulence inconnu.");
  return turbulence;
}

void readWaveCentre(Scene&, Wave& wave) { wave.centre = expectVector(); }
void readWavePeakToPeak(Scene&, Wave& wave) { wave.peakToPeak = expectNumber(); }
void readWaveAmplitude(Scene&, Wave& wave) { wave.amplitude = expectNumber(); }
void readWaveAttenuation(Scene&, Wave& wave) { wave.attenuation = expectNumber(); }
void readWavePhase(Scene&, Wave& wave) { wave.phase = expectNumber(); }

constexpr ElementRule<Wave> kWaveElements[] = {
    {kwCentre, readWaveCentre},  // centre, position
    {kwCreteACrete, readWavePeakToPeak},
    {kwAmplitude, readWaveAmplitude},
    {kwAttenuation, readWaveAttenuation},
    {kwPhase, readWavePhase},
};

// Waves gather newest first on the list they are given.
void parseWaveOnto(Scene& scene, Wave*& waves) {
  Wave* wave = allocateRecord<Wave>("≡ Structure de Vagues");
  openStructure();
  readElements(scene, *wave, kWaveElements, "Elément de structure de Vagues inconnu.");
  wave->next = waves;
  waves = wave;
}

// Amplitudes outside 0 .. 1 are ignored without a message.
void readSculptureAmplitude(Scene&, Sculpture& sculpture) {
  double amplitude = expectNumber();
  if (amplitude >= 0 && amplitude <= 1) sculpture.amplitude = amplitude;
}
void setSculptureInverse(Scene&, Sculpture& sculpture) { sculpture.inverse = 1; }

constexpr ElementRule<Sculpture> kSculptureElements[] = {
    {kwAmplitude, readSculptureAmplitude},
    {kwInverse, setSculptureInverse},
};

Sculpture* parseSculpture(Scene& scene) {
  Sculpture* sculpture = allocateRecord<Sculpture>("≡ Structure de Sculpture");
  openStructure();
  readElements(scene, *sculpture, kSculptureElements, "Elément de structure Sculpture inconnu.");
  return sculpture;
}

void readSurfaceOffset(Scene&, Surface& surface) { surface.offset = expectVector(); }
void readSurfaceScale(Scene&, Surface& surface) { surface.scale = expectVector(); }
void readSurfaceFold(Scene&, Surface& surface) { surface.fold = expectNumber(); }
void readSurfaceTurbulence(Scene& scene, Surface& surface) { surface.turbulence = parseTurbulence(scene); }
void readSurfaceWave(Scene& scene, Surface& surface) { parseWaveOnto(scene, surface.waves); }
void readSurfaceEngraving(Scene& scene, Surface& surface) { surface.engraving = parseEngraving(scene); }
void readSurfaceSculpture(Scene& scene, Surface& surface) { surface.sculpture = parseSculpture(scene); }

constexpr ElementRule<Surface> kSurfaceElements[] = {
    {kwDeplacer, readSurfaceOffset},
    {kwAjuster, readSurfaceScale},
    {kwPlisser, readSurfaceFold},
    {kwTurbulence, readSurfaceTurbulence},
    {kwVague, readSurfaceWave},
    {kwGraverImage, readSurfaceEngraving},
    {kwSculpture, readSurfaceSculpture},
};

Surface* parseSurface(Scene& scene) {
  Surface* surface = allocateRecord<Surface>("≡ Structure de Surface");
  openStructure();
  readElements(scene, *surface, kSurfaceElements, "Elément de Surface inconnu.");
  return surface;
}

// Materials nest through the textures that hold them; bounding the depth keeps a script from
// exhausting the stack.
constexpr int kDeepestTextureNesting = 32;

// Counts one texture being read, also when an error unwinds through it.
struct NestedTexture {
  Scene& scene;
  explicit NestedTexture(Scene& reading) : scene(reading) { ++scene.textureDepth; }
  ~NestedTexture() { --scene.textureDepth; }
  NestedTexture(const NestedTexture&) = delete;
  NestedTexture& operator=(const NestedTexture&) = delete;
};

// A texture while it is read: the record and how many radii it was given so far.
struct TextureInProgress {
  Texture* texture;
  int radiusCount;
};

void readSample(Scene&, TextureInProgress& reading) {
  TextureKind& sample = reading.texture->sample;
  switch (nextToken()) {
    case kwDamier: sample = TextureKind::kDamier; break;
    case kwAmpoule: sample = TextureKind::kConcentrique; break;
    case kwFractal: sample = TextureKind::kFractal; break;
    case kwRoche: sample = TextureKind::kRoche; break;
    case kwTache: sample = TextureKind::kTache; break;
    case kwMineral: sample = TextureKind::kMineral; break;
    case kwHybride: sample = TextureKind::kHybride; break;
    default: scriptError("Echantillon de Texture inconnu.");
  }
}

void readTextureMaterial(Scene& scene, TextureInProgress& reading) {
  Texture& texture = *reading.texture;
  if (texture.secondMaterial) scriptError("Seulement 2 matières autorisées par texture.\n");
  Material*& slot = texture.firstMaterial ? texture.secondMaterial : texture.firstMaterial;
  slot = parseMaterial(scene);
}

void readTextureRadius(Scene&, TextureInProgress& reading) {
  if (reading.radiusCount == 2) scriptError("Pas plus de 2 rayons dans cet echantillon.");
  double radius = expectNumber();
  if (reading.radiusCount == 0) {
    reading.texture->firstRadius = radius;
  } else {
    reading.texture->secondRadius = radius;
  }
  reading.radiusCount += 1;
}

void readTextureOffset(Scene&, TextureInProgress& reading) { reading.texture->offset = expectVector(); }
void readTextureScale(Scene&, TextureInProgress& reading) { reading.texture->scale = expectVector(); }
void readTransition(Scene&, TextureInProgress& reading) { reading.texture->transition = expectNumber(); }
void readTextureImperfection(Scene&, TextureInProgress& reading) { reading.texture->imperfection = expectNumber(); }
void readTextureCycle(Scene&, TextureInProgress& reading) { reading.texture->cycle = truncatedInt32(expectNumber()); }
void readOctaves(Scene&, TextureInProgress& reading) { reading.texture->octaves = truncatedInt32(expectNumber()); }
void readLambda(Scene&, TextureInProgress& reading) { reading.texture->lambda = expectNumber(); }
void readOmega(Scene&, TextureInProgress& reading) { reading.texture->omega = expectNumber(); }
void readTextureTurbulence(Scene& scene, TextureInProgress& reading) {
  reading.texture->turbulence = parseTurbulence(scene);
}
void readTextureWave(Scene& scene, TextureInProgress& reading) { parseWaveOnto(scene, reading.texture->waves); }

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

Texture* parseTexture(Scene& scene) {
  if (scene.textureDepth == kDeepestTextureNesting) scriptError("Trop de textures imbriquées.");
  NestedTexture nested(scene);
  TextureInProgress reading{allocateRecord<Texture>("≡ Structure de Texture"), 0};
  openStructure();
  readElements(scene, reading, kTextureElements, "Elément de Texture inconnu.");
  Texture& texture = *reading.texture;
  if (texture.sample == TextureKind::kNone) scriptError("Aucun Echantillon utilisé dans Texture.");
  if (texture.sample == TextureKind::kConcentrique && texture.secondRadius < 0) {
    texture.secondRadius = texture.firstRadius;
  }
  return reading.texture;
}

void readDiffuse(Scene& scene, Material& material) {
  if (patternFollows()) {
    material.diffusePattern = parseImageMapping(scene);
    material.flags |= kMaterialDiffusePattern;
    return;
  }
  material.diffuse = material.diffuseCopy = colourOf(expectVector());
}

bool specularFollowsReflection(const Material& material) {
  const Color& specular = material.specularColour;
  return material.specular != 0 && specular.red != 0 && specular.green != 0 && specular.blue != 0;
}

void readReflection(Scene& scene, Material& material) {
  if (patternFollows()) {
    material.reflectionPattern = parseImageMapping(scene);
    material.flags |= kMaterialReflectionPattern;
    return;
  }
  material.reflection = colourOf(expectVector());
  if (specularFollowsReflection(material)) material.specularColour = material.reflection;
}

void readRefraction(Scene& scene, Material& material) {
  material.flags &= ~kMaterialOpaque;
  if (patternFollows()) {
    material.refractionPattern = parseImageMapping(scene);
    material.flags |= kMaterialRefractionPattern;
    return;
  }
  material.refraction = colourOf(expectVector());
}

void readAmbient(Scene& scene, Material& material) {
  if (patternFollows()) {
    material.ambientPattern = parseImageMapping(scene);
    material.flags |= kMaterialAmbientPattern;
    return;
  }
  material.ambient = colourOf(expectVector());
}

// A coefficient, then either its own colour or the reflection colour known at that moment.
void readSpecular(Scene&, Material& material) {
  material.specular = expectNumber();
  bool colourFollows = nextToken() == kNumber;
  ungetToken();
  material.specularColour = colourFollows ? colourOf(expectVector()) : material.reflection;
}

void readRefractionIndex(Scene&, Material& material) { material.refractionIndex = expectNumber(); }
void readImperfection(Scene&, Material& material) { material.imperfection = expectNumber(); }
void setForceAntialias(Scene&, Material& material) { material.flags |= kMaterialForceAntialias; }
void readTexture(Scene& scene, Material& material) { material.texture = parseTexture(scene); }
void readSurface(Scene& scene, Material& material) { material.surface = parseSurface(scene); }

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

Material* parseMaterial(Scene& scene) {
  Material* material = allocateRecord<Material>("≡ Structure de Matière");
  if (scene.currentBlock) {
    // Hit points are taken back into the material's own space by the inverse block matrix.
    material->flags = kMaterialOpaque | kMaterialInBlock;
    invert(scene.currentBlock->matrix, material->inverseBlock);
  }
  openStructure();
  readElements(scene, *material, kMaterialElements, "Elément de Matière inconnu.");
  scene.currentMaterial = material;
  return material;
}
