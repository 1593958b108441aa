// The lexer over a script of 100,000 statements: every word looked up in the keyword table,
// every number read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "renderer/language/keywords.h"
#include "renderer/language/lexer.h"

using namespace renderer;

namespace {

std::string hundredThousandStatements() {
  std::string text;
  char line[160];
  for (int index = 0; index < 100000; ++index) {
    std::snprintf(line, sizeof line, "sphere { centre %.6g %.6g %.6g rayon %.6g }\n", index * 0.001, -index * 0.002,
                  index * 1e-4, 0.05 + index % 7 * 0.01);
    text += line;
  }
  return text;
}

void lexerBench(benchmark::State& state) {
  static const std::string text = hundredThousandStatements();
  static Lexer lexer;
  long tokens = 0;
  for (auto _ : state) {
    startLexerOnText(lexer, text.c_str(), "bench.art");
    for (int code = nextToken(lexer); code != kEndOfText; code = nextToken(lexer)) ++tokens;
  }
  state.counters["statements/s"] =
      benchmark::Counter(100000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  benchmark::DoNotOptimize(tokens);
}

// The keyword lookup alone, over the words of the language and words that are not in it.
void keywordBench(benchmark::State& state) {
  const char* const words[] = {"sphere", "centre", "rayon", "matiere", "diffuse", "triangle_lisse", "sommet",
                               "normale", "textures\\bois.tga", "Sphere", "etendue", "bb_popfile"};
  int found = 0;
  for (auto _ : state)
    for (const char* word : words) found += lookupKeyword(word);
  benchmark::DoNotOptimize(found);
}

}  // namespace

BENCHMARK(lexerBench)->Unit(benchmark::kMillisecond);
BENCHMARK(keywordBench);
