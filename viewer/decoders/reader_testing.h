/*
 * Builds pictures in memory, moves them to and from disk as raw netpbm, and runs decodes whose
 * sink callbacks record what arrives in one Decoded value. decodeBytes passes the address of that
 * value as the sink's context, and this is the only state the callbacks share. The output
 * description must come before the rows, because startOutput makes the row table and takeRow sizes
 * its copies from the description. samePixels then compares the record with a Picture through
 * Decoded::pixel, so indexed and direct rows are judged alike.
 */
#pragma once
// Helpers of the picture reader tests: the asymmetric "F" picture, netpbm files written and read
// back, the real tools that make the pictures, and a decode into rows kept by row number.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "viewer/decoders/picture_reader.h"

namespace viewer {

namespace readertest {

// Samples are packed without row padding, top row first, so pixels holds width * height * channels
// bytes.
struct Picture {
  int width = 0;
  int height = 0;
  int channels = 0;  // 1 grey, 3 RGB
  std::vector<std::uint8_t> pixels;

  // Coordinates are not checked. In an 11-wide RGB picture, (3, 2) starts at byte (2 * 11 + 3) * 3
  // = 75.
  const std::uint8_t* at(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
  }
};

// A red "F" on blue with a green top-right corner: flips, turns and channel swaps all show.
// In grey the F is 200 on 40 with a 120 corner.
inline Picture fPicture(int width, int height, int channels) {
  Picture picture{width, height, channels, {}};
  picture.pixels.resize(static_cast<std::size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // At 11x9 the stem covers columns 2..3 of rows 1..7, the top bar columns 2..8 of rows 1..2,
      // and the middle bar columns 2..5 of row 4.
      const bool stem = x >= 2 && x <= 3 && y >= 1 && y < height - 1;
      const bool top = y >= 1 && y <= 2 && x >= 2 && x < width - 2;
      const bool middle = y == height / 2 && x >= 2 && x < width / 2 + 1;
      const bool corner = x == width - 1 && y == 0;
      std::uint8_t* out =
          picture.pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
      if (channels == 1) {
        out[0] = corner ? 120 : (stem || top || middle) ? 200 : 40;
      } else {
        out[0] = (stem || top || middle) ? 255 : 0;
        out[1] = corner ? 255 : 0;
        // Blue is cleared in the corner as well as in the F, which makes the corner pure green and
        // not cyan.
        out[2] = (stem || top || middle || corner) ? 0 : 255;
      }
    }
  }
  return picture;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a tool or readFile opens it.
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::string& path) {
  // A file that cannot be opened gives an empty string. Stream buffer iterators skip no
  // whitespace, so binary bytes arrive unchanged.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writePnm(const std::string& path, const Picture& picture) {
  // An 11x9 RGB picture gets the header "P6\n11 9\n255\n", followed by 297 sample bytes.
  std::string bytes = (picture.channels == 1 ? "P5\n" : "P6\n") + std::to_string(picture.width) +
                      " " + std::to_string(picture.height) + "\n255\n";
  bytes.append(picture.pixels.begin(), picture.pixels.end());
  writeFile(path, bytes);
}

// Reads the raw P5/P6 files the tools write (maximum 255); an empty picture if it is not one.
inline Picture readPnm(const std::string& path) {
  const std::string bytes = readFile(path);
  Picture picture;
  std::size_t at = 0;
  // Reads the next decimal header field, first passing over whitespace and # comments; it returns
  // 0 when no digit follows.
  auto number = [&]() {
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\n' || bytes[at] == '\r' ||
                                 bytes[at] == '\t' || bytes[at] == '#')) {
      if (bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      } else {
        ++at;
      }
    }
    int value = 0;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9')
      value = value * 10 + (bytes[at++] - '0');
    return value;
  };
  if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '6')) return picture;
  picture.channels = bytes[1] == '5' ? 1 : 3;
  at = 2;
  picture.width = number();
  picture.height = number();
  if (number() != 255) return Picture{};
  // Exactly one whitespace byte separates the maximum from the samples. Skipping more would
  // swallow samples whose values happen to be 10 or 32.
  ++at;
  const std::size_t size =
      static_cast<std::size_t>(picture.width) * picture.height * picture.channels;
  // Bytes after the expected samples are ignored, while too few give the empty picture.
  if (bytes.size() < at + size) return Picture{};
  picture.pixels.assign(bytes.begin() + static_cast<long>(at),
                        bytes.begin() + static_cast<long>(at + size));
  return picture;
}

