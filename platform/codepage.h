#pragma once
// Code page 437 <-> UTF-8: the system's texts are code page 437 where they are stored (screen
// cells, the report, files the programs write) and UTF-8 where a Linux terminal shows them.
#include <string>
#include <string_view>

namespace platform {

std::string utf8ToCp437(std::string_view utf8);   // characters without a cp437 form become '?'
std::string cp437ToUtf8(std::string_view cp437);
const char* cp437GlyphUtf8(unsigned char byte);   // the UTF-8 text of one cp437 byte

}  // namespace platform
