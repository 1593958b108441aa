#pragma once
// Code page 437 <-> UTF-8: the system's texts are code page 437 where they are stored (screen
// cells, the report, files the programs write) and UTF-8 where a Linux terminal shows them.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::string utf8ToCp437(std::string_view utf8);   // characters without a cp437 form become '?'
std::string cp437ToUtf8(std::string_view cp437);   // control bytes (line feeds...) stay as they are
// Converts into a caller's buffer without allocating; returns the full converted length,
// of which at most capacity bytes were stored.
std::size_t utf8ToCp437Into(std::string_view utf8, char* output, std::size_t capacity);
const char* cp437GlyphUtf8(unsigned char byte);   // the UTF-8 text of one cp437 byte
// Whether the bytes are well-formed UTF-8 (plain ASCII is), as against a code page 437 text.
bool isUtf8Text(std::string_view text);

}  // namespace platform