inline bool toolExists(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// True when the shell reports exit status 0. A command with its own output redirection must come
// in parentheses, or the redirection added here wins and its file stays empty.
inline bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// What a decode delivered: the rows by picture row, the order they came in, the messages.
struct Decoded {
  DecodeResult result;
  PictureOutput output;
  ColourMap map;
  bool sawMap = false;
  bool ended = false;
  // Indexed by picture row, not by arrival; a row that was never delivered stays empty.
  std::vector<std::vector<std::uint8_t>> rows;
  // Holds each delivered row number, even one outside the picture.
  std::vector<int> order;
  std::vector<std::string> messages;
  DecodeOptions options;  // given at method selection

  // The pixel as RGB (through the colour map when the rows are indexes) or grey.
  std::vector<int> pixel(int x, int y) const {
    // The row must have been delivered, since neither coordinate is checked. For indexed rows the
    // single stored byte selects all three colours.
    const std::uint8_t* at = rows[static_cast<std::size_t>(y)].data() + x * output.components;
    if (output.colourMapped) return {map.red[at[0]], map.green[at[0]], map.blue[at[0]]};
    if (output.components == 1) return {at[0]};
    return {at[0], at[1], at[2]};
  }
};

namespace detail {
inline const char* selectMethod(void* context, const PictureHeader&, DecodeOptions& options) {
  options = static_cast<Decoded*>(context)->options;
  return nullptr;
}
inline const char* startOutput(void* context, const PictureOutput& output) {
  auto& decoded = *static_cast<Decoded*>(context);
  decoded.output = output;
  // Starting with empty rows lets samePixels tell a missing row from a wrong one.
  decoded.rows.assign(static_cast<std::size_t>(output.height), {});
  return nullptr;
}
inline const char* takeMap(void* context, const ColourMap& map) {
  auto& decoded = *static_cast<Decoded*>(context);
  decoded.map = map;
  decoded.sawMap = true;
  return nullptr;
}
inline const char* takeRow(void* context, const std::uint8_t* pixels, int rowNumber) {
  auto& decoded = *static_cast<Decoded*>(context);
  const std::size_t size =
      static_cast<std::size_t>(decoded.output.width) * decoded.output.components;
  decoded.order.push_back(rowNumber);
  // The number is already in order at this point, so a test can see an out-of-range row although
  // its pixels are not stored.
  if (rowNumber >= 0 && rowNumber < decoded.output.height)
    decoded.rows[static_cast<std::size_t>(rowNumber)].assign(pixels, pixels + size);
  return nullptr;
}
inline void endOutput(void* context) { static_cast<Decoded*>(context)->ended = true; }
inline void takeMessage(void* context, const char* text) {
  static_cast<Decoded*>(context)->messages.emplace_back(text);
}
}  // namespace detail

// With a reader given, it decodes whatever the first byte says.
inline Decoded decodeBytes(const std::string& bytes, const DecodeOptions& options = {},
                           int traceLevel = kViewerTraceLevel,
                           const PictureReader* reader = nullptr,
                           const char* fileName = nullptr) {
  Decoded decoded;
  // The options must be in place before decoding starts, because selectMethod copies them from
  // here.
  decoded.options = options;
  PictureSink sink;
  sink.context = &decoded;
  sink.selectMethod = detail::selectMethod;
  sink.startOutput = detail::startOutput;
  sink.colourMap = detail::takeMap;
  sink.row = detail::takeRow;
  sink.endOutput = detail::endOutput;
  sink.message = detail::takeMessage;
  // This view points into bytes without copying them, so the string must stay alive and unchanged
  // until the decode returns.
  codecs::MemoryBytes memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0};
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::memoryByteSource(memory), 1024);
  // The file name takes part only when the reader is left to be chosen.
  decoded.result = reader != nullptr ? decodePictureWith(*reader, stream, sink, traceLevel)
                                     : decodePicture(stream, sink, traceLevel, fileName);
  return decoded;
}

inline Decoded decodeFile(const std::string& path, const DecodeOptions& options = {},
                          int traceLevel = kViewerTraceLevel) {
  // An unreadable file is decoded as empty input.
  return decodeBytes(readFile(path), options, traceLevel);
}

// Every pixel of the decode equals the picture's.
inline bool samePixels(const Decoded& decoded, const Picture& expected, std::string& where) {
  // Equal sizes are required first, so the loops below stay inside the recorded rows.
  if (decoded.output.width != expected.width || decoded.output.height != expected.height) {
    where = "size " + std::to_string(decoded.output.width) + "x" +
            std::to_string(decoded.output.height);
    return false;
  }
  for (int y = 0; y < expected.height; ++y) {
    // This test must precede pixel(), which would otherwise read from an empty row.
    if (decoded.rows[static_cast<std::size_t>(y)].empty()) {
      where = "row " + std::to_string(y) + " missing";
      return false;
    }
    for (int x = 0; x < expected.width; ++x) {
      const std::vector<int> got = decoded.pixel(x, y);
      const std::uint8_t* want = expected.at(x, y);
      for (int channel = 0; channel < expected.channels; ++channel) {
        // A grey decode yields one value, so against an RGB picture it fails at channel 1 without
        // reading past the end.
        if (static_cast<std::size_t>(channel) >= got.size() ||
            got[static_cast<std::size_t>(channel)] != want[channel]) {
          where = "pixel " + std::to_string(x) + "," + std::to_string(y);
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace readertest

}  // namespace viewer
