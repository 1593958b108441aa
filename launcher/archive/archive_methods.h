/*
 * Gives the unpacking methods one signature and a table, so that a caller picks one by number and
 * passes it a source and a target.
 */
#pragma once
// The three unpacking methods, indexed by the entry's packing method.
#include <array>
#include <cstdint>

#include "launcher/archive/archive_format.h"
#include "launcher/archive/archive_streams.h"

namespace launcher {

using UnpackMethod = UnpackStatus (*)(const codecs::ByteSource& input, std::uint32_t packedSize,
                                      UnpackTarget& output);

UnpackStatus unpackStored(const codecs::ByteSource& input, std::uint32_t packedSize, UnpackTarget& output);
UnpackStatus unpackLzw(const codecs::ByteSource& input, std::uint32_t packedSize, UnpackTarget& output);
UnpackStatus unpackLzh(const codecs::ByteSource& input, std::uint32_t packedSize, UnpackTarget& output);

// The order is the archive's method numbering. Indexing is unchecked, so a number must first be
// below kPackingMethodCount.
constexpr std::array<UnpackMethod, kPackingMethodCount> kUnpackMethods = {unpackStored, unpackLzw,
                                                                          unpackLzh};

}  // namespace launcher
