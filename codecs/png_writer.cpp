/*
 * Drives libpng's writing side and hands its output to the caller's ByteSink. The public functions
 * keep the state and call small inner steps, each of which sets its own jump point before it
 * enters libpng. A sink failure is raised as a libpng error, jumps back into the running step and
 * becomes a false result. The calls go in the order start, rows from the top, finish, close.
 */
#include "codecs/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace codecs {

struct PngWriter {
  png_structp png = nullptr;
  // Stays null until libpng has created it; closePngWriter relies on that to release a
  // half-started writer.
  png_infop info = nullptr;
  // Borrowed: the sink has to outlive the writer.
  ByteSink* sink = nullptr;
  bool failed = false;
};

namespace {

// putBytes reports trouble only through the sink's flag here, so the flag is looked at after each
// block. png_error does not return.
void writeToSink(png_structp png, png_bytep bytes, png_size_t count) {
  auto* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
  putBytes(*writer->sink, bytes, count);
  if (writer->sink->failed) png_error(png, "write failed");
}

// Given explicitly because libpng would otherwise use its own flush, which takes the io pointer
// for a FILE.
void flushNothing(png_structp) {}

// libpng requires that an error handler never return; the jump lands in the step now running.
void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass as
// ASCII.
bool plainAscii(const char* text) {
  for (const char* c = text; *c; ++c)
    if (static_cast<unsigned char>(*c) >= 0x80) return false;
  return true;
}

// The steps that call libpng; its error exit comes back here.
bool writeStart(PngWriter& writer, int width, int height, const PngText* texts, int textCount) {
  // At most eight texts are taken; those after the eighth are left out.
  png_text chunks[8];
  if (textCount > 8) textCount = 8;
  // Set anew in each step, since a jump into a function that has already returned is undefined.
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_set_write_fn(writer.png, &writer, writeToSink, flushNothing);
  png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width),
               static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Clears the language fields too, which libpng reads for international text and accepts as null.
  std::memset(chunks, 0, sizeof chunks);
  for (int index = 0; index < textCount; ++index) {
    // "lettre" goes out as tEXt; a text with é, two bytes above 0x7F in UTF-8, goes out as iTXt.
    chunks[index].compression =
        plainAscii(texts[index].text) ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
    chunks[index].key = const_cast<png_charp>(texts[index].key);
    chunks[index].text = const_cast<png_charp>(texts[index].text);
    chunks[index].text_length = std::strlen(texts[index].text);
  }
  // libpng copies keys and texts, so the local array may end with this function.
  png_set_text(writer.png, writer.info, chunks, textCount);
  png_write_info(writer.png, writer.info);
  return true;
}

bool writeRow(PngWriter& writer, const std::uint8_t* rgb) {
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_write_row(writer.png, rgb);
  return true;
}

bool writeEnd(PngWriter& writer) {
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_write_end(writer.png, writer.info);
  return true;
}

}  // namespace

PngWriter* startPngWriter(ByteSink& sink, int width, int height, const PngText* texts,
                          int textCount) {
  auto* writer = new (std::nothrow) PngWriter;
  if (!writer) return nullptr;
  writer->sink = &sink;
  writer->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (writer->png) writer->info = png_create_info_struct(writer->png);
  // Covers a failed creation of either structure as well, since info stays null when png does.
  if (!writer->info || !writeStart(*writer, width, height, texts, textCount)) {
    closePngWriter(writer);
    return nullptr;
  }
  return writer;
}

bool writePngRow(PngWriter& writer, const std::uint8_t* rgb) {
  // Once failed is set libpng is not entered again, and each later call returns false.
  if (!writer.failed && !writeRow(writer, rgb)) writer.failed = true;
  return !writer.failed;
}

bool finishPngWriter(PngWriter& writer) {
  if (!writer.failed && !writeEnd(writer)) writer.failed = true;
  return !writer.failed;
}

void closePngWriter(PngWriter* writer) {
  if (!writer) return;
  if (writer->png) png_destroy_write_struct(&writer->png, writer->info ? &writer->info : nullptr);
  delete writer;
}

}  // namespace codecs
