/*
 * Converts a ViewerConfig to and from the bytes of the configuration file, and loads or saves that
 * file. Reading and writing pass through the same two visitor functions, so the order of the
 * header words and of the mode words is set in one place for both directions. Reading moves one
 * cursor through header, masks, start directory and modes, and works on a copy that replaces the
 * caller's configuration at the end. The file functions just carry bytes to and from this code.
 */
#include "videocard/config_file.h"

#include <cstdio>
#include <functional>

#include "codecs/byte_order.h"

namespace videocard {
using namespace codecs;

namespace {

constexpr std::uint8_t kConfigMark = 1;
// Stands where a record's table index would, so -1 cannot be used as an index.
constexpr std::int16_t kEndOfModes = -1;
constexpr int kUnusedHeaderWords = 2;  // after the thirteen fields

// The cast to unsigned keeps the bit pattern: -1 is stored as FF FF.
void putWord(std::vector<std::uint8_t>& bytes, std::int16_t value) {
  std::uint8_t word[2];
  codecs::storeLittleEndian16(word, static_cast<std::uint16_t>(value));
  bytes.insert(bytes.end(), word, word + 2);
}

// Copying also stops at a line feed inside the text; written out, it would split the text into two
// lines and shift everything read after it.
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
    // position stays at or below size, so this unsigned subtraction cannot wrap.
    if (size - position < 2) return false;
    value = static_cast<std::int16_t>(codecs::littleEndian16(bytes + position));
    position += 2;
    return true;
  }
  // A line up to its line feed (carriage returns before it are dropped); fails when the
  // text is longer than `longest` or no line feed comes.
  bool line(std::string& text, std::size_t longest) {
    text.clear();
    while (position < size && bytes[position] != '\n') {
      // One character beyond the limit is let in, so a full-length line may still end in a
      // carriage return. With a limit of 12, 12 characters and a carriage return make 13 and pass;
      // a 14th character fails. The last test then measures the text without the return.
      if (text.size() == longest + 1) return false;
      text.push_back(static_cast<char>(bytes[position++]));
    }
    if (position == size) return false;
    ++position;
    while (!text.empty() && text.back() == '\r') text.pop_back();
    return text.size() <= longest;
  }
};

// The one list of the header's words, in file order: reading and writing both walk it. The two
// unused words that follow are 0.
template <typename Config, typename Visit>
void visitHeaderWords(Config& config, Visit visit) {
  visit(config.lockedHeight);
  visit(config.sortCriterion);
  visit(config.display);
  visit(config.textMode);
  visit(config.textColumns);
  visit(config.textRows);
  visit(config.slidePause);
  visit(config.listCapacity);
  visit(config.list);
  visit(config.lockedReduction);
  visit(config.streamBufferKb);
  visit(config.twiddle);
  visit(config.jpeg);
}

// The seven words of a mode record, in file order.
template <typename Entry, typename Visit>
void visitModeWords(Entry& entry, Visit visit) {
  visit(entry.card);
  visit(entry.width);
  visit(entry.height);
  visit(entry.colourClass);
  visit(entry.ax);
  visit(entry.bx);
  visit(entry.bytesPerLine);
}

// Reads the words of a visitor's list into the fields; false when the bytes end first.
struct WordReader {
  // Once a read fails, ok stays false and later fields keep their values.
  ByteCursor& cursor;
  bool ok = true;
  template <typename Field>
  void operator()(Field& field) {
    std::int16_t word = 0;
    ok = ok && cursor.word(word);
    if (ok) field = static_cast<Field>(word);
  }
};

// Holds a reference to the vector, so copies made when it is passed by value append to the same
// bytes.
struct WordWriter {
  std::vector<std::uint8_t>& bytes;
  template <typename Field>
  void operator()(const Field& field) const {
    putWord(bytes, static_cast<std::int16_t>(field));
  }
};

bool readHeaderWords(ByteCursor& cursor, ViewerConfig& config) {
  WordReader reader{cursor};
  // Passed by reference because visitHeaderWords takes its visitor by value; a copy would keep the
  // failure in its own ok.
  visitHeaderWords(config, std::ref(reader));
  std::int16_t unused = 0;
  // The unused words are read whatever they hold, to bring the cursor to the first mask: 1 mark
  // byte and 15 words put it at offset 31.
  for (int word = 0; word < kUnusedHeaderWords; ++word) reader(unused);
  return reader.ok;
}

