// Developer tool: pictures of a text program's screens, as the README shows them. Runs the
// program on a pseudo-terminal, follows a script read on standard input, and writes each screen
// asked for as a PPM picture, 8 x 16 pixels a cell (the 8 x 8 glyphs drawn twice as tall) in
// the 16 colours of the PC's text mode.
// Usage: kaleid_screen_picture PREFIX PROGRAM [ARGUMENTS...] < SCRIPT
// Script lines: "attendre TEXT" waits until the screen shows TEXT; "taper KEYS" types KEYS
// (\r, \e, \xNN stand for Enter, Escape and any byte); "photo NAME" writes PREFIX + NAME + ".ppm".
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/glyphs.h"
#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/terminal_cells.h"


namespace {

constexpr unsigned char kPalette[16][3] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},   {170, 0, 0},     {170, 0, 170},
    {170, 85, 0},    {170, 170, 170}, {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};

std::string unescaped(const std::string& text) {
  std::string bytes;
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (text[index] != '\\' || index + 1 >= text.size()) {
      bytes += text[index];
      continue;
    }
    const char next = text[++index];
    if (next == 'r') bytes += '\r';
    else if (next == 'e') bytes += '\x1b';
    else if (next == 'x' && index + 2 < text.size()) {
      bytes += static_cast<char>(std::stoi(text.substr(index + 1, 2), nullptr, 16));
      index += 2;
    } else bytes += next;
  }
  return bytes;
}

bool writePicture(const platform::TerminalCells& cells, const std::string& path) {
  constexpr int kRows = 25, kWidth = 80 * 8, kHeight = kRows * 16;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < 80; ++column) {
      const platform::TextCell cell = cells.cell(column, row);
      unsigned char glyph[8];
      platform::glyphBitmap(cell.character, glyph);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool ink = glyph[y / 2] & (0x80 >> x);
          const unsigned char* colour = kPalette[ink ? cell.attribute & 0x0F : (cell.attribute >> 4) & 0x07];
          unsigned char* pixel = &pixels[((static_cast<std::size_t>(row) * 16 + y) * kWidth + column * 8 + x) * 3];
          pixel[0] = colour[0];
          pixel[1] = colour[1];
          pixel[2] = colour[2];
        }
    }
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
  out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PREFIX PROGRAM [ARGUMENTS...] < SCRIPT\n", argv[0]);
    return 2;
  }
  const std::string prefix = argv[1];
  platform::PseudoTerminalChild child;
  if (!child.start(argv[2], std::vector<std::string>(argv + 3, argv + argc), {}, 26, 80, {"TERM=xterm"})) {
    std::fprintf(stderr, "%s: cannot start %s\n", argv[0], argv[2]);
    return 1;
  }
  platform::TerminalCells cells;
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::size_t blank = line.find(' ');
    const std::string word = line.substr(0, blank), rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (word == "attendre") {
      const auto start = std::chrono::steady_clock::now();
      while (cells.text().find(rest) == std::string::npos) {
        if (child.ended() || std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
          std::fprintf(stderr, "%s: the screen never showed \"%s\"\n%s", argv[0], rest.c_str(), cells.text().c_str());
          return 1;
        }
        cells.feed(child.read(100));
      }
    } else if (word == "taper") {
      child.type(unescaped(rest));
    } else if (word == "photo") {
      // What is still on its way is drawn first.
      for (std::string more = child.read(300); !more.empty(); more = child.read(300)) cells.feed(more);
      if (!writePicture(cells, prefix + rest + ".ppm")) return 1;
    }
  }
  child.signal(15);
  return 0;
}
