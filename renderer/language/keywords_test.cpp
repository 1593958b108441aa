/*
 * Checks lookupKeyword against the whole keyword table and against words that nearly match it. A
 * text of the table must give its own code, and any other word tried must give kWordOrString.
 */
#include "renderer/language/keywords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace renderer {

namespace {

TEST(Keywords, EveryTextFindsItsOwnCode) {
  std::set<std::string> texts;
  for (const KeywordEntry& entry : kKeywordTable) {
    // insert reports false for a text already present. A repeated text would hide its second
    // entry, since the lookup returns at the first equal one.
    EXPECT_TRUE(texts.insert(entry.text).second) << "twice: " << entry.text;
    EXPECT_EQ(lookupKeyword(entry.text), entry.code) << entry.text;
    EXPECT_GE(entry.code, 1);
    EXPECT_LE(entry.code, 200);
  }
}

TEST(Keywords, SynonymsShareOneCode) {
  struct Pair {
    const char* first;
    const char* second;
  };
  for (Pair pair : {Pair{"cone", "cylindre"}, Pair{"centre", "position_laser"}, Pair{"couleur", "intensite"},
                    Pair{"bosses", "surface"}, Pair{"anneau", "disque"}, Pair{"tete", "haut"},
                    Pair{"ambiante", "atmosphere"}, Pair{"pointe_vers", "visee_laser"}}) {
    EXPECT_EQ(lookupKeyword(pair.first), lookupKeyword(pair.second)) << pair.first;
    // Without this check, two words both missing from the table would pass as synonyms, each
    // giving kWordOrString.
    EXPECT_NE(lookupKeyword(pair.first), kWordOrString) << pair.first;
  }
}

TEST(Keywords, LookupIsExactAndCaseSensitive) {
  for (const char* word : {"Sphere", "SPHERE", "spher", "spheres", "sphere ", "", "bb_newfil"}) {
    EXPECT_EQ(lookupKeyword(word), kWordOrString) << word;
  }
  EXPECT_EQ(lookupKeyword("sphere"), kwSphere);
  EXPECT_EQ(lookupKeyword("etendue"), kwEtendue);
  EXPECT_EQ(lookupKeyword("bb_newfile"), kwBbNewfile);
}

// Near misses of every text: shorter, longer, one letter changed, in capitals. None is a
// keyword unless it happens to be another text of the table.
TEST(Keywords, NearMissesOfEveryTextAreWords) {
  std::set<std::string> texts;
  for (const KeywordEntry& entry : kKeywordTable) texts.insert(entry.text);
  int tried = 0;
  for (const KeywordEntry& entry : kKeywordTable) {
    const std::string text = entry.text;
    std::string upper = text;
    upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
    std::string changed = text;
    // Changes the middle character, so "sphere" becomes "sphxre"; an x turns into y so that the
    // word really differs.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'x' ? 'y' : 'x';
    for (const std::string& word : {text.substr(0, text.size() - 1), text + "s", text + "_", "_" + text, upper, changed}) {
      if (texts.count(word) != 0) continue;
      EXPECT_EQ(lookupKeyword(word.c_str()), kWordOrString) << word;
      ++tried;
    }
  }
  // 145 texts with six variants each make 870 words. The bound allows a few to be skipped as real
  // keywords but fails if the loop stops testing most of them.
  EXPECT_GT(tried, 800);
}

}  // namespace

}  // namespace renderer
