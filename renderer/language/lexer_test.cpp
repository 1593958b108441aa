/*
 * Checks how the lexer cuts a script into tokens, counts lines across included files, and stops on
 * bad input. Most tests start one shared lexer on a text in memory and read it to the end,
 * comparing codes with texts or values; a few read an open file to show that both inputs behave
 * alike. Stops are run under runUntilEnd, which hands back the exit status so that the printed
 * message can be examined.
 */
#include "renderer/language/lexer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "renderer/runtime/exit_status.h"
#include "renderer/language/script_testing.h"

namespace renderer {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A token as the tests compare it: its code with its text, or with its value for a number.
struct Token {
  int code;
  std::string text;
  double value = 0;
  // Numbers compare by value alone and other tokens by text alone, so an expected number needs no
  // spelling.
  bool operator==(const Token& other) const {
    if (code != other.code) return false;
    return code == kNumber ? value == other.value : text == other.text;
  }
};

// GoogleTest finds this overload through the namespace of Token, so it has to stay in the same
// one.
void PrintTo(const Token& token, std::ostream* out) {
  *out << "{" << token.code << ", \"" << token.text << "\", " << token.value << "}";
}

Token number(double value) { return {kNumber, "", value}; }

// The lexer the tests read with; each test starts it again.
Lexer lexer;

// The tokens the started lexer gives until the end of its text.
std::vector<Token> remainingTokens() {
  std::vector<Token> tokens;
  for (int code = nextToken(lexer); code != kEndOfText; code = nextToken(lexer)) {
    // The text is copied into the Token because the lexer reuses its buffer for the next one. The
    // value is taken for numbers only, since the lexer keeps the last number read through later
    // words.
    tokens.push_back({code, tokenText(lexer), code == kNumber ? tokenValue(lexer) : 0});
  }
  return tokens;
}

std::vector<Token> tokensOf(const std::string& text) {
  // The lexer keeps this pointer without copying the characters, so the string must live until the
  // last token is read.
  startLexerOnText(lexer, text.c_str(), "t.art");
  return remainingTokens();
}

struct TokenCase {
  const char* text;
  std::vector<Token> expected;
};

void PrintTo(const TokenCase& testCase, std::ostream* out) { printScriptText(testCase.text, out); }

// Signs continue a number, so 2-3 is one token whose leading part gives 2, and a bare sign gives
// 0. A letter other than e or E ends a number, so 12abc splits in two. Square brackets are skipped
// like blanks.
const std::vector<TokenCase> kTokenCases = {
    {"sphere{centre 0 0 0 rayon 1}",
     {{kwSphere, "sphere"}, {kOpenBrace, "{"}, {kwCentre, "centre"}, number(0), number(0), number(0),
      {kwRayon, "rayon"}, number(1), {kCloseBrace, "}"}}},
    {"[1 2 3]", {number(1), number(2), number(3)}},
    {"Sphere sphere", {{kWordOrString, "Sphere"}, {kwSphere, "sphere"}}},
    {"textures\\bois.tga", {{kWordOrString, "textures\\bois.tga"}}},
    {"1e3 -.5 2-3 - + 7.25E-1", {number(1000), number(-0.5), number(2), number(0), number(0), number(0.725)}},
    {"cylindre position_laser cote douceur",
     {{kwCone, "cylindre"}, {kwCentre, "position_laser"}, {kwOrientationZ, "cote"}, {kwQuantite, "douceur"}}},
    {"\"a b {c}\" x", {{kWordOrString, "a b {c}"}, {kWordOrString, "x"}}},
    {"\"\"", {{kWordOrString, ""}}},
    {"a1_b.c:d\\e{", {{kWordOrString, "a1_b.c:d\\e"}, {kOpenBrace, "{"}}},
    {"rayon+1", {{kwRayon, "rayon"}, number(1)}},
    {"12abc", {number(12), {kWordOrString, "abc"}}},
    {" \t\v\f\r\n", {}},
};

class LexerTokens : public ScriptTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(LexerTokens, ReadsTheTokenList) {
  EXPECT_EQ(tokensOf(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LexerTokens, ::testing::ValuesIn(kTokenCases));

// Declared after the shared lexer variable, whose type must still mean the renderer's struct; from
// here on the plain name means this fixture.
class Lexer : public ScriptTest {};

// Numbers read exactly as strtod reads their longest leading part, signs, exponents, the
// ends of the range and values between two doubles included.
TEST_F(Lexer, NumbersHaveStrtodsValueToTheLastBit) {
  // +-5 must give 0: once the plus is skipped, the rest alone would read as -5. 1e999 overflows to
  // infinity, and 9007199254740993 lies halfway between two doubles.
  const char* const texts[] = {"0",     "-0",     "+5",     "+-5",     "-+5",      "--1",     "++1",
                               "1e999", "-1e999", "1e-320", "4.9e-324", "1e-400",  "0.1",     "2.5e+",
                               "1..2",  ".e1",    "1e",     "00.5e-1", "7.",      "1.7976931348623157e308",
                               "2.2250738585072011e-308", "123456789012345678901234567890", "0.3000000000000000166",
                               "9007199254740993", "1-2-3", "-.", "+.5", "3.14159265358979323846264338327950288"};
  for (const char* text : texts) {
    startLexerOnText(lexer, text, "t.art");
    ASSERT_EQ(nextToken(lexer), kNumber) << text;
    const double expected = std::strtod(text, nullptr);
    const double value = tokenValue(lexer);
    // Compared byte by byte because == takes -0 and 0 as equal.
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text << ": " << value << " for " << expected;
  }
}

TEST_F(Lexer, PushedBackTokenComesAgainThenReadingGoesOn) {
  startLexerOnText(lexer, "matiere 4.5 }", "t.art");
  EXPECT_EQ(nextToken(lexer), kwMatiere);
  EXPECT_EQ(nextToken(lexer), kNumber);
  // Nothing is read again from the text: the next call returns the stored code, and the value 4.5
  // is still in place.
  ungetToken(lexer);
  EXPECT_EQ(nextToken(lexer), kNumber);
  EXPECT_EQ(tokenValue(lexer), 4.5);
  EXPECT_EQ(nextToken(lexer), kCloseBrace);
  EXPECT_EQ(nextToken(lexer), kEndOfText);
  EXPECT_EQ(nextToken(lexer), kEndOfText);
}

TEST_F(Lexer, CountsLineFeedsButNotThoseInsideStrings) {
  startLexerOnText(lexer, "a\n\nb \"x\ny\" c\nd", "t.art");
  std::vector<int> lines;
  while (nextToken(lexer) != kEndOfText) lines.push_back(currentLine(lexer));
  EXPECT_EQ(lines, (std::vector<int>{0, 2, 2, 2, 3}));
}

TEST_F(Lexer, LineNumbersRestartInEachFileAndResumeAfterIt) {
  startLexerOnText(lexer, 
      "bb_newfile \"a.art\"\nx\nbb_newfile \"b.art\"\ny\ny\nbb_popfile\nz\nbb_popfile\n", "a.art");
  std::vector<std::pair<std::string, int>> words;
  for (int code = nextToken(lexer); code != kEndOfText; code = nextToken(lexer)) {
    if (code == kwBbNewfile) {
      nextToken(lexer);
      // enterFile sets the line to -1, and the line feed after the quoted name brings it to 0, the
      // first line of the file.
      enterFile(lexer, tokenText(lexer));
    } else if (code == kwBbPopfile) {
      leaveFile(lexer);
    } else {
      words.emplace_back(tokenText(lexer), currentLine(lexer));
    }
  }
  EXPECT_EQ(words, (std::vector<std::pair<std::string, int>>{{"x", 0}, {"y", 0}, {"y", 1}, {"z", 2}}));
}

TEST_F(Lexer, ExpectVectorReadsThreeNumbers) {
  startLexerOnText(lexer, "1 -2 3.5", "t.art");
  Vec3 vector = expectVector(lexer);
  EXPECT_EQ(vector.x, 1);
  EXPECT_EQ(vector.y, -2);
  EXPECT_EQ(vector.z, 3.5);
}

TEST_F(Lexer, TokenOfTwoHundredFiftyFiveCharactersIsWhole) {
  std::string word(255, 'w');
  std::string digits(255, '1');
  EXPECT_EQ(tokensOf(word + " \"" + word + "\" " + digits),
            (std::vector<Token>{{kWordOrString, word}, {kWordOrString, word}, number(std::stod(digits))}));
}

struct ErrorCase {
  const char* text;
  // Reading some tokens first moves the failing call further on, so that the reported line is not
  // always 0.
  int tokensBefore;  // tokens read with nextToken before the failing call
  enum { kNext, kNumberExpected, kVectorExpected } call;
  std::string message;  // what the console must show
};

void PrintTo(const ErrorCase& testCase, std::ostream* out) { printScriptText(testCase.text, out); }

const std::vector<ErrorCase> kErrorCases = {
    {"x", 0, ErrorCase::kNumberExpected,
     "\nErreur ligne 0 :\nNombre attendu introuvable.\n...bloqué sur 'x'"},
    {"a\n\n}", 1, ErrorCase::kNumberExpected,
     "\nErreur ligne 2 :\nNombre attendu introuvable.\n...bloqué sur '}'"},
    {"rayon", 0, ErrorCase::kVectorExpected, "\nErreur ligne 0 :\nNombre X attendu...\n...bloqué sur 'rayon'"},
    {"1 x", 0, ErrorCase::kVectorExpected, "\nErreur ligne 0 :\nNombre Y attendu...\n...bloqué sur 'x'"},
    {"1\n2 {", 0, ErrorCase::kVectorExpected, "\nErreur ligne 1 :\nNombre Z attendu...\n...bloqué sur '{'"},
    {"a\n @", 1, ErrorCase::kNext,
     "\nPréprocesseur bloqué sur caractère '@'.\nRevoir le script...\nErreur ligne 1"},
    // An open string shows the line where it began, not the rest of the text.
    {"\"open\nstring", 0, ErrorCase::kNext, "\nErreur ligne 0 :\nGuillemet fermant oublié.\n...bloqué sur 'open'"},
    {"", 0, ErrorCase::kNumberExpected, "\nErreur ligne 0 :\nNombre attendu introuvable.\n...bloqué sur ''"},
};

class LexerErrors : public ScriptTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LexerErrors, ReportLineMessageAndBlockingToken) {
  const ErrorCase& testCase = GetParam();
  int status = testsupport::runUntilEnd([&] {
    startLexerOnText(lexer, testCase.text, "t.art");
    for (int i = 0; i < testCase.tokensBefore; ++i) nextToken(lexer);
    switch (testCase.call) {
      case ErrorCase::kNext: nextToken(lexer); break;
      case ErrorCase::kNumberExpected: expectNumber(lexer); break;
      case ErrorCase::kVectorExpected: expectVector(lexer); break;
    }
  });
  EXPECT_EQ(status, kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr(testCase.message));
}

INSTANTIATE_TEST_SUITE_P(Cases, LexerErrors, ::testing::ValuesIn(kErrorCases));

TEST_F(Lexer, CharacterErrorShowsTheLineNumberAlone) {
  EXPECT_EQ(testsupport::runUntilEnd([] { tokensOf("sphere %"); }), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("\nErreur ligne 0"));
  // A rejected character never enters the token, and its stop passes an empty message, so no
  // blocking token is printed.
  EXPECT_THAT(printed(), Not(HasSubstr("bloqué sur '")));
}

TEST_F(Lexer, BytesFromEightyHexUpStartNoToken) {
  EXPECT_EQ(testsupport::runUntilEnd([] { tokensOf("sph\x82re"); }), kExitFatalStop);
  // The word ends before byte 82 hex, which starts no token. That byte is é in code page 437, and
  // the message shows it as such.
  EXPECT_THAT(printed(), HasSubstr("\nPréprocesseur bloqué sur caractère 'é'."));
}

// A token may be a file name as long as the system allows; one character more stops.
TEST_F(Lexer, TokensBeyondThePathLimitStop) {
  // The buffer size counts the terminator, so the longest token is one character shorter. The
  // quotes are not part of the token.
  const std::string longest(kNameBufferSize - 1, 's');
  std::vector<int> codes;
  ASSERT_EQ(testsupport::runUntilEnd([&] { tokensOf("\"" + longest + "\""); }), -1);
  for (const std::string& text : {std::string(kNameBufferSize, 'w'), "\"" + std::string(kNameBufferSize, 's') + "\"",
                                  std::string(kNameBufferSize, '9')}) {
    // Clears the output of the previous round; otherwise its message would satisfy the check for
    // this one.
    platform::clearConsoleTranscript();
    EXPECT_EQ(testsupport::runUntilEnd([&] { tokensOf(text); }), kExitFatalStop) << text.substr(0, 10);
    EXPECT_THAT(printed(), HasSubstr("Terme trop long : 4095 caractères au plus."));
  }
}

// The longest word and number are read whole, and the character after them starts the next
// token, whether they are read from a file or from memory.
TEST_F(Lexer, TheLongestWordAndNumberEndWhereTheNextTokenStarts) {
  // At exactly this length the run no longer qualifies for the block copy, so even a text in
  // memory is read character by character here.
  const std::string word(kNameBufferSize - 1, 'w');
  // A 1 and 4094 zeros exceed the range of doubles. The value is infinity, which equals itself, so
  // the two readings can still be compared.
  const std::string number = "1" + std::string(kNameBufferSize - 2, '0');
  const std::string text = word + "{" + number + "}" + word;
  const std::vector<Token> fromMemory = tokensOf(text);
  ASSERT_EQ(fromMemory.size(), 5u);
  EXPECT_EQ(fromMemory[0].text, word);
  EXPECT_EQ(fromMemory[1].code, kOpenBrace);
  EXPECT_EQ(fromMemory[2].code, kNumber);
  EXPECT_EQ(fromMemory[2].text, number);
  EXPECT_EQ(fromMemory[3].code, kCloseBrace);
  EXPECT_EQ(fromMemory[4].text, word);

  directory.write("p", text);
  std::FILE* file = std::fopen("p", "r");
  ASSERT_NE(file, nullptr);
  startLexer(lexer, file, "t.art");
  const std::vector<Token> fromFile = remainingTokens();
  // The lexer does not close the file it was given, so the test does, once the last token is read.
  std::fclose(file);
  EXPECT_EQ(fromFile, fromMemory);
}

TEST_F(Lexer, PoppingTheBottomFileStops) {
  EXPECT_EQ(testsupport::runUntilEnd([] {
              startLexerOnText(lexer, "", "t.art");
              // Starting the lexer pushes a single cell, the scene's. With none below it there is
              // no file to return to, and the lexer stops.
              leaveFile(lexer);
            }),
            kExitFatalStop);
  EXPECT_THAT(printed(),
              HasSubstr("\nS T O P !\nFichier temporaire tronqué.\nProcessus anormalement arrété."));
}

TEST_F(Lexer, ReadsAnOpenFileFromItsStart) {
  directory.write("p", "bb_newfile \"a.art\"\nsphere 2\n");
  std::FILE* file = std::fopen("p", "r");
  ASSERT_NE(file, nullptr);
  startLexer(lexer, file, "a.art");
  EXPECT_EQ(nextToken(lexer), kwBbNewfile);
  EXPECT_EQ(nextToken(lexer), kWordOrString);
  // The token holds the file name without its quotes, ready to be passed to enterFile.
  EXPECT_STREQ(tokenText(lexer), "a.art");
  EXPECT_EQ(nextToken(lexer), kwSphere);
  EXPECT_EQ(expectNumber(lexer), 2);
  EXPECT_EQ(nextToken(lexer), kEndOfText);
  std::fclose(file);
}

}  // namespace

}  // namespace renderer
