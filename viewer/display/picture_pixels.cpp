/*
 * Converts pixels in two separate steps. keepDecodedPixels turns a decoded row into one byte per
 * pixel for the palette modes or three for the others; packHighColour later brings a colour into
 * the 15, 16 or 24-bit memory format, and unpackHighColour goes the other way. The fixed colour
 * maps belong to the first step: an index means the right colour only if the palette was loaded
 * from the matching map.
 */
#include "viewer/display/picture_pixels.h"

#include <vector>

#include "videocard/cards.h"
#include "viewer/decoders/ycbcr_to_rgb.h"

namespace viewer {
using namespace videocard;

namespace {

bool paletteClass(int colourClass) { return colourClass <= kColour256; }

Rgb8 mapColour(const ColourMap* map, std::uint8_t index) {
  // Without a map the index is taken as a grey value.
  if (map == nullptr) return {index, index, index};
  return {map->red[index], map->green[index], map->blue[index]};
}

// One decoded pixel as a colour.
Rgb8 decodedColour(const DecodedRowForm& form, const ColourMap* map, const std::uint8_t* at) {
  if (form.colourMapped) return mapColour(map, at[0]);
  if (form.components < 3) return {at[0], at[0], at[0]};
  return {at[0], at[1], at[2]};
}

// Writes the low byte first, whatever the byte order of the machine running this.
void putLittle16(std::uint8_t* out, unsigned value) {
  out[0] = static_cast<std::uint8_t>(value & 0xff);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

int keptBytesPerPixel(int colourClass) { return paletteClass(colourClass) ? 1 : 3; }

ColourMap greyColourMap() {
  ColourMap map;
  map.count = 256;
  for (int i = 0; i < 256; ++i)
    map.red[i] = map.green[i] = map.blue[i] = static_cast<std::uint8_t>(i);
  return map;
}

ColourMap threeThreeTwoColourMap() {
  ColourMap map;
  map.count = 256;
  for (int i = 0; i < 256; ++i) {
    // Spreads the three bits over the full range: level 1 gives 36 and level 7 gives 255. Blue has
    // two bits, with the levels 0, 85, 170 and 255.
    map.red[i] = static_cast<std::uint8_t>(((i >> 5) & 7) * 255 / 7);
    map.green[i] = static_cast<std::uint8_t>(((i >> 2) & 7) * 255 / 7);
    map.blue[i] = static_cast<std::uint8_t>((i & 3) * 255 / 3);
  }
  return map;
}

// The nearest of the fixed levels, so that dark colours keep their hue instead of all falling
// to black as cutting the low bits would do.
int nearestLevel(std::uint8_t value, int highestLevel) {
  // Adding 127 before the division rounds to the nearest level. With highest level 7, value 19
  // gives 260 / 255 = 1, while 17 gives 246 / 255 = 0.
  return (value * highestLevel + 127) / 255;
}

std::uint8_t threeThreeTwoIndex(Rgb8 colour) {
  return static_cast<std::uint8_t>(nearestLevel(colour.red, 7) << 5 | nearestLevel(colour.green, 7) << 2 |
                                   nearestLevel(colour.blue, 3));
}

void keepDecodedPixels(const DecodedRowForm& form, const ColourMap* map, int colourClass,
                       const std::uint8_t* decoded, int width, std::uint8_t* kept) {
  if (form.colourSpace == ColourSpace::ycbcr && form.components == 3 && !form.colourMapped) {
    // Our own tables first, then as any full-colour row.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3);
    ycbcrRowToRgb(ycbcrTables(), decoded, rgb.data(), width);
    // The form passed on says rgb, so this second call cannot enter the same branch again.
    keepDecodedPixels({3, ColourSpace::rgb, false}, map, colourClass, rgb.data(), width, kept);
    return;
  }
  const int step = form.colourMapped ? 1 : (form.components < 3 ? 1 : 3);
  if (paletteClass(colourClass)) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* at = decoded + x * step;
      // Indexes and grey values are indexes into the map the palette was loaded from.
      kept[x] = step == 1 ? at[0] : threeThreeTwoIndex(decodedColour(form, map, at));
    }
    return;
  }
  for (int x = 0; x < width; ++x) {
    const Rgb8 colour = decodedColour(form, map, decoded + x * step);
    kept[3 * x] = colour.red;
    kept[3 * x + 1] = colour.green;
    kept[3 * x + 2] = colour.blue;
  }
}

void packHighColour(int colourClass, bool rgbOrder, Rgb8 colour, std::uint8_t* out) {
  switch (colourClass) {
    case kColourHigh15:
      // Red 255, green 0 and blue 8 give 31 << 10 | 1 = 0x7c01.
      putLittle16(out, (colour.red >> 3) << 10 | (colour.green >> 3) << 5 | colour.blue >> 3);
      return;
    case kColourHigh16:
      // Green has six bits here, so it loses only two, and red moves up one place.
      putLittle16(out, (colour.red >> 3) << 11 | (colour.green >> 2) << 5 | colour.blue >> 3);
      return;
    default:
      out[0] = rgbOrder ? colour.red : colour.blue;
      out[1] = colour.green;
      out[2] = rgbOrder ? colour.blue : colour.red;
      return;
  }
}

Rgb8 unpackHighColour(int colourClass, bool rgbOrder, const std::uint8_t* in) {
  // Read before the class is looked at, so `in` must hold at least two bytes; the 24-bit case
  // reads three.
  const unsigned word = in[0] | in[1] << 8;
  switch (colourClass) {
    case kColourHigh15:
      return {static_cast<std::uint8_t>((word >> 10 & 31) << 3),
              static_cast<std::uint8_t>((word >> 5 & 31) << 3),
              static_cast<std::uint8_t>((word & 31) << 3)};
    case kColourHigh16:
      return {static_cast<std::uint8_t>((word >> 11 & 31) << 3),
              static_cast<std::uint8_t>((word >> 5 & 63) << 2),
              static_cast<std::uint8_t>((word & 31) << 3)};
    default:
      return rgbOrder ? Rgb8{in[0], in[1], in[2]} : Rgb8{in[2], in[1], in[0]};
  }
}

std::uint8_t sixteenGreyLevel(Rgb8 colour, bool greyPicture) {
  // Red alone decides for a grey picture: 200 / 16 = 12.
  if (greyPicture) return static_cast<std::uint8_t>(colour.red / 16);
  // The weights add up to 100, so white gives 25500 / 1594 = 15. The divisor keeps the result
  // below 16, since 16 x 1594 is 25504.
  return static_cast<std::uint8_t>((30 * colour.red + 59 * colour.green + 11 * colour.blue) / 1594);
}

}  // namespace viewer
