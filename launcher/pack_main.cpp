// Build tool: packs files into a front-end archive.
// Usage: kaleid_pack ARCHIVE METHOD FILE...   (METHOD 0 stored, 1 LZW, 2 LZH; each file is
// stored under its own name without its folder; "N:FILE" packs that file with method N)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "launcher/archive/archive_writer.h"

using namespace launcher;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ARCHIVE METHOD FILE...\n", argv[0]);
    return 2;
  }
  const int method = std::atoi(argv[2]);
  if (method < 0 || method >= kPackingMethodCount) {
    std::fprintf(stderr, "%s: unknown method %s\n", argv[0], argv[2]);
    return 2;
  }
  std::vector<ArchiveFile> files;
  for (int index = 3; index < argc; ++index) {
    std::string name = argv[index];
    int fileMethod = -1;
    if (name.size() > 2 && name[1] == ':' && name[0] >= '0' && name[0] < '0' + kPackingMethodCount) {
      fileMethod = name[0] - '0';
      name = name.substr(2);
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], name.c_str());
      return 1;
    }
    files.push_back({std::filesystem::path(name).filename().string(),
                     {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, fileMethod});
  }
  std::vector<unsigned char> archive;
  if (!packArchive(files, static_cast<PackingMethod>(method), archive)) {
    std::fprintf(stderr, "%s: a file name does not fit an 8.3 entry\n", argv[0]);
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
