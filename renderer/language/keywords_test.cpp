#include "renderer/language/keywords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Keywords, EveryTextFindsItsOwnCode) {
  std::set<std::string> texts;
  for (const KeywordEntry& entry : kKeywordTable) {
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

}  // namespace
