/*
 * Checks the keyword lookup with a table of typed words and then with each keyword's full
 * spelling, so that both the shortening rule and the order of the table are held in place.
 */
#include "viewer/keyword_table.h"

#include <gtest/gtest.h>

namespace viewer {

namespace {

struct KeywordCase {
  const char* word;
  Keyword expected;
};

TEST(KeywordTable, PrefixOfThreeOrMoreFoldedToLowerCase) {
  // The pairs sit on the edges of the rule: "clg" leaves clscreen at its third letter and goes on
  // to clgr, while "clgrx" is longer than the keyword it starts like.
  const KeywordCase cases[] = {
      {"cl", Keyword::None},            {"cls", Keyword::Clscreen},
      {"CLG", Keyword::Clgr},           {"clgrx", Keyword::None},
      {"clscreen", Keyword::Clscreen},  {"clscreens", Keyword::None},
      {"con", Keyword::Config},         {"cont", Keyword::Controls},
      {"conti", Keyword::Continous},    {"continuous", Keyword::None},
      {"continous", Keyword::Continous}, {"nam", Keyword::Name},
      {"not", Keyword::Notext},         {"nol", Keyword::Nolist},
      {"del", Keyword::Delay},          {"Path", Keyword::Path},
      {"sli", Keyword::Slideshow},      {"shr", Keyword::Shrink},
      {"", Keyword::None},              {"xyz", Keyword::None},
      {"ADDSLIDE", Keyword::Addslide},  {"ini", Keyword::Initshow},
  };
  for (const KeywordCase& c : cases) EXPECT_EQ(matchKeyword(c.word), c.expected) << c.word;
}

TEST(KeywordTable, EveryKeywordMatchesItsOwnSpelling) {
  // The loop relies on the enumerators running without gaps from 0 to Path, which must stay the
  // last one.
  for (int i = 0; i <= static_cast<int>(Keyword::Path); ++i) {
    const Keyword keyword = static_cast<Keyword>(i);
    // A keyword can be shadowed only by an earlier one with the same start; none is.
    EXPECT_EQ(matchKeyword(keywordName(keyword)), keyword) << keywordName(keyword);
  }
  EXPECT_EQ(matchKeyword(nullptr), Keyword::None);
}

}  // namespace

}  // namespace viewer
