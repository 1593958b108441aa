#pragma once
// Unpacks every entry of a front-end archive into the current directory, each under its own
// name. Damaged archives are refused with a French message: a damaged entry is skipped, a
// damaged directory is fatal (status 1 after removing the launcher's parameter files).
#include <cstdint>
#include <string>

namespace launcher {

// A name without "." gets the extension ".sm". Returns 1 when a file had a CRC mismatch, else 0.
int unpackArchive(const std::string& archiveName);

// The largest file any entry may unpack to, below its own declared size (all sizes by
// default). The fuzz target lowers it so that a tiny input cannot fill the disk.
void limitUnpackedFileSize(std::uint32_t bytes);

}  // namespace launcher
