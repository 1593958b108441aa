#include "videocard/config_file.h"

#include <cstdio>

namespace {

constexpr std::uint8_t kConfigMark = 1;
constexpr std::int16_t kEndOfModes = -1;
constexpr int kHeaderWords = 15;  // thirteen fields and two unused words
constexpr int kModeRecordWords = 1 + 7;

void putWord(std::vector<std::uint8_t>& bytes, std::int16_t value) {
  const auto word = static_cast<std::uint16_t>(value);
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

void putLine(std::vector<std::uint8_t>& bytes, const std::string& text, std::size_t longest) {
  const std::size_t length = text.size() < longest ? text.size() : longest;
  for (std::size_t i = 0; i < length && text[i] != '\n'; ++i)
    bytes.push_back(static_cast<std::uint8_t>(text[i]));
  bytes.push_back('\n');
}

// Reads the bytes in order; every read past the end fails and leaves the cursor there.
struct ByteCursor {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t position = 0;

  bool word(std::int16_t& value) {
    if (size - position < 2) return false;
    value = static_cast<std::int16_t>(bytes[position] | (bytes[position + 1] << 8));
    position += 2;
    return true;
  }
  // A line up to its line feed (carriage returns before it are dropped); fails when the
  // text is longer than `longest` or no line feed comes.
  bool line(std::string& text, std::size_t longest) {
    text.clear();
    while (position < size && bytes[position] != '\n') {
      if (text.size() == longest + 1) return false;
      text.push_back(static_cast<char>(bytes[position++]));
    }
    if (position == size) return false;
    ++position;
    while (!text.empty() && text.back() == '\r') text.pop_back();
    return text.size() <= longest;
  }
};

bool readHeaderWords(ByteCursor& cursor, ViewerConfig& config) {
  std::int16_t words[kHeaderWords];
  for (std::int16_t& word : words)
    if (!cursor.word(word)) return false;
  config.lockedHeight = words[0];
  config.sortCriterion = words[1];
  config.display = static_cast<DisplayOptions>(words[2]);
  config.textMode = words[3];
  config.textColumns = words[4];
  config.textRows = words[5];
  config.slidePause = words[6];
  config.listCapacity = words[7];
  config.list = static_cast<ListOptions>(words[8]);
  config.lockedReduction = words[9];
  config.streamBufferKb = words[10];
  config.twiddle = words[11];
  config.jpeg = static_cast<JpegOptions>(words[12]);
  return true;
}

bool readMasks(ByteCursor& cursor, ViewerConfig& config) {
  for (std::string& mask : config.masks) mask.clear();
  std::string text;
  for (int count = 0;; ++count) {
    if (!cursor.line(text, kConfigMaskLength)) return false;
    if (text.empty()) return true;
    if (count == kConfigMaskCount) return false;
    config.masks[count] = text;
  }
}

void readModes(ByteCursor& cursor, ViewerConfig& config) {
  config.modeCount = 0;
  std::int16_t index = 0;
  while (cursor.word(index) && index != kEndOfModes) {
    std::int16_t words[7];
    for (std::int16_t& word : words)
      if (!cursor.word(word)) return;  // a record cut short at the end is dropped
    StoredMode mode;
    mode.tableIndex = index;
    mode.entry = ModeEntry{words[0], words[1], words[2], words[3], words[4], words[5], words[6]};
    const int slot = config.modeCount < kSelectedModeSlots ? config.modeCount++
                                                           : kSelectedModeSlots - 1;
    config.modes[slot] = mode;
  }
}

}  // namespace

ViewerConfig viewerDefaultConfig() {
  ViewerConfig config;
  config.display = 0x007E;
  return config;
}

ViewerConfig setupDefaultConfig(int textMode, int textColumns, int textRows, bool fiftyLines) {
  ViewerConfig config;
  config.display = fiftyLines ? 0x027A | kDisplayFiftyLines : 0x027A;
  config.textMode = static_cast<std::int16_t>(textMode);
  config.textColumns = static_cast<std::int16_t>(textColumns);
  config.textRows = static_cast<std::int16_t>(textRows);
  config.masks[0] = "*.gif";
  config.masks[1] = "*.jpg";
  config.masks[2] = "*.tga";
  return config;
}

ConfigReadStatus parseViewerConfig(const std::uint8_t* bytes, std::size_t size,
                                   ViewerConfig& config) {
  if (bytes == nullptr || size == 0 || bytes[0] != kConfigMark)
    return ConfigReadStatus::NotConfiguration;
  ByteCursor cursor{bytes, size, 1};
  ViewerConfig read = config;
  if (!readHeaderWords(cursor, read) || !readMasks(cursor, read) ||
      !cursor.line(read.startDirectory, kConfigStartDirectoryLength))
    return ConfigReadStatus::Damaged;
  readModes(cursor, read);
  config = read;
  return ConfigReadStatus::Loaded;
}

ConfigReadStatus readViewerConfig(const std::string& fileName, ViewerConfig& config) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return ConfigReadStatus::Missing;
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[4096];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return ConfigReadStatus::Missing;
  return parseViewerConfig(bytes.data(), bytes.size(), config);
}

std::vector<std::uint8_t> encodeViewerConfig(const ViewerConfig& config) {
  std::vector<std::uint8_t> bytes;
  bytes.push_back(kConfigMark);
  const std::int16_t words[kHeaderWords] = {
      config.lockedHeight,
      config.sortCriterion,
      static_cast<std::int16_t>(config.display),
      config.textMode,
      config.textColumns,
      config.textRows,
      config.slidePause,
      config.listCapacity,
      static_cast<std::int16_t>(config.list),
      config.lockedReduction,
      config.streamBufferKb,
      config.twiddle,
      static_cast<std::int16_t>(config.jpeg),
      0,
      0};
  for (std::int16_t word : words) putWord(bytes, word);
  for (const std::string& mask : config.masks) {
    if (mask.empty()) break;
    putLine(bytes, mask, kConfigMaskLength);
  }
  bytes.push_back('\n');
  putLine(bytes, config.startDirectory, kConfigStartDirectoryLength);
  const int count = config.modeCount < kSelectedModeSlots ? config.modeCount : kSelectedModeSlots;
  for (int i = 0; i < count; ++i) {
    const StoredMode& mode = config.modes[i];
    const ModeEntry& entry = mode.entry;
    const std::int16_t record[kModeRecordWords] = {
        mode.tableIndex, entry.card, entry.width, entry.height, entry.colourClass,
        entry.ax,        entry.bx,   entry.bytesPerLine};
    for (std::int16_t word : record) putWord(bytes, word);
  }
  putWord(bytes, kEndOfModes);
  return bytes;
}

bool writeViewerConfig(const std::string& fileName, const ViewerConfig& config) {
  const std::vector<std::uint8_t> bytes = encodeViewerConfig(config);
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

bool loadFirstViewerConfig(const std::vector<std::string>& candidates, ViewerConfig& config,
                           std::string& tried) {
  for (const std::string& name : candidates) {
    tried = name;
    if (readViewerConfig(name, config) == ConfigReadStatus::Loaded) return true;
  }
  return false;
}
