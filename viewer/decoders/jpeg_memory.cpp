// The JPEG library's memory: the "JPEGMEM" limit, and the temporary files that hold what does not
// fit under it ("JPG%03d.TMP" in the directory named by TMP or TEMP).
//
// The library leaves two routines of its memory layer to the system: how much memory a picture
// may still take, and opening a backing store. The library as shipped here answers "all of it"
// and "none", so a limited picture would fail; the two routines below replace them by name.
//
// The library's error exit jumps over these routines: they keep no object with a destructor.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>  // before the library headers, which use FILE and size_t
#include <cstring>

#include <jpeglib.h>
// jerror.h after jpeglib.h, whose types it uses
#include <jerror.h>

#include "platform/machine.h"
#include "platform/process.h"
#include "viewer/decoders/jpeg_memory.h"
#include "viewer/decoders/picture_reader.h"

namespace viewer {

namespace {

constexpr int kTemporaryNameLength = 64;
constexpr int kMostTemporaryFiles = 1000;  // JPG000.TMP .. JPG999.TMP

}  // namespace

// The library's record of one backing store: its three routines, then the system's own fields.
struct backing_store_struct {
  void (*read_backing_store)(j_common_ptr info, backing_store_struct* store, void* buffer,
                             long fileOffset, long byteCount);
  void (*write_backing_store)(j_common_ptr info, backing_store_struct* store, void* buffer,
                              long fileOffset, long byteCount);
  void (*close_backing_store)(j_common_ptr info, backing_store_struct* store);
  std::FILE* temp_file;
  char temp_name[kTemporaryNameLength];  // empty when the file is already removed
};

namespace {

void readStore(j_common_ptr info, backing_store_struct* store, void* buffer, long fileOffset,
               long byteCount) {
  if (std::fseek(store->temp_file, fileOffset, SEEK_SET) != 0) ERREXIT(info, JERR_TFILE_SEEK);
  if (std::fread(buffer, 1, static_cast<std::size_t>(byteCount), store->temp_file) !=
      static_cast<std::size_t>(byteCount))
    ERREXIT(info, JERR_TFILE_READ);
}

void writeStore(j_common_ptr info, backing_store_struct* store, void* buffer, long fileOffset,
                long byteCount) {
  if (fileOffset < 0 || byteCount < 0 || fileOffset + byteCount > kMostBackingStoreBytes)
    ERREXIT(info, JERR_TFILE_WRITE);
  if (std::fseek(store->temp_file, fileOffset, SEEK_SET) != 0) ERREXIT(info, JERR_TFILE_SEEK);
  if (std::fwrite(buffer, 1, static_cast<std::size_t>(byteCount), store->temp_file) !=
      static_cast<std::size_t>(byteCount))
    ERREXIT(info, JERR_TFILE_WRITE);
}

void closeStore(j_common_ptr, backing_store_struct* store) {
  std::fclose(store->temp_file);
  store->temp_file = nullptr;
  if (store->temp_name[0] != '\0') std::remove(store->temp_name);
}

}  // namespace

extern "C" std::size_t jpeg_mem_available(j_common_ptr info, std::size_t, std::size_t mostNeeded,
                                          std::size_t alreadyAllocated) {
  const long limit = info->mem->max_memory_to_use;
  if (limit <= 0) return mostNeeded;
  const auto allowed = static_cast<std::size_t>(limit);
  return allowed > alreadyAllocated ? allowed - alreadyAllocated : 0;
}

// Creates the first free JPG%03d.TMP; an existing file is never opened, so a name placed there
// beforehand cannot redirect the writes. A store larger than what the picture's files may
// still take is refused before anything is written.
extern "C" void jpeg_open_backing_store(j_common_ptr info, backing_store_struct* store,
                                        long totalBytesNeeded) {
  store->temp_file = nullptr;
  store->temp_name[0] = '\0';
  auto* budget = static_cast<JpegStoreBudget*>(info->client_data);
  if (budget != nullptr) {
    if (totalBytesNeeded > budget->bytesLeft) ERREXIT1(info, JERR_OUT_OF_MEMORY, 1);
    budget->bytesLeft -= totalBytesNeeded;
  }
  const char* directory = jpegTemporaryDirectory();
  const std::size_t length = std::strlen(directory);
  const char* separator = length > 0 && directory[length - 1] == '/' ? "" : "/";
  char path[PATH_MAX];
  bool fits = false;
  for (int number = 0; number < kMostTemporaryFiles && store->temp_file == nullptr; ++number) {
    const int written = std::snprintf(path, sizeof path, "%s%sJPG%03d.TMP", directory, separator, number);
    fits = written > 0 && written < static_cast<int>(sizeof path);
    if (!fits) break;
    store->temp_file = std::fopen(path, "w+bx");
  }
  if (store->temp_file == nullptr) {
    // The library's message keeps the start of the name.
    info->err->msg_code = JERR_TFILE_CREATE;
    const char* name = fits ? path : directory;
    const std::size_t kept = std::min<std::size_t>(std::strlen(name), JMSG_STR_PARM_MAX - 1);
    std::memcpy(info->err->msg_parm.s, name, kept);
    info->err->msg_parm.s[kept] = '\0';
    info->err->error_exit(info);
  }
  const std::size_t pathLength = std::strlen(path);
  if (pathLength < kTemporaryNameLength)
    std::memcpy(store->temp_name, path, pathLength + 1);
  else
    std::remove(path);
  store->read_backing_store = readStore;
  store->write_backing_store = writeStore;
  store->close_backing_store = closeStore;
}

const char* jpegTemporaryDirectory() {
  const char* directory = platform::environmentValue("TMP");
  if (directory == nullptr || *directory == '\0') directory = platform::environmentValue("TEMP");
  if (directory == nullptr || *directory == '\0') return ".";
  return directory;
}

long long jpegBackingStoreRoom() {
  const long long free = platform::freeDiskBytesAt(jpegTemporaryDirectory());
  // A disk that cannot be asked leaves the bound alone; the writes then tell.
  if (free < 0 || free > kMostBackingStoreBytes) return kMostBackingStoreBytes;
  return free;
}

long jpegMemoryLimit(const char* setting) {
  if (setting == nullptr) return 0;
  long thousands = 0;
  const char* at = setting;
  for (; *at >= '0' && *at <= '9'; ++at) {
    thousands = thousands * 10 + (*at - '0');
    if (thousands > 1000000000L) return 0;  // beyond any sensible limit: none
  }
  if (at == setting) return 0;
  if (*at == 'm' || *at == 'M') thousands *= 1000;
  return thousands * 1000;
}

}  // namespace viewer
