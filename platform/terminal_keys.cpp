/*
 * Turns the bytes of a terminal into key codes, one key for each call of decodeTerminalKey. Escape
 * sequences go on to the tilde, letter or mouse decoder, and other bytes are mapped directly or
 * through code page 437. terminalKeyCutShort walks the same forms without decoding them, so a
 * caller can ask it first and wait for more bytes. The two must accept the same sequence forms: a
 * change to one needs the same change in the other.
 */
#include "platform/terminal_keys.h"

#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/key_codes.h"
#include "platform/terminal/terminal_mouse.h"

namespace platform {

namespace {

// The scan code sits above the low byte, so no extended key collides with a character: Up is 72 *
// 256 = 18432.
int extendedKey(int scanCode) { return scanCode * 256; }

// "ESC [ n ~" keys by their number.
int tildeKey(int number) {
  switch (number) {
    case 1: case 7: return extendedKey(71);   // Home
    case 2: return extendedKey(82);           // Insert
    case 3: return extendedKey(83);           // Delete
    case 4: case 8: return extendedKey(79);   // End
    case 5: return extendedKey(73);           // Page up
    case 6: return extendedKey(81);           // Page down
    // F1 to F5 are consecutive on both sides: number 15 gives 59 + 15 - 11 = 63, F5.
    case 11: case 12: case 13: case 14: case 15: return extendedKey(59 + number - 11);
    // The terminal's numbers skip 16, so F6 to F10 need their own base: 21 gives 64 + 21 - 17 =
    // 68.
    case 17: case 18: case 19: case 20: case 21: return extendedKey(64 + number - 17);
    case 23: return extendedKey(133);
    case 24: return extendedKey(134);
    default: return 0;
  }
}

int letterKey(char letter) {
  switch (letter) {
    case 'A': return extendedKey(72);
    case 'B': return extendedKey(80);
    case 'C': return extendedKey(77);
    case 'D': return extendedKey(75);
    case 'H': return extendedKey(71);
    case 'F': return extendedKey(79);
    case 'P': return extendedKey(59);
    case 'Q': return extendedKey(60);
    case 'R': return extendedKey(61);
    case 'S': return extendedKey(62);
    default: return 0;
  }
}

// An SGR mouse report "ESC [ < button ; column ; row M" (m on release), index past the "<".
int mouseReportKey(const unsigned char* bytes, int count, int& index) {
  int numbers[3] = {0, 0, 0};
  int field = 0;
  while (index < count) {
    const unsigned char byte = bytes[index++];
    if (byte >= '0' && byte <= '9') {
      numbers[field] = numbers[field] * 10 + (byte - '0');
    } else if (byte == ';') {
      if (++field > 2) return 0;
    } else if (byte == 'M' || byte == 'm') {
      // The index already stands past the "m", so the key after a release decodes normally.
      if (byte == 'm') return 0;
      // The mask drops bits 4, 8 and 16: button 4, left with shift, becomes 0, while the wheel's
      // 64 and 65 stay as they are.
      const int button = numbers[0] & ~0x1C;  // shift, meta and control are not told apart
      if (button == 64) return kKeyUp;
      if (button == 65) return kKeyDown;
      if (button != 0 || (numbers[0] & 0x20)) return 0;  // other buttons, and drags
      // Reports count cells from 1: "12;5" is column 11, row 4.
      noteMouseClick(numbers[1] - 1, numbers[2] - 1);
      return kKeyMouseClick;
    } else {
      return 0;
    }
  }
  return 0;
}

bool isEscapeIntroducer(unsigned char byte) { return byte == '[' || byte == 'O'; }

// The leading bits give the length: 110 is two bytes, 1110 three, 11110 four. Anything else counts
// as one, so a stray byte is passed over alone.
int utf8Length(unsigned char first) {
  return (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 1;
}

}  // namespace

bool terminalKeyCutShort(const unsigned char* bytes, int count, int index) {
  if (index >= count) return false;
  const unsigned char first = bytes[index];
  if (first == 27) {
    if (index + 1 == count) return true;
    // Escape followed by some other byte is a whole key already; that byte is the next one.
    if (!isEscapeIntroducer(bytes[index + 1])) return false;
    int at = index + 2;
    if (at < count && bytes[index + 1] == '[' && bytes[at] == '<') ++at;  // a mouse report
    while (at < count && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';')) ++at;
    return at >= count;
  }
  if (first >= 0x80) return index + utf8Length(first) > count;
  return false;
}

int decodeTerminalKey(const unsigned char* bytes, int count, int& index) {
  // A sequence needs its introducer and at least one byte more: "ESC [" alone gives 27 here and
  // leaves "[" to be read as the next key.
  const unsigned char first = bytes[index++];
  if (first == 27 && index + 1 < count && isEscapeIntroducer(bytes[index])) {
    const bool bracket = bytes[index] == '[';
    ++index;
    if (bracket && index < count && bytes[index] == '<') return mouseReportKey(bytes, count, ++index);
    int number = 0;
    while (index < count && bytes[index] >= '0' && bytes[index] <= '9')
      number = number * 10 + (bytes[index++] - '0');
    // "ESC [ 1 ; 5 C" keeps 1 as its number, skips the 5 and ends as a plain Right.
    while (index < count && bytes[index] == ';') {  // modifiers are not told apart
      ++index;
      while (index < count && bytes[index] >= '0' && bytes[index] <= '9') ++index;
    }
    if (index >= count) return 27;
    const char last = static_cast<char>(bytes[index++]);
    if (bracket && last == '~') return tildeKey(number);
    return letterKey(last);
  }
  if (first == 127) return 8;  // backspace as the PC keyboard sends it
  if (first == '\n') return 13;
  if (first >= 0x80) {
    int length = utf8Length(first);
    // A letter cut by the end of the bytes takes just those that are there, so nothing past count
    // is read.
    if (index - 1 + length > count) length = count - (index - 1);
    const std::string cp437 = utf8ToCp437(
        std::string_view(reinterpret_cast<const char*>(bytes + index - 1), static_cast<std::size_t>(length)));
    index += length - 1;
    return cp437.empty() ? '?' : static_cast<unsigned char>(cp437[0]);
  }
  return first;
}

}  // namespace platform
