/*
 * Loads a picture file into three tables of row pointers, one per channel, for use as a mapping or
 * an engraving. Both entry points fill a PictureLoad and call loadPicture, which picks the loader
 * from the file name. Each loader opens the file, checks its header, calls allocateChannels and
 * only then stores rows; rows the file lacks stay on a shared black row. For an engraving the
 * darkest and brightest pixels are tracked on the way. Errors do not return to the caller: the
 * file is closed, a message printed and the run stopped.
 */
#include "renderer/imagefiles/texture_pictures.h"

#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "renderer/runtime/console.h"
#include "renderer/runtime/pool.h"
#include "renderer/runtime/run_state.h"
#include "codecs/byte_order.h"
#include "codecs/byte_source.h"
#include "codecs/colour_table.h"
#include "codecs/png_reader.h"
#include "codecs/targa.h"
#include "renderer/imagefiles/gif_decoder.h"
#include "renderer/imagefiles/native_picture.h"
#include "renderer/runtime/fatal_stop.h"
#include "renderer/runtime/open_on_search_list.h"

namespace renderer {
using namespace codecs;

namespace {

// The texts in which a mapping picture and an engraving picture differ.
struct PictureTexts {
  // Passed to checkAllocation to say which kind of picture ran out of memory.
  const char* label;
  const char* notValid;
  const char* cannotOpenNativeOrTarga;
  const char* targaSignature;
  const char* targaCompressed;
  // Takes two arguments, the name and then the depth, so it cannot go through stopWithName.
  const char* targaDepth;
  // Takes the line length alone, without a file name.
  const char* lineLength;
  const char* pngSignature;
  const char* pngUnreadable;
};

// Filled by position: the strings must stand in the order of the fields, or a message is printed
// with the wrong arguments.
constexpr PictureTexts kMappingTexts = {
    "≡ Texture Plaquer image",
    "\nS T O P !\nLe fichier texture %s n'est pas valable.",
    "\nS T O P !\nProblème pour ouvrir fichier texture %s\ncar introuvable ou inexistant.",
    "\nS T O P !\nFichier texture %s :\n · signature TGA invalide.",
    "\nS T O P !\nFichier texture %s :\n · TGA compressé.\nKaleid ne lit que le TGA non compressé.",
    "\nS T O P !\nFichier texture %s :\n · TGA de %d bits par pixel.\nKaleid ne lit que le TGA "
    "24 bits.",
    "\nS T O P !\n≡ Texture Plaquer image :\n · mauvaise longueur de ligne (%d).",
    "\nS T O P !\nFichier texture %s :\n · signature PNG invalide.",
    "\nS T O P !\nFichier texture %s :\n · fichier PNG illisible.",
};

// Each string needs the same placeholders in the same order as its counterpart above, since one
// call prints either.
constexpr PictureTexts kEngravingTexts = {
    "≡ Structure Graver image",
    "\nS T O P !\nLe fichier à graver %s n'est pas valable.",
    "\nS T O P !\nProblème pour ouvrir fichier %s\ncar introuvable ou inexistant.",
    "\nS T O P !\nFichier à graver %s :\n · signature TGA invalide.",
    "\nS T O P !\nFichier à graver %s :\n · TGA compressé.\nKaleid ne lit que le TGA non "
    "compressé.",
    "\nS T O P !\nFichier à graver %s :\n · TGA de %d bits par pixel.\nKaleid ne lit que le TGA "
    "24 bits.",
    "\nS T O P !\n≡ Fichier de structure Graver image :\n · mauvaise longueur de ligne (%d).",
    "\nS T O P !\nFichier à graver %s :\n · signature PNG invalide.",
    "\nS T O P !\nFichier à graver %s :\n · fichier PNG illisible.",
};

// The GIF texts from here on are shared, so an engraving picture in GIF form is also reported as a
// texture file.
constexpr const char* kTextureCannotOpen =
    "\nS T O P !\nProblème pour ouvrir fichier texture %s\ncar introuvable ou inexistant.";
constexpr const char* kGifSignature = "\nS T O P !\nFichier texture %s :\n · signature GIF invalide.";
constexpr const char* kGifGlobalTable =
    "\nS T O P !\nFichier texture %s :\n · palette de couleurs globale attendue.";
constexpr const char* kGifSeparator =
    "\nS T O P !\nFichier texture %s :\n · séparateur d'image attendu.";
constexpr const char* kGifInterlaced =
    "\nS T O P !\nFichier texture %s :\n · format GIF entrelacé.\nKaleid ne travaille qu'avec du "
    "GIF non-entrelacé.";
constexpr const char* kGifBadCodes =
    "\nS T O P !\nFichier texture %s :\n · mauvaise somme de code retournée.";

constexpr int kTargaTrueColour = 2;
constexpr int kGifScreenSize = 7;
constexpr int kGifImageDescriptorSize = 9;
// The buffer size of the byte stream, used for PNG files too.
constexpr int kGifStreamBytes = 4096;

// One loading: the picture being filled and what the messages need.
struct PictureLoad {
  const PictureTexts* texts;
  // For messages only; the file is opened under the name as given.
  char upperName[kNameBufferSize];
  ChannelPicture* picture;
  Engraving* engraving;  // null for a mapping picture
  std::FILE* file;       // the open picture file, closed before any stop
  const SearchList* searchList;  // where the file is looked for
  unsigned char* blackRows[3];  // the row shared by every row the file does not hold
  codecs::ColourMap colours;     // GIF colour table; entries the file omits stay black
  // Also the index of the row to fill next.
  int rowsStored;                // GIF rows received so far
};

// A name longer than the buffer is cut to kNameBufferSize - 1 characters, and the terminating null
// is written in either case.
void keepUpperName(PictureLoad& load, const char* name) {
  std::size_t length = 0;
  for (; name[length] != '\0' && length + 1 < sizeof load.upperName; ++length)
    load.upperName[length] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[length])));
  load.upperName[length] = '\0';
}

