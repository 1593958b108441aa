/*
 * Reads a PNG from a byte stream through libpng and gives it row by row as 8-bit indices, grey or
 * RGB, with transparency already laid over the background. The calls go openPngReader,
 * readPngHeader, readPngRow until it returns false, then closePngReader. They share one PngReader,
 * which the libpng callbacks reach through the pointers registered with libpng. Errors in reading
 * leave libpng by a long jump to a setjmp in the calling function, and the first failure recorded
 * ends the rows. Plain pictures are decoded a row at a time, interlaced ones whole when the first
 * row is asked for.
 */
#include "codecs/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "codecs/byte_order.h"

namespace codecs {

namespace {

constexpr int kSignatureBytes = 8;
constexpr int kLargestSide = 65535;
// An interlaced picture is kept whole before its rows are given; beyond this it is refused.
constexpr std::size_t kLargestInterlacedBytes = std::size_t(1) << 28;

}  // namespace

// Owns the libpng structures and the three buffers, which closePngReader frees; the stream belongs
// to the caller and must outlive the reader.
struct PngReader {
  ByteStream* stream = nullptr;
  PngHooks hooks;
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngFailure failure = PngFailure::none;
  bool streamEnded = false;

  PngPicture picture;
  int channels = 0;     // bytes per pixel delivered by libpng after the transforms
  bool composite = false;  // the last channel is alpha, to be laid over the background
  std::uint8_t background[3] = {};
  std::uint8_t* libpngRow = nullptr;  // one row as libpng gives it
  std::uint8_t* whole = nullptr;      // interlaced pictures: every row
  std::uint8_t** rows = nullptr;
  int nextRow = 0;
};

namespace {

void readFromStream(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  if (streamRead(*reader->stream, out, static_cast<int>(count)) != static_cast<int>(count)) {
    // Set before png_error, which does not return, so that failFromLibpng can tell a file cut
    // short from a damaged one.
    reader->streamEnded = true;
    png_error(png, "end of file");
  }
}

// libpng requires that an error handler never returns. The jump goes to the latest setjmp, whose
// function must still be running, so readInfo, readWhole and readOneRow each set their own.
void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void onWarning(png_structp png, png_const_charp) {
  auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
  if (reader->hooks.warn) reader->hooks.warn(reader->hooks.context);
}

void afterEachRow(png_structp png, png_uint_32, int) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  // Rows given one by one pass the caller's own hands between them.
  if (!reader->picture.interlaced) return;
  if (reader->hooks.poll && !reader->hooks.poll(reader->hooks.context)) {
    // Recorded before the jump: fail keeps the first failure, so the error exit does not turn this
    // into damage.
    reader->failure = PngFailure::stopped;
    png_error(png, "stopped");
  }
}

void fail(PngReader& reader, PngFailure failure) {
  if (reader.failure == PngFailure::none) reader.failure = failure;
}

// After libpng's error exit: the end of the file, or damage.
void failFromLibpng(PngReader& reader) {
  fail(reader, reader.streamEnded ? PngFailure::prematureEnd : PngFailure::damaged);
}

// A sample of the stored depth on the 8-bit scale.
std::uint8_t eightBits(unsigned value, int bitDepth) {
  // Half the divisor is added to round to the nearest value. At depth 2 the sample 2 gives (510 +
  // 1) / 3 = 170, and the largest sample of any depth gives 255.
  if (bitDepth == 16) return static_cast<std::uint8_t>((value * 255u + 32767u) / 65535u);
  const unsigned largest = (1u << bitDepth) - 1;
  return static_cast<std::uint8_t>((value * 255u + largest / 2) / largest);
}

// A weighted mean, rounded to the nearest: colour 200 over 100 with alpha 51 gives (10200 + 20400
// + 127) / 255 = 120. Alpha 255 keeps the colour and alpha 0 gives the background.
std::uint8_t over(std::uint8_t colour, std::uint8_t alpha, std::uint8_t background) {
  return static_cast<std::uint8_t>((colour * alpha + background * (255 - alpha) + 127) / 255);
}

void noteBackground(PngReader& reader, int colourType, int bitDepth) {
  png_color_16p colour = nullptr;
  // With no background chunk the background stays black, as the reader was created.
  if (!png_get_bKGD(reader.png, reader.info, &colour) || !colour) return;
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_colorp palette = nullptr;
    int entries = 0;
    // The index comes from the file, so it is checked against the palette before use.
    if (png_get_PLTE(reader.png, reader.info, &palette, &entries) && colour->index < entries) {
      reader.background[0] = palette[colour->index].red;
      reader.background[1] = palette[colour->index].green;
      reader.background[2] = palette[colour->index].blue;
    }
  } else if (colourType & PNG_COLOR_MASK_COLOR) {
    reader.background[0] = eightBits(colour->red, bitDepth);
    reader.background[1] = eightBits(colour->green, bitDepth);
    reader.background[2] = eightBits(colour->blue, bitDepth);
  } else {
    reader.background[0] = reader.background[1] = reader.background[2] =
        eightBits(colour->gray, bitDepth);
  }
}

