#include "renderer/imagefiles/native_picture.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/process.h"
#include "platform/files.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/pool.h"
#include "codecs/byte_sink.h"
#include "codecs/byte_order.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {
using namespace codecs;

namespace {

constexpr int kRunBytes = 4;

// The name in capitals, as the messages show it.
void capitalName(const char* name, char* capitals, std::size_t size) {
  std::size_t i = 0;
  for (; name[i] != '\0' && i + 1 < size; ++i)
    capitals[i] = char(std::toupper(static_cast<unsigned char>(name[i])));
  capitals[i] = '\0';
}

[[noreturn]] void stopMissingFile(const char* fileName) {
  char capitals[kPictureNameSize];
  capitalName(fileName, capitals, sizeof capitals);
  consolePrint("\n%s inexistant...", capitals);
  fatalStop(2);
}

[[noreturn]] void stopDiskFull() {
  consolePrint("\nDisque dur saturé...");
  fatalStop(2);
}

void writeHeader(NativePicture& picture, int firstLine, int endLine) {
  codecs::ByteSink sink = codecs::fileSink(picture.stream);
  codecs::putBigEndian16(sink, std::uint16_t(picture.width));
  codecs::putBigEndian16(sink, std::uint16_t(picture.height));
  codecs::putBigEndian16(sink, std::uint16_t(firstLine));
  codecs::putBigEndian16(sink, std::uint16_t(endLine));
  codecs::putByte(sink, 0);
  codecs::putByte(sink, 24);
  if (sink.failed || std::fflush(picture.stream) != 0) stopDiskFull();
}

void createPicture(NativePicture& picture, int firstLine, int endLine) {
  picture.stream = std::fopen(picture.fileName, "wb");
  if (!picture.stream) {
    std::fprintf(stderr, "%s: %s\n", picture.fileName, std::strerror(errno));
    fatalStop(1);
  }
  writeHeader(picture, firstLine, endLine);
}

// What a resumed file holds: its whole lines, and where the last of them ends.
struct ResumeScan {
  int wholeLines = 0;
  long wholeLinesEnd = kNativeHeaderSize;
};

// Reads every run of the file after its header, counting lines with the current width and
// showing their pixels again.
ResumeScan scanLines(std::FILE* file, int width, int firstLine, const PictureResume& resume) {
  ResumeScan scan;
  std::uint8_t block[1024 * kRunBytes];
  long position = kNativeHeaderSize;
  int x = 0;
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) >= kRunBytes) {
    for (std::size_t at = 0; at + kRunBytes <= got; at += kRunBytes) {
      const std::uint8_t* run = block + at;
      if (resume.plot) {
        for (int k = 0; k < run[0] && x + k < width; ++k)
          resume.plot(resume.plotContext, x + k, firstLine + scan.wholeLines, run[3], run[2], run[1]);
      }
      x += run[0];
      position += kRunBytes;
      if (x >= width) {
        x = 0;
        ++scan.wholeLines;
        scan.wholeLinesEnd = position;
      }
    }
    if (got % kRunBytes != 0) break;  // a record cut short ends the file
  }
  return scan;
}

void resumePicture(NativePicture& picture, int& firstLine, const PictureResume& resume) {
  std::FILE* file = std::fopen(picture.fileName, "rb");
  if (!file) stopMissingFile(picture.fileName);
  std::uint8_t header[kNativeHeaderSize];
  char capitals[kPictureNameSize];
  capitalName(picture.fileName, capitals, sizeof capitals);
  if (std::fread(header, 1, sizeof header, file) != sizeof header) {
    std::fclose(file);
    consolePrint("\nS T O P !\nL'image %s est incomplète :\nreprise du calcul impossible.",
                 capitals);
    fatalStop(2);
  }
  // Lines of another width cannot be continued: the file is left as it is.
  const int fileWidth = codecs::bigEndian16(header);
  if (fileWidth != picture.width) {
    std::fclose(file);
    consolePrint("\nS T O P !\nL'image %s a une largeur de %d pts,\nle calcul en demande %d :"
                 "\nreprise du calcul impossible.",
                 capitals, fileWidth, picture.width);
    fatalStop(2);
  }
  ResumeScan scan = scanLines(file, picture.width, firstLine, resume);
  std::fclose(file);

  // A line cut short by a crash is dropped, so the new lines start on a line boundary.
  std::error_code error;
  const auto size = std::filesystem::file_size(picture.fileName, error);
  if (!error && size > std::uintmax_t(scan.wholeLinesEnd))
    std::filesystem::resize_file(picture.fileName, std::uintmax_t(scan.wholeLinesEnd), error);
  if (error) stopMissingFile(picture.fileName);

  picture.stream = std::fopen(picture.fileName, "ab");
  if (!picture.stream) stopMissingFile(picture.fileName);
  firstLine += scan.wholeLines;
}