void closeFile(PictureLoad& load) {
  if (load.file) std::fclose(load.file);
  // Cleared so that a second call does nothing; several paths close the file and then reach a stop
  // that closes it again.
  load.file = nullptr;
}

// Prints a message line by line: with a long file name a whole message would not fit the
// console's buffer, its lines always do.
void printByLines(const char* format, ...) __attribute__((format(printf, 1, 2)));
void printByLines(const char* format, ...) {
  char text[4 * kNameBufferSize + 256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  const char* start = text;
  while (*start) {
    // The search starts one character on, because a line carries its break in front: "\nS T O P
    // !\nLe fichier" gives "\nS T O P !" and then "\nLe fichier". Starting at the break itself
    // would give length 0, and the loop would not advance.
    const char* end = std::strchr(start + 1, '\n');
    const int length = end ? static_cast<int>(end - start) : static_cast<int>(std::strlen(start));
    // The text goes in as an argument, not as the format, so a percent sign in a file name is
    // printed as it is.
    consolePrint("%.*s", length, start);
    start += length;
  }
}

// The format must take exactly one %s. The file is closed first because fatalStop does not come
// back.
[[noreturn]] void stopWithName(PictureLoad& load, const char* format) {
  closeFile(load);
  printByLines(format, load.upperName);
  fatalStop(1);
}

// Matches anywhere in the name, not only at its end, and in these two spellings only: "Bois.Tga"
// matches neither ".tga" nor ".TGA".
bool nameHolds(const char* name, const char* lower, const char* upper) {
  return std::strstr(name, lower) || std::strstr(name, upper);
}

void* allocateOrStop(PictureLoad& load, std::size_t size) {
  void* block = poolAllocate(size);
  // Closed before checkAllocation, which is relied on not to return for a null block.
  if (!block) closeFile(load);
  return checkAllocation(block, load.texts->label);
}

// Tables of height row pointers per channel; every row starts as the shared black row, so
// memory grows only with the rows the file really holds.
void allocateChannels(PictureLoad& load, int width, int height) {
  ChannelPicture& picture = *load.picture;
  picture.width = width;
  picture.height = height;
  // Addresses of the picture's own table pointers, so that the loop can set red, green and blue
  // alike.
  unsigned char*** tables[3] = {&picture.red, &picture.green, &picture.blue};
  for (int channel = 0; channel < 3; ++channel) {
    auto* black = static_cast<unsigned char*>(allocateOrStop(load, static_cast<std::size_t>(width)));
    std::memset(black, 0, static_cast<std::size_t>(width));
    load.blackRows[channel] = black;
    auto** rows = static_cast<unsigned char**>(
        allocateOrStop(load, sizeof(unsigned char*) * static_cast<std::size_t>(height)));
    // A picture 480 rows high whose file holds 100 ends up with 380 entries per channel pointing
    // at this one row.
    for (int y = 0; y < height; ++y) rows[y] = black;
    *tables[channel] = rows;
  }
}

// Brightness is the plain mean of the three channels, from 0 to 1: pure red gives 1/3. The limits
// can only move apart.
void noteBrightness(Engraving& engraving, int red, int green, int blue) {
  const double brightness = (red / 255.0 + green / 255.0 + blue / 255.0) / 3;
  if (brightness > engraving.brightest) engraving.brightest = brightness;
  if (brightness < engraving.darkest) engraving.darkest = brightness;
}

// Row y from red, green, blue bytes per pixel.
void storeRow(PictureLoad& load, int y, const std::uint8_t* rgb) {
  ChannelPicture& picture = *load.picture;
  const auto width = static_cast<std::size_t>(picture.width);
  unsigned char** tables[3] = {picture.red, picture.green, picture.blue};
  for (int channel = 0; channel < 3; ++channel) {
    // A new block replaces the pointer in the table. Writing through the old pointer would colour
    // every missing row, since they share it.
    auto* row = static_cast<unsigned char*>(allocateOrStop(load, width));
    for (std::size_t x = 0; x < width; ++x) row[x] = rgb[3 * x + channel];
    tables[channel][y] = row;
  }
  if (load.engraving)
    for (std::size_t x = 0; x < width; ++x)
      noteBrightness(*load.engraving, rgb[3 * x], rgb[3 * x + 1], rgb[3 * x + 2]);
}

// The black pixels of the rows the file did not hold count like any other.
void noteMissingRows(PictureLoad& load) {
  // Brightness limits exist only for an engraving; a mapping picture has nothing to update.
  if (!load.engraving) return;
  const ChannelPicture& picture = *load.picture;
  // Looking at red is enough, because storing a row replaces the pointers of all three channels.
  for (int y = 0; y < picture.height; ++y)
    if (picture.red[y] == load.blackRows[0]) {
      // One black pixel stands for all the missing ones: it takes the darkest value to 0, and more
      // of them would change nothing.
      noteBrightness(*load.engraving, 0, 0, 0);
      return;
    }
}

void openPictureFile(PictureLoad& load, const char* name, const char* cannotOpen) {
  load.file = openOnSearchList(load.searchList, name, "rb");
  if (!load.file) stopWithName(load, cannotOpen);
}

std::unique_ptr<std::uint8_t[]> lineBuffer(PictureLoad& load, int width) {
  // Three bytes per pixel, whatever the file stores, plus one. Unlike the picture rows this comes
  // from the heap and goes when the loader returns.
  std::unique_ptr<std::uint8_t[]> line(
      new (std::nothrow) std::uint8_t[3 * static_cast<std::size_t>(width) + 1]);
  if (!line) {
    closeFile(load);
    checkAllocation(nullptr, load.texts->label);
  }
  return line;
}

// ---- Native picture ----

void loadNative(PictureLoad& load, const char* name) {
  openPictureFile(load, name, load.texts->cannotOpenNativeOrTarga);
  // The reader takes the stream over and closes it, also when the header is short.
  NativeReader reader;
  const bool started = startNativeReader(reader, load.file);
  // Has to come before the test: stopWithName closes load.file, which must be the reader's present
  // handle and not the one handed over.
  load.file = reader.file;
  if (!started) stopWithName(load, load.texts->notValid);
  const int width = reader.header.width;
  const int height = reader.header.height;
  // Tested before allocateChannels, so that no table or row of zero bytes is asked for.
  if (width == 0 || height == 0) stopWithName(load, load.texts->notValid);
  allocateChannels(load, width, height);
  std::unique_ptr<std::uint8_t[]> rgb = lineBuffer(load, width);
  // The end is tested before each read, so the line during which the reader reaches it is still
  // stored.
  for (int y = 0; y < height && !reader.ended; ++y) {
    readNativeLine(reader, rgb.get());
    storeRow(load, y, rgb.get());
  }
  closeFile(load);
}

// ---- Targa ----

void checkTargaHeader(PictureLoad& load, const codecs::TargaHeader& header, bool complete) {
  const int type = header.imageType;
  // Tested first, because a compressed file would otherwise fail the next check and be reported as
  // having a bad signature.
  if (complete && type > codecs::kTargaRunLengthTypes && type <= codecs::kTargaRunLengthTypes + 3)
    stopWithName(load, load.texts->targaCompressed);
  // A file shorter than a header lands here too, whatever type its bytes seem to name.
  if (!complete || type != kTargaTrueColour) stopWithName(load, load.texts->targaSignature);
  if (header.pixelBits != 24) {
    closeFile(load);
    printByLines(load.texts->targaDepth, load.upperName, header.pixelBits);
    fatalStop(1);
  }
}

void loadTarga(PictureLoad& load, const char* name) {
  openPictureFile(load, name, load.texts->cannotOpenNativeOrTarga);
  std::FILE* file = load.file;
  // Zeroed so that the fields of a short file are parsed from defined bytes before the length is
  // judged.
  std::uint8_t bytes[codecs::kTargaHeaderBytes] = {};
  const bool complete = std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;
  const codecs::TargaHeader header = codecs::targaHeaderFrom(bytes);
  checkTargaHeader(load, header, complete);
  const int width = header.width;
  const int height = header.height;
  if (width == 0 || height == 0) stopWithName(load, load.texts->notValid);

  // The identification field and a colour map that a true-colour file may carry come first.
  long skipped = header.idLength;
  if (header.mapType != 0) skipped += header.mapBytes();
  // Counted from the start of the file, so the position does not depend on what was read before.
  std::fseek(file, codecs::kTargaHeaderBytes + skipped, SEEK_SET);

  allocateChannels(load, width, height);
  std::unique_ptr<std::uint8_t[]> stored = lineBuffer(load, width);
  std::unique_ptr<std::uint8_t[]> rgb = lineBuffer(load, width);
  const std::size_t lineBytes = 3 * static_cast<std::size_t>(width);
  // The loop follows the order of the file. With 200 rows stored bottom first, row 0 goes to
  // picture row 199, and a short file then lacks the upper part of the picture.
  for (int row = 0; row < height; ++row) {
    const std::size_t got = std::fread(stored.get(), 1, lineBytes, file);
    // Nothing was read, so this row and the rest keep the shared black one.
    if (got == 0) break;
    // A line cut short is filled up with zeros: its missing pixels turn black, and no bytes of the
    // line before show through.
    std::memset(stored.get() + got, 0, lineBytes - got);
    for (std::size_t pixel = 0; pixel < lineBytes; pixel += 3)
      codecs::targaPixel(stored.get() + pixel, 3, rgb.get() + pixel);
    // Rows stored bottom first are turned back into picture order.
    storeRow(load, header.topFirst() ? row : height - 1 - row, rgb.get());
    // The partial row has been stored by now; the file holds no more.
    if (got < lineBytes) break;
  }
  closeFile(load);
}

// ---- GIF ----

bool takeGifRow(void* context, const std::uint8_t* indices, int length) {
  // The context is the PictureLoad that loadGif put into the row sink.
  auto& load = *static_cast<PictureLoad*>(context);
  ChannelPicture& picture = *load.picture;
  // The channel rows are picture.width bytes long, so a line of another length would be read past
  // its end or stored incomplete.
  if (length != picture.width) {
    closeFile(load);
    consolePrint(load.texts->lineLength, length);
    fatalStop(1);
  }
  // Refuses a surplus row before rowsStored could index past the tables.
  if (load.rowsStored >= picture.height) return false;
  unsigned char** tables[3] = {picture.red, picture.green, picture.blue};
  const auto width = static_cast<std::size_t>(picture.width);
  for (int channel = 0; channel < 3; ++channel) {
    auto* row = static_cast<unsigned char*>(allocateOrStop(load, width));
    const std::uint8_t* table = channel == 0 ? load.colours.red
                                : channel == 1 ? load.colours.green
                                               : load.colours.blue;
    // The file holds indices; the colour is looked up here, once per channel.
    for (std::size_t x = 0; x < width; ++x) row[x] = table[indices[x]];
    tables[channel][load.rowsStored] = row;
  }
  const codecs::ColourMap& map = load.colours;
  if (load.engraving)
    for (std::size_t x = 0; x < width; ++x)
      noteBrightness(*load.engraving, map.red[indices[x]], map.green[indices[x]],
                     map.blue[indices[x]]);
  ++load.rowsStored;
  // False as soon as the last row is in: for a height of 200, the 200th call returns it.
  return load.rowsStored < picture.height;
}

void loadGif(PictureLoad& load, const char* name) {
  openPictureFile(load, name, kTextureCannotOpen);
  std::FILE* file = load.file;
  // The header and the data come through one buffered stream.
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::fileByteSource(file), kGifStreamBytes);
  std::uint8_t signature[6] = {};
  // Six bytes without a null, hence memcmp. Only this signature passes; "GIF89a" stops with the
  // same message as any other file.
  if (codecs::streamRead(stream, signature, sizeof signature) != sizeof signature ||
      std::memcmp(signature, "GIF87a", sizeof signature) != 0)
    stopWithName(load, kGifSignature);
  std::uint8_t screen[kGifScreenSize] = {};
  // The count read is not tested, but the buffer is zeroed: a file ending before the flags shows
  // no global table and stops just below.
  codecs::streamRead(stream, screen, sizeof screen);
  // The picture takes the size of the screen. The image descriptor's own size is not looked at;
  // takeGifRow rejects lines of another width.
  const int width = codecs::littleEndian16(screen);
  const int height = codecs::littleEndian16(screen + 2);
  const std::uint8_t flags = screen[4];
  if (!(flags & 0x80)) stopWithName(load, kGifGlobalTable);
  // The low three bits hold a power less one: 0 means 2 colours, 7 means 256.
  const int entries = 1 << ((flags & 7) + 1);
  codecs::readColourTable(stream, entries, codecs::ColourOrder::redGreenBlue, load.colours);
  // The image has to follow the colour table directly; any other block in between stops the
  // loading.
  if (codecs::streamGetByte(stream) != 0x2C) stopWithName(load, kGifSeparator);
  std::uint8_t descriptor[kGifImageDescriptorSize] = {};
  codecs::streamRead(stream, descriptor, sizeof descriptor);
  const std::uint8_t imageFlags = descriptor[8];
  // A table belonging to the image is refused too, with the message that asks for a global one.
  if (imageFlags & 0x80) stopWithName(load, kGifGlobalTable);
  if (imageFlags & 0x40) stopWithName(load, kGifInterlaced);
  if (width == 0 || height == 0) stopWithName(load, load.texts->notValid);

  allocateChannels(load, width, height);
  const GifRowSink sink{takeGifRow, &load};
  int badCodes = 0;
  const int state = decodeGifImage(stream, width, sink, badCodes);
  closeFile(load);
  // A negative state is only reported, and the rows decoded so far are kept; bad codes, in
  // contrast, stop the run.
  if (state < 0) consolePrint("\nDécodeur GIF retourne état %d.", state);
  if (badCodes > 0) stopWithName(load, kGifBadCodes);
}

