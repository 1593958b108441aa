/*
 * Feeds byte strings to the key decoder and compares the codes it gives, then asks
 * terminalKeyCutShort about whole and partial keys. Most tests go through keysOf, which decodes a
 * string to its end, so they also check that each key takes exactly its own bytes. The mouse test
 * works on the click kept by terminal_mouse, which is shared by the process.
 */
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "platform/terminal/terminal_mouse.h"

#include <string>
#include <vector>

namespace {

// The loop ends because decodeTerminalKey always takes at least one byte.
std::vector<int> keysOf(const std::string& bytes) {
  std::vector<int> keys;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  int index = 0;
  while (index < static_cast<int>(bytes.size())) keys.push_back(platform::decodeTerminalKey(data, static_cast<int>(bytes.size()), index));
  return keys;
}

TEST(TerminalKeys, SequencesBecomeExtendedKeys) {
  struct Case {
    const char* bytes;
    int key;
  };
  // "ESC [ 1 ; 5 C" is Right with a modifier and must give the same key as "ESC [ C". The function
  // keys come from both ends of the numbered ranges: 15 is F5, 21 is F10, 24 is F12.
  const Case cases[] = {{"\x1b[A", 72 * 256}, {"\x1b[B", 80 * 256}, {"\x1b[C", 77 * 256}, {"\x1b[D", 75 * 256},
                        {"\x1b[H", 71 * 256}, {"\x1b[F", 79 * 256}, {"\x1b[5~", 73 * 256}, {"\x1b[6~", 81 * 256},
                        {"\x1b[2~", 82 * 256}, {"\x1b[3~", 83 * 256}, {"\x1bOP", 59 * 256}, {"\x1b[15~", 63 * 256},
                        {"\x1b[21~", 68 * 256}, {"\x1b[1;5C", 77 * 256}, {"\x1b[24~", 134 * 256}};
  // The message starts after the Escape byte, which would upset the terminal it is printed on.
  for (const Case& c : cases) EXPECT_EQ(keysOf(c.bytes), std::vector<int>{c.key}) << c.bytes + 1;
}

TEST(TerminalKeys, PlainBytesAndLettersInCodePage437) {
  // With nothing after it, the Escape is a key of its own.
  EXPECT_EQ(keysOf("a\x1b"), (std::vector<int>{'a', 27}));
  EXPECT_EQ(keysOf("\x7f\n\r"), (std::vector<int>{8, 13, 13}));
  EXPECT_EQ(keysOf("é"), std::vector<int>{0x82});
  // The "y" shows that the sequence stopped at its final letter.
  EXPECT_EQ(keysOf("x\x1b[Ay"), (std::vector<int>{'x', 72 * 256, 'y'}));
  EXPECT_EQ(keysOf("\xC3"), std::vector<int>{'?'});  // a letter cut short
}

TEST(TerminalKeys, MouseReportsBecomeClicksAndTheWheelArrows) {
  // Puts the shared click back to none, so that a click left by something else cannot pass for
  // this one.
  platform::noteMouseClick(-1, -1);
  EXPECT_EQ(keysOf("\x1b[<0;12;5M"), std::vector<int>{platform::kKeyMouseClick});
  EXPECT_EQ(platform::lastMouseClick().column, 11);
  EXPECT_EQ(platform::lastMouseClick().row, 4);
  // A release, another button and a drag name no key, and do not move the click.
  EXPECT_EQ(keysOf("\x1b[<0;40;20m\x1b[<2;40;20M\x1b[<32;40;20M"), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(platform::lastMouseClick().column, 11);
  EXPECT_EQ(keysOf("\x1b[<64;1;1M\x1b[<65;1;1Mq"), (std::vector<int>{platform::kKeyUp, platform::kKeyDown, 'q'}));
  // Button 4 is the left button with the shift bit set; column 80 becomes 79, the last one.
  EXPECT_EQ(keysOf("\x1b[<4;80;25M"), std::vector<int>{platform::kKeyMouseClick});  // with shift
  EXPECT_EQ(platform::lastMouseClick().column, 79);
  // A report cut at the end of what was read waits for the rest.
  const std::string cut = "\x1b[<0;12";
  EXPECT_TRUE(platform::terminalKeyCutShort(reinterpret_cast<const unsigned char*>(cut.data()),
                                            static_cast<int>(cut.size()), 0));
}

TEST(TerminalKeys, KeysCutAtTheEndOfWhatWasRead) {
  struct Case {
    const char* bytes;
    bool cut;
  };
  // Each form is cut before its final byte, then given whole. "ESC x" is complete because x starts
  // no sequence, and an empty string holds no key to cut.
  const Case cases[] = {{"\x1b", true},        {"\x1b[", true},     {"\x1bO", true},
                        {"\x1b[1", true},      {"\x1b[1;5", true},  {"\x1b[15", true},
                        {"\xc3", true},        {"\xe2\x96", true},  {"\x1b[A", false},
                        {"\x1b[15~", false},   {"\x1bOP", false},   {"\x1bx", false},
                        {"\xc3\xa9", false},   {"a", false},         {"", false}};
  for (const Case& c : cases) {
    const std::string bytes = c.bytes;
    EXPECT_EQ(platform::terminalKeyCutShort(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), 0),
              c.cut)
        << testing::PrintToString(bytes);
  }
  // Only the key at the index counts: a whole key before a cut one is not cut.
  const std::string both = "\x1b[B\x1b[";
  const auto* data = reinterpret_cast<const unsigned char*>(both.data());
  // The five bytes are a whole Down at 0 to 2 and a bare "ESC [" at 3 and 4.
  EXPECT_FALSE(platform::terminalKeyCutShort(data, 5, 0));
  EXPECT_TRUE(platform::terminalKeyCutShort(data, 5, 3));
}

}  // namespace
