/*
 * Copies a stored entry to the target in pieces of at most 8192 bytes, stopping at the first
 * failed read or refused write.
 */
#include "launcher/archive_methods.h"

namespace {
constexpr std::size_t kStoredPiece = 8192;
}

UnpackStatus unpackStored(const ByteSource& input, std::uint32_t packedSize, UnpackTarget& output) {
  unsigned char piece[kStoredPiece];
  std::uint32_t left = packedSize;
  while (left > 0) {
    const std::size_t wanted = left < kStoredPiece ? left : kStoredPiece;
    const long got = input.read(input.context, piece, wanted);
    // Each read must fill its piece completely; a shorter count, zero or a negative one gives
    // ReadFailed.
    if (got != static_cast<long>(wanted)) return UnpackStatus::ReadFailed;
    const UnpackStatus status = emitUnpacked(output, piece, wanted);
    if (status != UnpackStatus::Ok) return status;
    left -= static_cast<std::uint32_t>(wanted);
  }
  return UnpackStatus::Ok;
}
