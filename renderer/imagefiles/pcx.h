#pragma once
// The run-length coding of one PCX plane.
#include <cstddef>
#include <cstdint>

#include "codecs/byte_sink.h"

namespace renderer {
using namespace codecs;

// Pairs (0xC0 | count, byte) cover at most 63 bytes and leave the last byte of a run to
// the next step; single bytes of 0xC0 or more are escaped with 0xC1. 7 7 7 7 9 gives
// C3 07 07 09.
void encodePcxPlane(codecs::ByteSink& sink, const std::uint8_t* bytes, std::size_t count);

}  // namespace renderer
