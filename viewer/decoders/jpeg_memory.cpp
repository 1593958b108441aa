// The JPEG library's memory: the "JPEGMEM" limit, and the temporary files that hold what does not
// fit under it ("JPG%03d.TMP" in the directory named by TMP or TEMP).
//
// The library leaves two routines of its memory layer to the system: how much memory a picture
// may still take, and opening a backing store. The library as shipped here answers "all of it"
// and "none", so a limited picture would fail; the two routines below replace them by name.
#include <cstddef>
#include <cstdio>  // before the library headers, which use FILE and size_t
#include <cstring>
#include <string>

#include <jpeglib.h>
// jerror.h after jpeglib.h, whose types it uses
#include <jerror.h>

#include "platform/process.h"
#include "viewer/decoders/picture_reader.h"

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

std::string temporaryDirectory() {
  const char* directory = platform::environmentValue("TMP");
  if (directory == nullptr || *directory == '\0') directory = platform::environmentValue("TEMP");
  if (directory == nullptr || *directory == '\0') return ".";
  return directory;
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
// beforehand cannot redirect the writes.
extern "C" void jpeg_open_backing_store(j_common_ptr info, backing_store_struct* store, long) {
  std::string directory = temporaryDirectory();
  if (directory.back() != '/') directory += '/';
  std::string path;
  store->temp_file = nullptr;
  for (int number = 0; number < kMostTemporaryFiles && store->temp_file == nullptr; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "JPG%03d.TMP", number);
    path = directory + name;
    store->temp_file = std::fopen(path.c_str(), "w+bx");
  }
  if (store->temp_file == nullptr) ERREXITS(info, JERR_TFILE_CREATE, path.c_str());
  store->temp_name[0] = '\0';
  if (path.size() < kTemporaryNameLength) {
    path.copy(store->temp_name, path.size());
    store->temp_name[path.size()] = '\0';
  } else {
    std::remove(path.c_str());  // too long a name to keep: the open file lives on unnamed
  }
  store->read_backing_store = readStore;
  store->write_backing_store = writeStore;
  store->close_backing_store = closeStore;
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
