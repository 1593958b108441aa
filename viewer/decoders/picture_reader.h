#pragma once
// The viewer's picture decoders (GIF, Targa, PPM/PGM of our own, JPEG through libjpeg) behind one
// interface. The display hands a byte stream and a sink of five routines; decodePicture reads the
// header, asks the sink how to decode (method selection), then calls output start, the colour map
// (colour-mapped output only), one call per row, and output end. An error ends the picture with
// a message; information lines and warnings go to the sink's message routine by trace level.
//
// Texts are UTF-8 here; whoever puts them on the screen converts them (platform/codepage.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "codecs/byte_source.h"
#include "codecs/colour_table.h"

namespace viewer {
using namespace codecs;

// ---------------------------------------------------------------------------------------------
// Bytes in: the shared buffered stream (codecs/byte_source.h), with room to put one byte back
// and to look at the first bytes, which tell the format.

// ---------------------------------------------------------------------------------------------
// What a reader tells after its header

enum class PictureFormat { gif, ppm, jpeg, targa, png };

// Format by the first byte of the file alone: 0 Targa, 'G' GIF, 'P' PPM/PGM, anything else
// JPEG; the last word when nothing else decides.
PictureFormat pictureFormatOf(int firstByte);

// The reader for a file: by its first byte where that decides for sure (0: Targa, which no
// other format starts with), else by the extension of its name (may be null), else by the
// signature its first bytes carry, else by pictureFormatOf. first holds count bytes (up to
// kFormatProbeBytes) from the start of the file.
constexpr int kFormatProbeBytes = 18;
PictureFormat choosePictureFormat(const std::uint8_t* first, int count, const char* fileName);

enum class ColourSpace { grey, rgb, ycbcr };

// How delivered rows map to picture rows (the row number is also given with each row).
enum class RowOrder {
  topDown,
  bottomUp,      // Targa without the top-left flag: the first row read is the last row
  gifInterlace,  // rows 0, 8, 16...; 4, 12...; 2, 6...; 1, 3...
};

// The entries that hold colours are counted; the map is always announced as 256 to the display.
using ColourMap = codecs::ColourMap;

struct PictureHeader {
  PictureFormat format = PictureFormat::jpeg;
  int width = 0;
  int height = 0;
  int components = 0;  // 1 (colour indexes or grey) or 3 (RGB)
  ColourSpace colourSpace = ColourSpace::grey;
  int bitsPerSample = 8;
  bool ownColourMap = false;  // GIF and colour-mapped Targa: rows are indexes into colourMap
  ColourMap colourMap;
  RowOrder rowOrder = RowOrder::topDown;
  bool grey = false;     // the picture itself is grey (grey Targa, PGM, grey JPEG)
  char sampling[12] = {};  // JPEG colour pictures: " (h1v1)", " (h2v1)", " (h2v2)"...; else ""
};

// Chosen by the display at method selection; used by the JPEG decoder only (our own readers
// always deliver what their header announced).
struct DecodeOptions {
  bool greyOutput = false;       // one grey component per pixel
  int quantizeColours = 0;       // 0 = full colour; 16 or 256 = colour-mapped output (colour
                                 // pictures only: grey output stays one grey byte per pixel)
  bool twoPassQuantize = false;  // else one pass
  bool dither = false;           // Floyd-Steinberg dithering when quantizing
  bool blockSmoothing = false;
  bool interpolateChroma = true;  // 2x2 chroma sampling: interpolating upsampling (high quality)
  bool ycbcrOutput = false;       // colour rows stay Y, Cb, Cr for the display's own tables
};

// What the rows carry once the output starts (after the options are applied).
struct PictureOutput {
  int width = 0;
  int height = 0;
  int components = 0;  // bytes per pixel in a row: 1 or 3
  ColourSpace colourSpace = ColourSpace::grey;
  bool colourMapped = false;  // rows are indexes into the colour map given before the rows
};

// ---------------------------------------------------------------------------------------------
// The display's side

// Each routine returns nullptr to go on, or a message that ends the picture as an error
// (the display's "E" for Esc during decoding, "" for Esc at output start).
struct PictureSink {
  void* context = nullptr;
  const char* (*selectMethod)(void* context, const PictureHeader& header,
                              DecodeOptions& options) = nullptr;
  const char* (*startOutput)(void* context, const PictureOutput& output) = nullptr;
  const char* (*colourMap)(void* context, const ColourMap& map) = nullptr;
  // One row: width × components bytes, for picture row rowNumber (0 = top).
  const char* (*row)(void* context, const std::uint8_t* pixels, int rowNumber) = nullptr;
  void (*endOutput)(void* context) = nullptr;
  // An information line or a warning that passed the trace level. May be null.
  void (*message)(void* context, const char* text) = nullptr;
  // Asked now and then while a long step runs before or between rows (a progressive JPEG is
  // read whole first): a message ends the picture, as from row. May be null.
  const char* (*poll)(void* context) = nullptr;
};

// The error that ended a picture: its format, up to four numbers, and the text with them.
struct PictureMessage {
  const char* format = nullptr;  // one of the constants below, a sink's message, or libjpeg's
  int numbers[4] = {};
  int numberCount = 0;
  char text[200] = {};
};

struct DecodeResult {
  bool failed = false;  // an error (or a sink) ended the picture
  PictureMessage error;
  int warnings = 0;  // warnings given, shown or not
  bool sawHeader = false;
  PictureHeader header;
};

// The viewer runs at trace level 0: information lines (level 1) stay hidden and only the first
// warning of a picture (level 0; later ones level 3) reaches the sink.
constexpr int kViewerTraceLevel = 0;

// Decodes one picture from the stream, whose first byte is still unread. Every allocation is
// released before it returns.
DecodeResult decodePicture(codecs::ByteStream& stream, const PictureSink& sink,
                           int traceLevel = kViewerTraceLevel, const char* fileName = nullptr);

// ---------------------------------------------------------------------------------------------
// The readers' side: one record per picture, one routine table per format

struct PictureDecoder {
  codecs::ByteStream* stream = nullptr;
  int traceLevel = kViewerTraceLevel;
  const PictureSink* sink = nullptr;
  int warnings = 0;
  bool failed = false;
  PictureMessage error;
  PictureHeader header;
  void* state = nullptr;  // the reader's own record, released by its close routine
};

struct PictureReader {
  bool (*open)(PictureDecoder& decoder);        // allocates the reader's state
  bool (*readHeader)(PictureDecoder& decoder);  // fills decoder.header
  // Applies the options; fills what the rows carry and, for colour-mapped output, the map.
  bool (*startOutput)(PictureDecoder& decoder, const DecodeOptions& options,
                      PictureOutput& output, ColourMap& map);
  // Reads the next row into pixels (output width × components bytes); returns the picture row
  // it belongs to, or -1 after an error.
  int (*readRow)(PictureDecoder& decoder, std::uint8_t* pixels);
  void (*close)(PictureDecoder& decoder);  // releases the state; safe after any failure
};

const PictureReader& gifReader();
const PictureReader& targaReader();
const PictureReader& ppmReader();
const PictureReader& jpegReader();
const PictureReader& pngReader();
const PictureReader& readerFor(PictureFormat format);

// Decodes with the given reader, whatever the first byte says.
DecodeResult decodePictureWith(const PictureReader& reader, codecs::ByteStream& stream,
                               const PictureSink& sink, int traceLevel = kViewerTraceLevel);

// The bytes the JPEG library may take for the value of "JPEGMEM": thousands of bytes, or
// millions with a trailing "m" ("2000" and "2m" both give 2 000 000); 0 = no limit.
long jpegMemoryLimit(const char* setting);

// Ends the picture with the formatted message; always returns false.
bool decoderError(PictureDecoder& decoder, const char* format, int first = 0, int second = 0,
                  int third = 0, int fourth = 0, int numberCount = 0);
// An information line of the given level (shown when level <= trace level).
void decoderTrace(PictureDecoder& decoder, int level, const char* text);
// A warning: level 0 for the first one of the picture, level 3 afterwards.
void decoderWarning(PictureDecoder& decoder, const char* text);

// ---------------------------------------------------------------------------------------------
// Messages (used exactly as they stand)

namespace picturetext {
// Before any reader
inline constexpr char kEmptyFile[] = "Fichier vide...";
inline constexpr char kPutBackFailed[] = "Echec en retour";
// GIF
inline constexpr char kNotGif[] = "Ceci n'est pas un fichier GIF.";
inline constexpr char kGifPrematureEnd[] = "Fin de fichier prématurée dans fichier GIF.";
inline constexpr char kGifInconsistent[] = "Image incohérente dans fichier GIF.";
inline constexpr char kGifBadCodeSize[] = "Code %d erroné.";
inline constexpr char kGifAnomaly[] = "Anomalie dans fichier GIF.";
inline constexpr char kGifVersion[] = "Warning: unexpected GIF version number '%c%c%c'";
inline constexpr char kGifNonsquare[] = "Warning: nonsquare pixels in input";
inline constexpr char kGifExtension[] = "Ignoring GIF extension block of type 0x%02x";
inline constexpr char kGifBogusChar[] = "Bogus input char 0x%02x, ignoring";
inline constexpr char kGifInfo[] = "%ux%ux%d GIF image";
// Targa
inline constexpr char kTargaShortHeader[] = "Fin de fichier inattendue...";
inline constexpr char kTargaUnsupported[] = "Format de fichier TARGA non supporté.";
inline constexpr char kTargaMapTooLarge[] = "Palette trop large.";
inline constexpr char kTargaMapUnsupported[] = "Palette TARGA non supportée.";
inline constexpr char kTargaPrematureEnd[] = "Fin de fichier prématurée dans fichier TARGA.";
inline constexpr char kTargaMappedInfo[] = "%ux%u colormapped Targa image";
inline constexpr char kTargaRgbInfo[] = "%ux%u RGB Targa image";
inline constexpr char kTargaGreyInfo[] = "%ux%u grayscale Targa image";
// PPM and PGM
inline constexpr char kNotPpm[] = "Not a PPM file";
inline constexpr char kPpmPrematureEnd[] = "Premature EOF in PPM file";
inline constexpr char kPpmBogusData[] = "Bogus data in PPM file";
inline constexpr char kPgmTextInfo[] = "%ux%u text PGM image";
inline constexpr char kPpmTextInfo[] = "%ux%u text PPM image";
inline constexpr char kPgmRawInfo[] = "%ux%u PGM image";
inline constexpr char kPpmRawInfo[] = "%ux%u PPM image";
// PNG
inline constexpr char kNotPng[] = "Ceci n'est pas un fichier PNG.";
inline constexpr char kPngPrematureEnd[] = "Fin de fichier prématurée dans fichier PNG.";
inline constexpr char kPngDamaged[] = "Fichier PNG endommagé.";
inline constexpr char kPngTooLarge[] = "Image PNG trop grande.";
inline constexpr char kPngNoMemory[] = "Mémoire insuffisante pour l'image PNG.";
inline constexpr char kPngAnomaly[] = "Anomalie dans fichier PNG.";
inline constexpr char kPngInfo[] = "%ux%u PNG image";
}  // namespace picturetext

}  // namespace viewer
