// The common part of the picture readers: the buffered stream with its put-back byte, the
// decode sequence through the sink, and the error, trace and warning messages.
#include "viewer/decoders/picture_reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int kSmallestBuffer = 512;

int readFromFile(void* context, std::uint8_t* buffer, int capacity) {
  return static_cast<int>(
      std::fread(buffer, 1, static_cast<std::size_t>(capacity), static_cast<std::FILE*>(context)));
}

bool refill(PictureStream& stream) {
  if (stream.ended || stream.source.read == nullptr) return false;
  const int got = stream.source.read(stream.source.context, stream.buffer.data(),
                                     static_cast<int>(stream.buffer.size()));
  stream.position = 0;
  stream.filled = std::clamp(got, 0, static_cast<int>(stream.buffer.size()));
  if (stream.filled == 0) stream.ended = true;
  return stream.filled > 0;
}

int readFromMemory(void* context, std::uint8_t* buffer, int capacity) {
  auto& bytes = *static_cast<MemoryBytes*>(context);
  const std::size_t left = bytes.size - std::min(bytes.position, bytes.size);
  const std::size_t count = std::min(left, static_cast<std::size_t>(std::max(capacity, 0)));
  if (count > 0) std::memcpy(buffer, bytes.data + bytes.position, count);
  bytes.position += count;
  return static_cast<int>(count);
}

void copyText(char* out, std::size_t capacity, const char* text) {
  std::snprintf(out, capacity, "%s", text != nullptr ? text : "");
}

// Ends the picture with a sink's own message (its text is taken as it stands).
void failWithSinkMessage(PictureDecoder& decoder, const char* message) {
  decoder.failed = true;
  decoder.error = PictureMessage{};
  decoder.error.format = message;
  copyText(decoder.error.text, sizeof decoder.error.text, message);
}

// Runs the reader once its header is read; false when the picture ended early.
bool deliverPicture(PictureDecoder& decoder, const PictureReader& reader) {
  const PictureSink& sink = *decoder.sink;
  DecodeOptions options;
  if (sink.selectMethod != nullptr) {
    if (const char* stop = sink.selectMethod(sink.context, decoder.header, options)) {
      failWithSinkMessage(decoder, stop);
      return false;
    }
  }
  PictureOutput output;
  ColourMap map;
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
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(output.width) *
                                   static_cast<std::size_t>(std::max(output.components, 1)));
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
  if (sink.endOutput != nullptr) sink.endOutput(sink.context);
  return true;
}

}  // namespace

ByteSource fileByteSource(std::FILE* file) { return ByteSource{file, readFromFile}; }

ByteSource memoryByteSource(MemoryBytes& bytes) { return ByteSource{&bytes, readFromMemory}; }

void openPictureStream(PictureStream& stream, ByteSource source, int bufferBytes) {
  stream = PictureStream{};
  stream.source = source;
  stream.buffer.assign(static_cast<std::size_t>(std::max(bufferBytes, kSmallestBuffer)), 0);
}

int streamGetByte(PictureStream& stream) {
  if (stream.putBack >= 0) {
    const int byte = stream.putBack;
    stream.putBack = -1;
    return byte;
  }
  if (stream.position >= stream.filled && !refill(stream)) return -1;
  return stream.buffer[static_cast<std::size_t>(stream.position++)];
}

bool streamPutBack(PictureStream& stream, int byte) {
  if (stream.putBack >= 0 || byte < 0 || byte > 255) return false;
  stream.putBack = byte;
  return true;
}

int streamRead(PictureStream& stream, std::uint8_t* out, int count) {
  int done = 0;
  if (count > 0 && stream.putBack >= 0) {
    out[done++] = static_cast<std::uint8_t>(stream.putBack);
    stream.putBack = -1;
  }
  while (done < count) {
    if (stream.position >= stream.filled && !refill(stream)) break;
    const int chunk = std::min(count - done, stream.filled - stream.position);
    std::memcpy(out + done, stream.buffer.data() + stream.position,
                static_cast<std::size_t>(chunk));
    stream.position += chunk;
    done += chunk;
  }
  return done;
}

PictureFormat pictureFormatOf(int firstByte) {
  if (firstByte == 0) return PictureFormat::targa;
  if (firstByte == 'G') return PictureFormat::gif;
  if (firstByte == 'P') return PictureFormat::ppm;
  return PictureFormat::jpeg;
}

const PictureReader& readerFor(PictureFormat format) {
  using Reader = const PictureReader& (*)();
  // Indexed by PictureFormat: gif, ppm, jpeg, targa.
  static constexpr Reader kReaders[] = {gifReader, ppmReader, jpegReader, targaReader};
  static_assert(std::size(kReaders) == static_cast<std::size_t>(PictureFormat::targa) + 1);
  return kReaders[static_cast<std::size_t>(format)]();
}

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
  const int level = decoder.warnings == 0 ? 0 : 3;
  ++decoder.warnings;
  decoderTrace(decoder, level, text);
}

namespace {

DecodeResult runReader(const PictureReader& reader, PictureDecoder& decoder) {
  DecodeResult result;
  if (reader.open(decoder) && reader.readHeader(decoder)) {
    result.sawHeader = true;
    result.header = decoder.header;
    deliverPicture(decoder, reader);
  }
  reader.close(decoder);
  return result;
}

PictureDecoder decoderOver(PictureStream& stream, const PictureSink& sink, int traceLevel) {
  PictureDecoder decoder;
  decoder.stream = &stream;
  decoder.sink = &sink;
  decoder.traceLevel = traceLevel;
  return decoder;
}

void takeOutcome(const PictureDecoder& decoder, DecodeResult& result) {
  result.failed = decoder.failed;
  result.error = decoder.error;
  result.warnings = decoder.warnings;
}

}  // namespace

DecodeResult decodePictureWith(const PictureReader& reader, PictureStream& stream,
                               const PictureSink& sink, int traceLevel) {
  PictureDecoder decoder = decoderOver(stream, sink, traceLevel);
  DecodeResult result = runReader(reader, decoder);
  takeOutcome(decoder, result);
  return result;
}

DecodeResult decodePicture(PictureStream& stream, const PictureSink& sink, int traceLevel) {
  PictureDecoder decoder = decoderOver(stream, sink, traceLevel);
  DecodeResult result;
  const int first = streamGetByte(stream);
  if (first < 0) {
    decoderError(decoder, picturetext::kEmptyFile);
  } else if (!streamPutBack(stream, first)) {
    decoderError(decoder, picturetext::kPutBackFailed);
  } else {
    result = runReader(readerFor(pictureFormatOf(first)), decoder);
  }
  takeOutcome(decoder, result);
  return result;
}
