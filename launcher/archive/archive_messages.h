#pragma once
// The unpacker's messages: text mode, "Message :" on a line of its own, a prefix by kind and up
// to three texts. A fatal message removes the launcher's parameter files and ends with status 1.
#include <string_view>

namespace launcher {

enum ArchiveMessageKind : int {
  kMessageError = 0,    // the entry is skipped
  kMessageFatal = 1,
  kMessageWarning = 2,
};

void archiveMessage(int kind, std::string_view first, std::string_view second = {},
                    std::string_view third = {});
[[noreturn]] void archiveFatal(std::string_view first, std::string_view second = {},
                               std::string_view third = {});

}  // namespace launcher