// ---- PNG ----

// Stops with the message of a PNG that cannot be read, the reader released first.
[[noreturn]] void stopOnPng(PictureLoad& load, codecs::PngReader* reader) {
  // Fetched before the reader is closed, since the failure is asked of the reader itself.
  const codecs::PngFailure failure = codecs::pngFailure(*reader);
  codecs::closePngReader(reader);
  stopWithName(load, failure == codecs::PngFailure::notPng ? load.texts->pngSignature
                                                           : load.texts->pngUnreadable);
}

void loadPng(PictureLoad& load, const char* name) {
  openPictureFile(load, name, load.texts->cannotOpenNativeOrTarga);
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::fileByteSource(load.file), kGifStreamBytes);
  codecs::PngReader* reader = codecs::openPngReader(stream, codecs::PngHooks{});
  if (!reader) {
    closeFile(load);
    checkAllocation(nullptr, load.texts->label);
  }
  codecs::PngPicture picture;
  if (!codecs::readPngHeader(*reader, picture)) stopOnPng(load, reader);
  const int width = picture.width;
  allocateChannels(load, width, picture.height);
  // Large enough for the widest form, three bytes per pixel; grey and indexed rows use only the
  // first width bytes.
  std::unique_ptr<std::uint8_t[]> row = lineBuffer(load, width);
  std::unique_ptr<std::uint8_t[]> rgb = lineBuffer(load, width);
  const codecs::ColourMap& map = picture.map;
  for (int y = 0; y < picture.height; ++y) {
    if (!codecs::readPngRow(*reader, row.get())) {
      // A file cut short keeps the rows it holds, the others stay black, as with the other kinds.
      if (codecs::pngFailure(*reader) == codecs::PngFailure::prematureEnd) break;
      stopOnPng(load, reader);
    }
    for (int x = 0; x < width; ++x) {
      std::uint8_t* out = rgb.get() + 3 * x;
      // Meaningful for grey and indexed rows, where one byte is one pixel; the rgb case does not
      // use it.
      const std::uint8_t value = row[x];
      switch (picture.pixels) {
        case codecs::PngPixels::rgb:
          std::memcpy(out, row.get() + 3 * x, 3);
          break;
        case codecs::PngPixels::grey:
          out[0] = out[1] = out[2] = value;
          break;
        case codecs::PngPixels::indexed:
          out[0] = map.red[value];
          out[1] = map.green[value];
          out[2] = map.blue[value];
          break;
      }
    }
    storeRow(load, y, rgb.get());
  }
  // Released before the file, since its stream reads from that file.
  codecs::closePngReader(reader);
  closeFile(load);
}