// The palette as a colour map, each entry laid over the background by its transparency.
void takePalette(PngReader& reader) {
  png_colorp palette = nullptr;
  int entries = 0;
  png_get_PLTE(reader.png, reader.info, &palette, &entries);
  png_bytep alphas = nullptr;
  int alphaCount = 0;
  png_get_tRNS(reader.png, reader.info, &alphas, &alphaCount, nullptr);
  ColourMap& map = reader.picture.map;
  map.count = entries;
  for (int index = 0; index < entries && index < 256; ++index) {
    // The transparency chunk may list fewer entries than the palette; those past its end are
    // opaque.
    const std::uint8_t alpha = index < alphaCount && alphas ? alphas[index] : 255;
    if (alpha < 255) reader.picture.transparent = true;
    map.red[index] = over(palette[index].red, alpha, reader.background[0]);
    map.green[index] = over(palette[index].green, alpha, reader.background[1]);
    map.blue[index] = over(palette[index].blue, alpha, reader.background[2]);
  }
}

// Chooses what the rows carry and sets libpng's transforms for it.
void chooseTransforms(PngReader& reader, int colourType, int bitDepth) {
  png_structp png = reader.png;
  PngPicture& picture = reader.picture;
  // Must come before takePalette, which lays the entries over this background.
  noteBackground(reader, colourType, bitDepth);
  if (bitDepth == 16) png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    // Gives each index a byte of its own where the file packs several into one.
    if (bitDepth < 8) png_set_packing(png);
    picture.pixels = PngPixels::indexed;
    takePalette(reader);
    reader.channels = 1;
    // The map already carries the transparency of a palette picture, so composite stays false and
    // its rows are copied as they are.
    return;
  }
  if (bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 ||
                     png_get_valid(png, reader.info, PNG_INFO_tRNS) != 0;
  if (png_get_valid(png, reader.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  const bool colour = (colourType & PNG_COLOR_MASK_COLOR) != 0;
  picture.pixels = colour ? PngPixels::rgb : PngPixels::grey;
  picture.transparent = alpha;
  reader.composite = alpha;
  // RGB with alpha makes 4 channels, grey with alpha 2 and plain grey 1. readPngHeader sizes the
  // row buffer by this, so it must agree with the transforms set above.
  reader.channels = (colour ? 3 : 1) + (alpha ? 1 : 0);
}

bool readInfo(PngReader& reader) {
  // An error in any libpng call below comes back here with a nonzero value. The jump runs no
  // destructors, so the locals of this function are kept to plain values.
  if (setjmp(png_jmpbuf(reader.png))) {
    failFromLibpng(reader);
    return false;
  }
  png_set_read_fn(reader.png, &reader, readFromStream);
  png_set_read_status_fn(reader.png, afterEachRow);
  png_set_user_limits(reader.png, kLargestSide, kLargestSide);
  png_read_info(reader.png, reader.info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colourType = 0;
  int interlace = 0;
  png_get_IHDR(reader.png, reader.info, &width, &height, &bitDepth, &colourType, &interlace,
               nullptr, nullptr);
  reader.picture.width = static_cast<int>(width);
  reader.picture.height = static_cast<int>(height);
  reader.picture.bitDepth = bitDepth;
  reader.picture.interlaced = interlace != PNG_INTERLACE_NONE;
  chooseTransforms(reader, colourType, bitDepth);
  // Comes before png_read_update_info, which settles the row layout from the transforms set so
  // far.
  if (reader.picture.interlaced) png_set_interlace_handling(reader.png);
  png_read_update_info(reader.png, reader.info);
  return true;
}

bool readWhole(PngReader& reader) {
  if (setjmp(png_jmpbuf(reader.png))) {
    failFromLibpng(reader);
    return false;
  }
  png_read_image(reader.png, reader.rows);
  return true;
}

bool readOneRow(PngReader& reader) {
  if (setjmp(png_jmpbuf(reader.png))) {
    failFromLibpng(reader);
    return false;
  }
  png_read_row(reader.png, reader.libpngRow, nullptr);
  return true;
}

// Interlaced pictures come whole: every pass refines rows already given.
bool gatherInterlaced(PngReader& reader) {
  const std::size_t rowBytes = static_cast<std::size_t>(reader.picture.width) * reader.channels;
  const std::size_t height = static_cast<std::size_t>(reader.picture.height);
  if (height == 0) return true;
  // A picture of 8192 by 8192 with 4 channels needs exactly 2^28 bytes and is still accepted.
  if (rowBytes * height > kLargestInterlacedBytes) {
    fail(reader, PngFailure::tooLarge);
    return false;
  }
  // Both arrays are stored in the reader at once, so closePngReader frees whichever was allocated
  // if the other fails.
  reader.whole = new (std::nothrow) std::uint8_t[rowBytes * height];
  reader.rows = new (std::nothrow) std::uint8_t*[height];
  if (!reader.whole || !reader.rows) {
    fail(reader, PngFailure::noMemory);
    return false;
  }
  for (std::size_t y = 0; y < height; ++y) reader.rows[y] = reader.whole + y * rowBytes;
  return readWhole(reader);
}

}  // namespace

PngReader* openPngReader(ByteStream& stream, const PngHooks& hooks) {
  auto* reader = new (std::nothrow) PngReader;
  if (!reader) return nullptr;
  reader->stream = &stream;
  reader->hooks = hooks;
  return reader;
}

bool readPngHeader(PngReader& reader, PngPicture& picture) {
  std::uint8_t start[kSignatureBytes + 16] = {};
  // Peeked and not read, because libpng reads the signature itself. The 24 bytes are the signature
  // (8), the chunk's length (4) and name (4), then width and height at 16 and 20.
  const int got = streamPeek(*reader.stream, start, sizeof start);
  if (got < kSignatureBytes || png_sig_cmp(start, 0, kSignatureBytes) != 0) {
    fail(reader, PngFailure::notPng);
    return false;
  }
  // The header chunk follows the signature: its sides tell a picture too large before libpng
  // refuses it in words of its own.
  if (got == static_cast<int>(sizeof start) && std::memcmp(start + 12, "IHDR", 4) == 0 &&
      (bigEndian32(start + 16) > kLargestSide || bigEndian32(start + 20) > kLargestSide)) {
    fail(reader, PngFailure::tooLarge);
    return false;
  }
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning);
  if (reader.png) reader.info = png_create_info_struct(reader.png);
  // Also catches a failed png_create_read_struct, since info is then still null.
  if (!reader.info) {
    fail(reader, PngFailure::noMemory);
    return false;
  }
  if (!readInfo(reader)) return false;
  std::size_t rowBytes = static_cast<std::size_t>(reader.picture.width) * reader.channels;
  // libpng fills libpngRow by its own row size, so a size above the buffer's must be refused
  // before any row is read.
  if (png_get_rowbytes(reader.png, reader.info) > rowBytes) {
    fail(reader, PngFailure::damaged);  // the transforms gave another layout than chosen
    return false;
  }
  reader.libpngRow = new (std::nothrow) std::uint8_t[rowBytes + 1];
  if (!reader.libpngRow) {
    fail(reader, PngFailure::noMemory);
    return false;
  }
  // Filled in on success alone; after a failure the caller's picture is unchanged.
  picture = reader.picture;
  return true;
}

bool readPngRow(PngReader& reader, std::uint8_t* out) {
  // False means either the end of the rows or a failure; pngFailure gives none in the first case.
  if (reader.failure != PngFailure::none || reader.nextRow >= reader.picture.height) return false;
  const std::uint8_t* row = nullptr;
  if (reader.picture.interlaced) {
    // The first row asked for decodes the whole picture. If that fails the failure is recorded,
    // and the check above turns away later calls.
    if (!reader.rows && !gatherInterlaced(reader)) return false;
    row = reader.rows[reader.nextRow];
  } else {
    if (!readOneRow(reader)) return false;
    row = reader.libpngRow;
  }
  ++reader.nextRow;
  const int width = reader.picture.width;
  if (!reader.composite) {
    // out needs width times channels bytes here; with alpha it needs one byte less per pixel, as
    // the alpha is used up below.
    std::memcpy(out, row, static_cast<std::size_t>(width) * reader.channels);
    return true;
  }
  const int colours = reader.channels - 1;
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* pixel = row + x * reader.channels;
    const std::uint8_t alpha = pixel[colours];
    for (int c = 0; c < colours; ++c)
      out[x * colours + c] = over(pixel[c], alpha, reader.background[c]);
  }
  return true;
}

PngFailure pngFailure(const PngReader& reader) { return reader.failure; }

void closePngReader(PngReader* reader) {
  if (!reader) return;
  // Also serves a reader whose opening stopped halfway: info may be null while png is not, and
  // deleting a null buffer does nothing.
  if (reader->png) png_destroy_read_struct(&reader->png, reader->info ? &reader->info : nullptr, nullptr);
  delete[] reader->libpngRow;
  delete[] reader->whole;
  delete[] reader->rows;
  delete reader;
}

}  // namespace codecs
