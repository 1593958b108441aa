// The common part of the picture readers: the decode sequence through the sink, the choice of
// a reader, and the error, trace and warning messages.
#include "viewer/decoders/picture_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>

namespace viewer {

namespace {

void copyText(char* out, std::size_t capacity, const char* text) {
  // Passing the text through "%s" keeps any percent sign in it literal. A longer text is cut to
  // capacity - 1 bytes plus the terminator, and null becomes an empty text.
  std::snprintf(out, capacity, "%s", text != nullptr ? text : "");
}

// Ends the picture with a sink's own message (its text is taken as it stands).
void failWithSinkMessage(PictureDecoder& decoder, const char* message) {
  decoder.failed = true;
  decoder.error = PictureMessage{};
  // Only the pointer is kept here, so whoever reads format later depends on the sink's string
  // still existing; text holds its own copy.
  decoder.error.format = message;
  copyText(decoder.error.text, sizeof decoder.error.text, message);
}

// Runs the reader once its header is read; false when the picture ended early.
bool deliverPicture(PictureDecoder& decoder, const PictureReader& reader) {
  const PictureSink& sink = *decoder.sink;
  DecodeOptions options;
  if (sink.selectMethod != nullptr) {
    // The test is on the pointer, so even a message with no characters ends the picture. The same
    // holds for the sink calls below.
    if (const char* stop = sink.selectMethod(sink.context, decoder.header, options)) {
      failWithSinkMessage(decoder, stop);
      return false;
    }
  }
  PictureOutput output;
  ColourMap map;
  // The reader settles the output before the sink hears of it, because the options can change
  // components and colour mapping from what the header announced.
  if (!reader.startOutput(decoder, options, output, map)) return false;
  if (sink.startOutput != nullptr) {
    if (const char* stop = sink.startOutput(sink.context, output)) {
      failWithSinkMessage(decoder, stop);
      return false;
    }
  }
  if (output.colourMapped && sink.colourMap != nullptr) {
    if (const char* stop = sink.colourMap(sink.context, map)) {
      failWithSinkMessage(decoder, stop);
      return false;
    }
  }
  // One row buffer serves the whole picture: 640 pixels of 3 components take 1920 bytes. Each
  // readRow overwrites it, so a sink must copy whatever it wants to keep after its row routine
  // returns.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(output.width) *
                                   static_cast<std::size_t>(std::max(output.components, 1)));
  // This counts rows and says nothing of their position. An interlaced GIF may return 0, 8, 16 on
  // successive calls, and that returned number is what the sink gets.
  for (int delivered = 0; delivered < output.height; ++delivered) {
    const int rowNumber = reader.readRow(decoder, pixels.data());
    if (rowNumber < 0) return false;
    if (sink.row != nullptr) {
      if (const char* stop = sink.row(sink.context, pixels.data(), rowNumber)) {
        failWithSinkMessage(decoder, stop);
        return false;
      }
    }
  }
  // Reached only when every row was delivered; an error or a sink's stop leaves earlier, so a sink
  // can't rely on this call for its cleanup.
  if (sink.endOutput != nullptr) sink.endOutput(sink.context);
  return true;
}

}  // namespace

PictureFormat pictureFormatOf(int firstByte) {
  if (firstByte == 0) return PictureFormat::targa;
  if (firstByte == 'G') return PictureFormat::gif;
  if (firstByte == 'P') return PictureFormat::ppm;
  return PictureFormat::jpeg;
}

namespace {

bool endsWith(const std::string& name, const char* extension) {
  const std::size_t length = std::strlen(extension);
  // The name must be strictly longer than the extension, so a file called just ".gif" doesn't
  // match. This also keeps the subtraction from wrapping below zero.
  return name.size() > length && name.compare(name.size() - length, length, extension) == 0;
}

// By the extension, without regard to case; false when it names none of the formats.
bool formatByName(const char* fileName, PictureFormat& format) {
  if (fileName == nullptr) return false;
  std::string name(fileName);
  // The cast matters for accented names: tolower is undefined for negative values, which UTF-8
  // bytes become where char is signed.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Extension {
    const char* text;
    PictureFormat format;
  };
  static constexpr Extension kExtensions[] = {
      {".gif", PictureFormat::gif},   {".png", PictureFormat::png},   {".jpg", PictureFormat::jpeg},
      {".jpeg", PictureFormat::jpeg}, {".jpe", PictureFormat::jpeg},  {".jfif", PictureFormat::jpeg},
      {".tga", PictureFormat::targa}, {".vda", PictureFormat::targa}, {".icb", PictureFormat::targa},
      {".vst", PictureFormat::targa}, {".ppm", PictureFormat::ppm},   {".pgm", PictureFormat::ppm},
      {".pnm", PictureFormat::ppm},
  };
  for (const Extension& extension : kExtensions)
    if (endsWith(name, extension.text)) {
      format = extension.format;
      return true;
    }
  return false;
}

bool startsWith(const std::uint8_t* first, int count, const char* signature, int length) {
  return count >= length && std::memcmp(first, signature, static_cast<std::size_t>(length)) == 0;
}

// A Targa header whose colour map type, image type and pixel size all make sense.
bool looksLikeTarga(const std::uint8_t* first, int count) {
  // The pixel size is read from index 16, so a shorter probe can't be judged and is refused.
  if (count < kFormatProbeBytes) return false;
  const int type = first[2];
  const int bits = first[16];
  return first[1] <= 1 && (type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11) &&
         (bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32);
}

