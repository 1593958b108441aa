#include "videosetup/setup_declare.h"

#include "videosetup/setup_keys.h"
#include "videosetup/setup_testing.h"

namespace videosetup {

namespace {

using setuptest::scriptKeys;
using setuptest::scriptText;

class DeclareMode : public setuptest::SetupEditor {
 protected:
  void declare(const std::string& answers) {
    scriptText(answers);
    handleEditorKey(state, 'p');
  }
};

TEST_F(DeclareMode, FiveAnswersFillTheFirstFreeEntryAndSelectIt) {
  state.currentCard = kCardOak;
  declare("640\r480\r1\r95\r0\r");
  const ModeEntry& entry = state.table[7];
  EXPECT_EQ(kCardOak, entry.card);
  EXPECT_EQ(640, entry.width);
  EXPECT_EQ(480, entry.height);
  EXPECT_EQ(kColour256, entry.colourClass);
  EXPECT_EQ(95, entry.ax);
  EXPECT_EQ(0, entry.bx);
  EXPECT_EQ(640, entry.bytesPerLine);
  EXPECT_EQ(std::vector<int>{7}, listed());
  EXPECT_TRUE(state.changed);
  EXPECT_EQ(0, state.table[8].width);
  const std::string screen = platform::screenText();
  EXPECT_NE(std::string::npos, screen.find("Indiquer la résolution en X : 640"));
  EXPECT_NE(std::string::npos, screen.find("Indiquer la résolution en Y : 480"));
  EXPECT_NE(std::string::npos, screen.find("0, 1, 2, 3 ou 4 = 4, 8, 15, 16 ou 24 bits ? 1"));
  EXPECT_NE(std::string::npos, screen.find("Indiquer le mode graphique utilisé (AX décimal) : 95"));
  EXPECT_NE(std::string::npos, screen.find("BX décimal (0 si non utilisé) : 0"));
}

TEST_F(DeclareMode, BytesPerLineFollowTheClass) {
  const int expected[kColourClassCount] = {100, 800, 1600, 1600, 2400};
  for (int colourClass = 0; colourClass < kColourClassCount; ++colourClass)
    EXPECT_EQ(expected[colourClass], bytesPerLineOf(colourClass, 800)) << colourClass;
}

TEST_F(DeclareMode, AnEmptyAnswerStopsTheQuestionsAndChangesNoEntry) {
  for (const char* answers : {"\r", "640\r\r", "640\r480\r1\r95\r\r", "640\r480\x1b"}) {
    SCOPED_TRACE(answers);
    declare(answers);
    EXPECT_EQ(0, state.table[7].width);
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(platform::keyPending());
  }
}

TEST_F(DeclareMode, AnswersKeepFiveDigitsAndBackspaceTakesOneBack) {
  scriptText("1024000");               // the sixth and seventh digits are refused
  scriptKeys({kKeyBackspace, kKeyBackspace});
  scriptText("24\r");                  // 10224
  scriptText("6x0\r");                 // letters are refused: 60
  scriptText("7\r2\r");                // a class above 4 is asked again
  scriptText("123\r\r");              // the empty BX stops: nothing declared
  handleEditorKey(state, 'P');
  EXPECT_EQ(0, state.table[7].width);
  scriptText("1024000");
  scriptKeys({kKeyBackspace, kKeyBackspace});
  scriptText("24\r6x0\r7\r2\r123\r0\r");
  handleEditorKey(state, 'P');
  EXPECT_EQ(10224, state.table[7].width);
  EXPECT_EQ(60, state.table[7].height);
  EXPECT_EQ(kColourHigh15, state.table[7].colourClass);
  EXPECT_EQ(20448, state.table[7].bytesPerLine);
  EXPECT_EQ(123, state.table[7].ax);
}

// Widths of 1000 and more and the VESA mode call: the entry holds what was typed.
TEST_F(DeclareMode, AVesaModeOfAThousandPixelsAndMoreCanBeDeclared) {
  state.currentCard = kCardVesa;
  declare("1280\r1024\r1\r20226\r263\r");  // AX 4F02h, BX 107h
  const ModeEntry& entry = state.table[7];
  EXPECT_EQ(1280, entry.width);
  EXPECT_EQ(1024, entry.height);
  EXPECT_EQ(0x4f02, static_cast<std::uint16_t>(entry.ax));
  EXPECT_EQ(0x107, entry.bx);
  EXPECT_EQ(1280, entry.bytesPerLine);
  // The five digits fit the box beside their question.
  EXPECT_NE(platform::screenText().find("Indiquer le mode graphique utilisé (AX décimal) : 20226"),
            std::string::npos)
      << platform::screenText();
  // A word of AX above 32767 keeps its 16 bits (the ET-4000's FFF1h is 65521).
  declare("640\r480\r2\r65521\r45\r");
  EXPECT_EQ(0xfff1, static_cast<std::uint16_t>(state.table[8].ax));
}

TEST_F(DeclareMode, AnswersTheEntryCannotHoldAreAskedAgain) {
  // A width of 0 (a free entry) and one past a signed word; a height past it; a 24-bit class
  // whose lines would pass a word; an AX past 16 bits.
  declare("0\r40000\r20000\r0\r99999\r200\r4\r1\r70000\r19\r0\r");
  const ModeEntry& entry = state.table[7];
  EXPECT_EQ(20000, entry.width);
  EXPECT_EQ(200, entry.height);
  EXPECT_EQ(kColour256, entry.colourClass);
  EXPECT_EQ(19, entry.ax);
  EXPECT_EQ(20000, entry.bytesPerLine);
  EXPECT_FALSE(platform::keyPending());
}

TEST_F(DeclareMode, AFullTableOverwritesItsLastEntry) {
  state.table.resize(7);  // no free entry left
  select({6, 4});
  state.currentCard = kCardTrident;
  declare("320\r200\r1\r19\r0\r");
  const ModeEntry& last = state.table[6];
  EXPECT_EQ(kCardTrident, last.card);
  EXPECT_EQ(200, last.height);
  // Listed once, in its place for its new height.
  EXPECT_EQ((std::vector<int>{6, 4}), listed());
}

}  // namespace

}  // namespace videosetup
