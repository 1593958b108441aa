#pragma once
// Our own packer of front-end archives: a header, one directory entry and its packed data per
// file, and the closing entry, readable by unpackArchive.
#include <string>
#include <vector>

#include "launcher/archive/archive_format.h"

namespace launcher {

struct ArchiveFile {
  std::string name;  // an 8.3 name, at most 12 characters
  std::vector<unsigned char> contents;
  int method = -1;  // a PackingMethod of its own; -1: the archive's
};

// The packers of the three methods, each from whole contents to packed bytes.
std::vector<unsigned char> packLzw(const std::vector<unsigned char>& contents);
std::vector<unsigned char> packLzh(const std::vector<unsigned char>& contents);

// Packs the files in order, each with its own method or the archive's. False (and nothing packed) when a name does not
// fit an entry or is not a plain file name.
bool packArchive(const std::vector<ArchiveFile>& files, PackingMethod method,
                 std::vector<unsigned char>& archive);

}  // namespace launcher
