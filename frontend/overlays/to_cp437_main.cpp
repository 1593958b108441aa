// Build tool: a text written in UTF-8 in the repository, stored in code page 437 as the
// package's texts are. Usage: kaleid_cp437 INPUT OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/codepage.h"


int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string cp437 = platform::utf8ToCp437(text);
  if (cp437.find('?') != std::string::npos && text.find('?') == std::string::npos) {
    std::fprintf(stderr, "%s: %s holds a character without a code page 437 form\n", argv[0], argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << cp437;
  if (!out.flush()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
