/*
 * Checks the code page conversions in both directions, byte by byte and on short texts. The round
 * trips cover the whole glyph table, while the fixed cases pin single characters, malformed input
 * and the buffer limit.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EveryByteAboveControlsRoundTrips) {
  // 0x7F passes too: cp437ToUtf8 leaves it as a control byte and the way back takes it as ASCII.
  for (int byte = 0x20; byte < 256; ++byte) {
    const std::string cp437(1, static_cast<char>(byte));
    EXPECT_EQ(platform::utf8ToCp437(platform::cp437ToUtf8(cp437)), cp437) << "byte " << byte;
  }
}

TEST(CodePage, GlyphsOfControlBytesRoundTripThroughTheScreenTable) {
  // Byte 0 is left out because its glyph is a space, which converts back to 0x20.
  for (int byte = 1; byte < 0x20; ++byte)
    EXPECT_EQ(platform::utf8ToCp437(platform::cp437GlyphUtf8(static_cast<unsigned char>(byte))),
              std::string(1, static_cast<char>(byte)));
}

TEST(CodePage, KnownCharactersOfTheSystemsTexts) {
  struct Case {
    const char* utf8;
    unsigned char byte;
  };
  // The sharp s and the Greek beta share 0xE1, so that byte is expected twice.
  const Case cases[] = {{"é", 0x82}, {"è", 0x8A}, {"à", 0x85}, {"ç", 0x87}, {"ê", 0x88}, {"ô", 0x93},
                        {"≡", 0xF0}, {"▓", 0xB2}, {"═", 0xCD}, {"╔", 0xC9}, {"╝", 0xBC}, {"║", 0xBA},
                        {"∙", 0xF9}, {"■", 0xFE}, {"É", 0x90}, {"°", 0xF8}, {"ß", 0xE1}, {"β", 0xE1}};
  for (const Case& c : cases) {
    const std::string converted = platform::utf8ToCp437(c.utf8);
    ASSERT_EQ(converted.size(), 1u) << c.utf8;
    EXPECT_EQ(static_cast<unsigned char>(converted[0]), c.byte) << c.utf8;
  }
}

TEST(CodePage, TextKeepsLineControlsAndMarksUnknownCharacters) {
  EXPECT_EQ(platform::utf8ToCp437("Mémoire\n\r\tx"), "M\x82moire\n\r\tx");
  EXPECT_EQ(platform::cp437ToUtf8("M\x82moire\n\r\t"), "Mémoire\n\r\t");
  EXPECT_EQ(platform::utf8ToCp437("a€b"), "a?b");
  // The lead byte announces two bytes but the text ends, so it alone becomes one question mark.
  EXPECT_EQ(platform::utf8ToCp437("a\xC3"), "a?");         // cut sequence
  // 0xE9 announces three bytes, but "t" cannot continue a sequence. Only the bad byte is skipped,
  // so the "t" survives.
  EXPECT_EQ(platform::utf8ToCp437("\xE9t\xE9"), "?t?");    // Latin-1 bytes are no UTF-8
}

TEST(CodePage, ConversionIntoABufferNeverWritesPastItsEnd) {
  char buffer[4] = {'x', 'x', 'x', 'x'};
  // The result counts all three characters although only two fit, which lets a caller notice the
  // cut.
  EXPECT_EQ(platform::utf8ToCp437Into("ééé", buffer, 2), 3u);
  EXPECT_EQ(buffer[0], '\x82');
  EXPECT_EQ(buffer[1], '\x82');
  EXPECT_EQ(buffer[2], 'x');
}

// Texts of either kind reach the screen: only well-formed UTF-8 is taken for UTF-8.
TEST(CodePage, TellsUtf8TextFromCodePageText) {
  // The four-byte sequence counts as UTF-8 although code page 437 has no such character: the test
  // is about form, not about what can be converted.
  const struct {
    const char* text;
    bool utf8;
  } cases[] = {{"plain ascii", true}, {"Mémoire ═", true}, {"M\x82moire", false},
               {"cut \xC3", false}, {"\xE9t\xE9", false}, {"\xF0\x9F\x98\x80", true}, {"", true}};
  for (const auto& sample : cases) EXPECT_EQ(platform::isUtf8Text(sample.text), sample.utf8) << sample.text;
}

}  // namespace
