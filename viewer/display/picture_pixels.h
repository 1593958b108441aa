#pragma once
// Pixels on their way from the decoder to the screen. A decoded row is first turned into the
// kept form (palette modes: one colour-map index per pixel; 15, 16 and 24-bit modes: red,
// green, blue bytes, not yet adjusted); a kept pixel then becomes the mode's memory format.
#include <cstdint>

#include "viewer/display/colour_adjust.h"
#include "viewer/decoders/picture_reader.h"

namespace viewer {

// Bytes per pixel of the kept form: 1 in the 16 and 256-colour modes, else 3.
int keptBytesPerPixel(int colourClass);

// What the decoded rows carry, as the display sees them.
struct DecodedRowForm {
  int components = 1;
  ColourSpace colourSpace = ColourSpace::grey;
  bool colourMapped = false;
};

// The colour map the palette modes show for rows that bring none of their own: 256 greys for
// grey rows, 3-3-2 levels for full-colour rows.
ColourMap greyColourMap();
ColourMap threeThreeTwoColourMap();
std::uint8_t threeThreeTwoIndex(Rgb8 colour);

// Turns `width` decoded pixels into the kept form. `map` gives the colours of indexes (for the
// full-colour modes); it may be null when the rows are not colour-mapped.
void keepDecodedPixels(const DecodedRowForm& form, const ColourMap* map, int colourClass,
                       const std::uint8_t* decoded, int width, std::uint8_t* kept);

// One colour in the memory format of a 15, 16 or 24-bit mode (24 bits: blue, green, red, or
// red, green, blue with rgbOrder), and back (the dropped low bits come back as zeros).
void packHighColour(int colourClass, bool rgbOrder, Rgb8 colour, std::uint8_t* out);
Rgb8 unpackHighColour(int colourClass, bool rgbOrder, const std::uint8_t* in);

// The grey level 0..15 a colour shows as in the 16-colour modes.
std::uint8_t sixteenGreyLevel(Rgb8 colour, bool greyPicture);

}  // namespace viewer
