/*
 * Copies an entry that was stored unpacked from the source to the target, piece by piece through a
 * fixed buffer; emitUnpacked applies the size limit and keeps the check value.
 */
#include "launcher/archive/archive_methods.h"

namespace launcher {

namespace {
constexpr std::size_t kStoredPiece = 8192;
}

UnpackStatus unpackStored(const codecs::ByteSource& input, std::uint32_t packedSize, UnpackTarget& output) {
  unsigned char piece[kStoredPiece];
  std::uint32_t left = packedSize;
  // For example, 10000 bytes go as 8192 and then 1808; a size of 0 reads nothing and is Ok.
  while (left > 0) {
    const std::size_t wanted = left < kStoredPiece ? left : kStoredPiece;
    std::size_t filled = 0;
    // A source may deliver less than asked, so reading goes on until the piece is full.
    while (filled < wanted) {
      const long got = input.read(input.context, piece + filled, wanted - filled);
      if (got <= 0) return UnpackStatus::ReadFailed;  // the data ends before its length
      filled += static_cast<std::size_t>(got);
    }
    const UnpackStatus status = emitUnpacked(output, piece, wanted);
    if (status != UnpackStatus::Ok) return status;
    left -= static_cast<std::uint32_t>(wanted);
  }
  return UnpackStatus::Ok;
}

}  // namespace launcher