// Tries the fixed signatures first and the Targa check last, since that one only tests whether a
// few header fields are plausible. format is left untouched when nothing matches.
bool formatBySignature(const std::uint8_t* first, int count, PictureFormat& format) {
  if (startsWith(first, count, "GIF8", 4)) {
    format = PictureFormat::gif;
  } else if (startsWith(first, count, "\x89PNG\r\n\x1a\n", 8)) {
    format = PictureFormat::png;
  } else if (startsWith(first, count, "\xff\xd8\xff", 3)) {
    format = PictureFormat::jpeg;
  } else if (count >= 2 && first[0] == 'P' && first[1] >= '1' && first[1] <= '6') {
    format = PictureFormat::ppm;
  } else if (looksLikeTarga(first, count)) {
    format = PictureFormat::targa;
  } else {
    return false;
  }
  return true;
}

}  // namespace

PictureFormat choosePictureFormat(const std::uint8_t* first, int count, const char* fileName) {
  if (count < 1) return PictureFormat::jpeg;
  if (first[0] == 0) return PictureFormat::targa;
  PictureFormat format = PictureFormat::jpeg;
  // The extension wins over the contents: PNG bytes named "rendu.gif" go to the GIF reader. The
  // signature is examined only when the name settles nothing.
  if (formatByName(fileName, format) || formatBySignature(first, count, format)) return format;
  return pictureFormatOf(first[0]);
}

const PictureReader& readerFor(PictureFormat format) {
  using Reader = const PictureReader& (*)();
  // Indexed by PictureFormat: gif, ppm, jpeg, targa, png.
  static constexpr Reader kReaders[] = {gifReader, ppmReader, jpegReader, targaReader, pngReader};
  // Catches a format added at the end of the enumeration without a reader here. It compares the
  // size only, so two swapped entries would still compile.
  static_assert(std::size(kReaders) == static_cast<std::size_t>(PictureFormat::png) + 1);
  return kReaders[static_cast<std::size_t>(format)]();
}

// Returns false so that a reader can fail with a single return statement. All four numbers are
// always passed to snprintf, which ignores those the format doesn't use: "Code %d erroné." with
// first = 13 gives "Code 13 erroné.". The format may therefore take at most four values, all of
// int size. numberCount is merely recorded and doesn't affect the text.
bool decoderError(PictureDecoder& decoder, const char* format, int first, int second, int third,
                  int fourth, int numberCount) {
  decoder.failed = true;
  PictureMessage& error = decoder.error;
  error = PictureMessage{};
  error.format = format;
  error.numbers[0] = first;
  error.numbers[1] = second;
  error.numbers[2] = third;
  error.numbers[3] = fourth;
  error.numberCount = std::clamp(numberCount, 0, 4);
  std::snprintf(error.text, sizeof error.text, format, first, second, third, fourth);
  return false;
}

void decoderTrace(PictureDecoder& decoder, int level, const char* text) {
  if (level > decoder.traceLevel) return;
  if (decoder.sink != nullptr && decoder.sink->message != nullptr)
    decoder.sink->message(decoder.sink->context, text);
}

void decoderWarning(PictureDecoder& decoder, const char* text) {
  // The level is taken before the count goes up. At trace level 0 the first warning passes (0 > 0
  // is false) and the second is dropped (3 > 0), yet both are counted.
  const int level = decoder.warnings == 0 ? 0 : 3;
  ++decoder.warnings;
  decoderTrace(decoder, level, text);
}

namespace {

// close runs on every path, even after a failed open, so a reader's close must cope with state
// that was never allocated. The result of deliverPicture can be ignored because a failure is
// already recorded in the decoder.
DecodeResult runReader(const PictureReader& reader, PictureDecoder& decoder) {
  DecodeResult result;
  if (reader.open(decoder) && reader.readHeader(decoder)) {
    result.sawHeader = true;
    // Copied before delivery, so the caller still gets the header when a sink or a damaged row
    // ends the picture later.
    result.header = decoder.header;
    deliverPicture(decoder, reader);
  }
  reader.close(decoder);
  return result;
}

// The decoder borrows the stream and the sink by address; both must outlive the decode.
PictureDecoder decoderOver(codecs::ByteStream& stream, const PictureSink& sink, int traceLevel) {
  PictureDecoder decoder;
  decoder.stream = &stream;
  decoder.sink = &sink;
  decoder.traceLevel = traceLevel;
  return decoder;
}

// Called after close. It fills only the failure, error and warning fields, leaving the header that
// runReader stored.
void takeOutcome(const PictureDecoder& decoder, DecodeResult& result) {
  result.failed = decoder.failed;
  result.error = decoder.error;
  result.warnings = decoder.warnings;
}

}  // namespace

DecodeResult decodePictureWith(const PictureReader& reader, codecs::ByteStream& stream,
                               const PictureSink& sink, int traceLevel) {
  PictureDecoder decoder = decoderOver(stream, sink, traceLevel);
  DecodeResult result = runReader(reader, decoder);
  takeOutcome(decoder, result);
  return result;
}

DecodeResult decodePicture(codecs::ByteStream& stream, const PictureSink& sink, int traceLevel,
                           const char* fileName) {
  PictureDecoder decoder = decoderOver(stream, sink, traceLevel);
  DecodeResult result;
  // Reading one byte tells an empty stream from a usable one. It is put back before the probe, and
  // peeking consumes nothing, so the chosen reader starts at the first byte of the file.
  const int first = codecs::streamGetByte(stream);
  if (first < 0) {
    decoderError(decoder, picturetext::kEmptyFile);
  } else if (!codecs::streamPutBack(stream, first)) {
    decoderError(decoder, picturetext::kPutBackFailed);
  } else {
    std::uint8_t probe[kFormatProbeBytes];
    const int count = codecs::streamPeek(stream, probe, kFormatProbeBytes);
    result = runReader(readerFor(choosePictureFormat(probe, count, fileName)), decoder);
  }
  takeOutcome(decoder, result);
  return result;
}

}  // namespace viewer