// At least once a minute the file goes to the disk and is opened again, so a crash leaves
// a file that ends on a line boundary.
void reopenWhenDue(NativePicture& picture) {
  const long long now = picture.clock();
  if (now - picture.lastOpenTime <= kReopenSeconds) return;
  picture.lastOpenTime = now;
  if (!platform::syncFile(picture.stream)) stopDiskFull();
  std::fclose(picture.stream);
  picture.stream = std::fopen(picture.fileName, "ab");
  if (!picture.stream) stopMissingFile(picture.fileName);
}

}  // namespace

NativePicture* openNativePicture(const char* fileName, int width, int height, int& firstLine,
                                 int endLine, const PictureResume* resume) {
  NativePicture* picture = allocateRecord<NativePicture>("≡ Structure Image");
  // A name cut short would be another file: refused, as the system refuses it.
  if (std::strlen(fileName) >= sizeof picture->fileName) {
    std::fprintf(stderr, "%s: %s\n", fileName, std::strerror(ENAMETOOLONG));
    fatalStop(1);
  }
  std::snprintf(picture->fileName, sizeof picture->fileName, "%s", fileName);
  picture->width = width;
  picture->height = height;
  picture->clock = platform::secondsSinceEpoch;
  picture->lastOpenTime = picture->clock();
  if (resume != nullptr)
    resumePicture(*picture, firstLine, *resume);
  else
    createPicture(*picture, firstLine, endLine);
  return picture;
}

void writeNativeLine(NativePicture& picture, const std::uint8_t* pixelLine) {
  // Runs are gathered and handed to the stream a block at a time: a write per byte cost the
  // thread that hands lines over more than the tracing of a simple line.
  codecs::ByteSink sink = codecs::fileSink(picture.stream);
  std::uint8_t block[1024 * kRunBytes];
  std::size_t used = 0;
  int x = 0;
  while (x < picture.width) {
    const std::uint8_t* first = pixelLine + 4 * x;
    int length = 1;
    while (length < kLongestRun && x + length < picture.width) {
      const std::uint8_t* next = first + 4 * length;
      if (next[0] != first[0] || next[1] != first[1] || next[2] != first[2]) break;
      ++length;
    }
    block[used++] = std::uint8_t(length);
    block[used++] = first[2];
    block[used++] = first[1];
    block[used++] = first[0];
    x += length;
    if (used == sizeof block || x == picture.width) {
      codecs::putBytes(sink, block, used);
      used = 0;
    }
  }
  // The stream buffers, so a full disk shows here rather than at the run's first byte.
  if (sink.failed || std::fflush(picture.stream) != 0) stopDiskFull();
  reopenWhenDue(picture);
}

void closeNativePicture(NativePicture& picture) {
  if (!picture.stream) return;
  const bool synced = platform::syncFile(picture.stream);
  std::fclose(picture.stream);
  picture.stream = nullptr;
  if (!synced) stopDiskFull();
}

bool startNativeReader(NativeReader& reader, std::FILE* file) {
  reader = NativeReader{};
  if (!file) return false;
  std::uint8_t header[kNativeHeaderSize];
  if (std::fread(header, 1, sizeof header, file) != sizeof header) {
    std::fclose(file);
    return false;
  }
  reader.file = file;
  reader.header.width = codecs::bigEndian16(header);
  reader.header.height = codecs::bigEndian16(header + 2);
  reader.header.firstLine = codecs::bigEndian16(header + 4);
  reader.header.endLine = codecs::bigEndian16(header + 6);
  reader.header.bitsPerPixel = header[9];
  return true;
}

bool openNativeReader(NativeReader& reader, const char* fileName) {
  return startNativeReader(reader, std::fopen(fileName, "rb"));
}

bool readNativeLine(NativeReader& reader, std::uint8_t* rgb) {
  const int width = reader.header.width;
  int x = 0;
  while (!reader.ended && x < width) {
    std::uint8_t run[kRunBytes];
    if (!reader.file || std::fread(run, 1, sizeof run, reader.file) != sizeof run) {
      reader.ended = true;
      break;
    }
    const int length = run[0] < width - x ? run[0] : width - x;
    for (int k = 0; k < length; ++k, ++x) {
      rgb[3 * x] = run[3];
      rgb[3 * x + 1] = run[2];
      rgb[3 * x + 2] = run[1];
    }
  }
  std::memset(rgb + 3 * x, 0, std::size_t(3) * std::size_t(width - x));
  ++reader.linesRead;
  return x == width;
}

bool readPictureRow(NativeReader& reader, std::uint8_t* rgb) {
  if (reader.rowsRead++ < reader.header.firstLine) {
    std::memset(rgb, 0, std::size_t(3) * std::size_t(reader.header.width));
    return false;
  }
  return readNativeLine(reader, rgb);
}

void closeNativeReader(NativeReader& reader) {
  if (reader.file) std::fclose(reader.file);
  reader.file = nullptr;
}

}  // namespace renderer
