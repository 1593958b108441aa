#pragma once
// The renderer's own picture (".kld"): a 10-byte header (width, height, first line, end of
// the line range, 0, 24; 16-bit fields big-endian) followed by each line coded on its own as
// runs of equal pixels. The render writes it line by line; the exports, the GIF writer and
// the texture loaders read it back through the reader below.
#include <cstdint>
#include <cstdio>


namespace renderer {

constexpr int kNativeHeaderSize = 10;
constexpr int kPictureNameSize = 4096;  // the system's path limit, the terminator included
constexpr int kLongestRun = 254;
constexpr long long kReopenSeconds = 60;  // the file is closed and reopened at least this often

// One run of equal pixels in the file, in its byte order.
struct LineRun {
  std::uint8_t length;  // 1 to 254 pixels
  std::uint8_t blue;
  std::uint8_t green;
  std::uint8_t red;
};

using SecondsClock = long long (*)();  // whole seconds, for the periodic reopen

struct NativePicture {
  char fileName[kPictureNameSize];  // own copy, extension included
  std::FILE* stream;               // open for writing or appending, bytes untranslated
  std::int32_t width;              // pixels per line
  std::int32_t height;             // lines of the picture
  long long lastOpenTime;          // when the stream was last opened or reopened
  SecondsClock clock;              // tests replace it to reach the reopen without waiting
};

// The preview's plot routine, called for the pixels found again when a render resumes, with
// the context given beside it.
using PreviewPlot = void (*)(void* context, int x, int y, int red, int green, int blue);

// How a render continues the picture on disk: the lines found again are shown through plot
// (when it is not null).
struct PictureResume {
  PreviewPlot plot = nullptr;
  void* plotContext = nullptr;
};

// Creates the picture, or, when resume is given, continues the one on disk: its complete
// lines are shown again through the resume's plot, a line cut short at the end of the file is
// removed, and firstLine advances past the lines already there. endLine is the end of the
// line range written into a new header. Every failure stops the run with its message.
NativePicture* openNativePicture(const char* fileName, int width, int height, int& firstLine,
                                 int endLine, const PictureResume* resume);

// Appends one line: width pixels of 4 bytes each (red, green, blue, one byte ignored).
void writeNativeLine(NativePicture& picture, const std::uint8_t* pixelLine);

// Pushes the file to the disk and closes it.
void closeNativePicture(NativePicture& picture);

// ---- Reading a native picture back ----

struct NativeHeader {
  int width = 0;
  int height = 0;
  int firstLine = 0;
  int endLine = 0;
  int bitsPerPixel = 0;
};

struct NativeReader {
  std::FILE* file = nullptr;
  NativeHeader header;
  int linesRead = 0;     // file lines handed out so far, whole or filled
  int rowsRead = 0;      // picture rows handed out by readPictureRow
  bool ended = false;    // the file ran out: every further line is black
};

// Opens the file ("rb") and reads its header. False when it cannot be opened or is shorter
// than its header (nothing stays open then).
bool openNativeReader(NativeReader& reader, const char* fileName);
// The same over a stream the caller opened (for instance through openOnSearchList); the
// reader takes the stream over and closes it, also on failure.
bool startNativeReader(NativeReader& reader, std::FILE* file);

// Reads the next line into rgb (header.width x 3 bytes: red, green, blue per pixel). Pixels
// that the file does not hold (a short file, a picture of fewer lines than its height) are
// black; a run that passes the line end is cut there. Never reads past the end of the file.
// True when the whole line came from the file.
bool readNativeLine(NativeReader& reader, std::uint8_t* rgb);

// The same, by picture row: a picture rendered over a line range holds its lines from the
// header's first line on, so the rows above it are black. The exports read this way.
bool readPictureRow(NativeReader& reader, std::uint8_t* rgb);

void closeNativeReader(NativeReader& reader);

}  // namespace renderer