bool readMasks(ByteCursor& cursor, ViewerConfig& config) {
  // Clears masks the caller's defaults may hold, so a file with fewer masks does not keep old
  // ones.
  for (std::string& mask : config.masks) mask.clear();
  std::string text;
  for (int count = 0;; ++count) {
    if (!cursor.line(text, kConfigMaskLength)) return false;
    if (text.empty()) return true;
    // Tested after the empty line, so eight masks and their closing empty line are accepted, while
    // a ninth mask fails.
    if (count == kConfigMaskCount) return false;
    config.masks[count] = text;
  }
}

void readModes(ByteCursor& cursor, ViewerConfig& config) {
  config.modeCount = 0;
  std::int16_t index = 0;
  // Running out of bytes ends the list just as the end mark does.
  while (cursor.word(index) && index != kEndOfModes) {
    StoredMode mode;
    mode.tableIndex = index;
    WordReader reader{cursor};
    visitModeWords(mode.entry, std::ref(reader));
    if (!reader.ok) return;  // a record cut short at the end is dropped
    // The 25th record takes slot 24 and makes modeCount 25; a 26th goes to slot 24 again and the
    // count stays.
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
  // The bitwise or binds tighter than the conditional, so fifty lines give 0x067A and other
  // screens 0x027A.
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
  // Starts at position 1, just after the mark byte already checked.
  ByteCursor cursor{bytes, size, 1};
  ViewerConfig read = config;
  // The order is the file's order, since each part starts where the one before left the cursor.
  // The first failure skips the rest, and config is still untouched.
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
  // The error state has to be taken before fclose, after which the stream may not be used. A read
  // error gives Missing, and the bytes read so far are not parsed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return ConfigReadStatus::Missing;
  return parseViewerConfig(bytes.data(), bytes.size(), config);
}

std::vector<std::uint8_t> encodeViewerConfig(const ViewerConfig& config) {
  std::vector<std::uint8_t> bytes;
  bytes.push_back(kConfigMark);
  visitHeaderWords(config, WordWriter{bytes});
  for (int word = 0; word < kUnusedHeaderWords; ++word) putWord(bytes, 0);
  for (const std::string& mask : config.masks) {
    // An empty line is what ends the masks in the file, so nothing may be written after an empty
    // mask.
    if (mask.empty()) break;
    putLine(bytes, mask, kConfigMaskLength);
  }
  // Written even when all eight masks are used, because the reader looks for this line before the
  // start directory.
  bytes.push_back('\n');
  putLine(bytes, config.startDirectory, kConfigStartDirectoryLength);
  // Keeps the loop inside the array if modeCount is larger than the slots; a negative count writes
  // no records.
  const int count = config.modeCount < kSelectedModeSlots ? config.modeCount : kSelectedModeSlots;
  for (int i = 0; i < count; ++i) {
    const StoredMode& mode = config.modes[i];
    putWord(bytes, mode.tableIndex);
    visitModeWords(mode.entry, WordWriter{bytes});
  }
  putWord(bytes, kEndOfModes);
  return bytes;
}

bool writeViewerConfig(const std::string& fileName, const ViewerConfig& config) {
  const std::vector<std::uint8_t> bytes = encodeViewerConfig(config);
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes may reach the disk only at fclose, so its result counts too. It is called on
  // its own line so that the file is closed even after a short write.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

bool loadFirstViewerConfig(const std::vector<std::string>& candidates, ViewerConfig& config,
                           std::string& tried) {
  for (const std::string& name : candidates) {
    // Set before the attempt, so it names the loaded file on success and the last candidate on
    // failure. An empty list leaves it unchanged.
    tried = name;
    // A missing, foreign or damaged file leaves config as it was, so the next candidate starts
    // from the same defaults.
    if (readViewerConfig(name, config) == ConfigReadStatus::Loaded) return true;
  }
  return false;
}

}  // namespace videocard
