/*
 * Passes unpacked bytes on to the sink, and counts and checks them only once written.
 */
#include "launcher/archive/archive_streams.h"

#include "launcher/archive/archive_crc.h"

namespace launcher {

UnpackStatus emitUnpacked(UnpackTarget& target, const unsigned char* bytes, std::size_t count) {
  // Subtracting avoids the overflow that written + count could have; this check keeps written
  // within limit.
  if (count > target.limit - target.written) return UnpackStatus::TooLong;
  if (count == 0) return UnpackStatus::Ok;
  codecs::putBytes(target.sink, bytes, count);
  if (target.sink.failed) return UnpackStatus::WriteFailed;
  target.written += static_cast<std::uint32_t>(count);
  target.crc = updateArchiveCrc(target.crc, bytes, count);
  return UnpackStatus::Ok;
}

}  // namespace launcher
