#pragma once
// Writing pixels and lines into the mode set by setMode, one writer per colour class, chosen
// through a table. The byte address of (x, y) is y x bytes per line + x x bytes per pixel (for
// 16 colours x / 8 within each plane); the bank is the address / 65536, the rest the offset in
// the A000h window. A line that crosses a bank boundary is written in two parts with a bank
// change between them.
#include <cstdint>
#include <span>

#include "videocard/bank_switching.h"

namespace videocard {

// Pixel values: 16 colours the colour index 0 .. 15; 256 colours the index; 15-bit words
// 5-5-5 and 16-bit words 5-6-5, red highest; 24-bit red << 16 | green << 8 | blue (stored
// blue, green, red).
using PixelWriter = void (*)(VideoCardState& state, int x, int y, std::uint32_t value);
// `count` pixels from (x, y) rightwards, given in the class's memory format: 16 and 256
// colours one byte (colour index) per pixel, 15/16 bits two bytes (low first), 24 bits
// three bytes (blue, green, red).
using LineWriter = void (*)(VideoCardState& state, int x, int y, const std::uint8_t* pixels,
                            int count);

PixelWriter pixelWriterFor(int colourClass);  // null for an unknown class
LineWriter lineWriterFor(int colourClass);
int bytesPerPixel(int colourClass);  // in the line format: 1, 1, 2, 2, 3

// Through the writers of the state's mode; nothing happens before a mode is set.
void writePixel(VideoCardState& state, int x, int y, std::uint32_t value);
void writeLine(VideoCardState& state, int x, int y, std::span<const std::uint8_t> pixels);

// Zeroes the whole video memory: 16 banks of 64 KB (all four planes in 16 colours).
void clearVideoMemory(VideoCardState& state);

}  // namespace videocard