int loadPicture(PictureLoad& load, const char* name) {
  // Done before any loader runs, because their messages print this copy of the name.
  keepUpperName(load, name);
  // The kinds are tried in this order, so "BOIS.TGA.GIF" is a Targa file.
  if (nameHolds(name, ".kld", ".KLD"))
    loadNative(load, name);
  else if (nameHolds(name, ".tga", ".TGA"))
    loadTarga(load, name);
  else if (nameHolds(name, ".gif", ".GIF"))
    loadGif(load, name);
  else if (nameHolds(name, ".png", ".PNG"))
    loadPng(load, name);
  else
    stopWithName(load, load.texts->notValid);
  // Only now are the row tables final, so the rows still black are those the file did not hold.
  noteMissingRows(load);
  return load.picture->height;
}

}  // namespace

int loadMappingPicture(const SearchList* searchList, const char* name, ImageMapping& mapping) {
  // Empty braces zero every field: no file open, no rows stored, and engraving null, which
  // switches the brightness tracking off.
  PictureLoad load{};
  load.searchList = searchList;
  load.texts = &kMappingTexts;
  load.picture = &mapping.picture;
  return loadPicture(load, name);
}

int loadEngravingPicture(const SearchList* searchList, const char* name, Engraving& engraving) {
  PictureLoad load{};
  load.searchList = searchList;
  load.texts = &kEngravingTexts;
  load.picture = &engraving.picture;
  load.engraving = &engraving;
  // Set before loading, because the pixels only widen this range. A picture with brightness from
  // 0.6 to 0.8 ends with 0.5 and 0.8, so the range always includes 0.5.
  engraving.brightest = 0.5;
  engraving.darkest = 0.5;
  return loadPicture(load, name);
}

}  // namespace renderer
