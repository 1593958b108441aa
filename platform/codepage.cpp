#include "platform/codepage.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

// The glyph of every code page 437 byte as the screen shows it; 0x00-0x1F are the
// pictures the text screen draws for control bytes.
constexpr std::array<const char*, 256> kGlyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",
};

// Decodes one UTF-8 sequence at text[index]; advances index. Malformed input gives -1 and
// skips one byte.
std::int32_t decodeCodePoint(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index]);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || index + length > text.size()) {
    ++index;
    return -1;
  }
  std::int32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[index + i]);
    if ((next & 0xC0) != 0x80) {
      ++index;
      return -1;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  index += length;
  return codePoint;
}

std::int32_t glyphCodePoint(int byte) {
  std::string_view glyph = kGlyphs[byte];
  std::size_t index = 0;
  return decodeCodePoint(glyph, index);
}

// The byte for a code point, or -1. Besides the table, a few look-alikes that French texts
// commonly carry map onto the same glyph.
int cp437ByteOf(std::int32_t codePoint) {
  if (codePoint >= 0 && codePoint < 0x80) return codePoint;
  switch (codePoint) {
    case 0x03B2: return 0xE1;  // Greek beta drawn as the sharp s
    case 0x03BC: return 0xE6;  // Greek mu
    case 0x2022: return 0x07;
    case 0x00B7: return 0xFA;
    default: break;
  }
  static const auto reverse = [] {
    struct Entry {
      std::int32_t codePoint;
      int byte;
    };
    std::array<Entry, 256> entries{};
    for (int byte = 0; byte < 256; ++byte) entries[byte] = {glyphCodePoint(byte), byte};
    return entries;
  }();
  for (int byte = 1; byte < 256; ++byte) {
    const bool printableAscii = byte >= 0x20 && byte < 0x7F;
    if (!printableAscii && reverse[byte].codePoint == codePoint) return byte;
  }
  return -1;
}

}  // namespace

const char* cp437GlyphUtf8(unsigned char byte) { return kGlyphs[byte]; }

std::size_t utf8ToCp437Into(std::string_view utf8, char* output, std::size_t capacity) {
  std::size_t written = 0;
  std::size_t index = 0;
  while (index < utf8.size()) {
    const std::int32_t codePoint = decodeCodePoint(utf8, index);
    const int byte = codePoint < 0 ? '?' : cp437ByteOf(codePoint);
    if (written < capacity) output[written] = static_cast<char>(byte < 0 ? '?' : byte);
    ++written;
  }
  return written;
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string result(utf8.size(), '\0');
  result.resize(utf8ToCp437Into(utf8, result.data(), result.size()));
  return result;
}

std::string cp437ToUtf8(std::string_view cp437) {
  std::string result;
  result.reserve(cp437.size());
  for (char character : cp437) {
    const auto byte = static_cast<unsigned char>(character);
    // Control bytes keep their meaning in text (line feeds, tabs); only the screen draws them.
    if (byte < 0x20 || byte == 0x7F)
      result += character;
    else
      result += kGlyphs[byte];
  }
  return result;
}

bool isUtf8Text(std::string_view text) {
  for (std::size_t index = 0; index < text.size();)
    if (decodeCodePoint(text, index) < 0) return false;
  return true;
}

}  // namespace platform
