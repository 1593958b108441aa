/*
 * Turns three environment variables into the process's machine settings. Each reader checks its
 * text first and calls the setter only for a value it accepts, so an unset or unreadable variable
 * leaves the setting as it stands. The readers do not depend on each other's order.
 */
#include "platform/machine_settings.h"

#include <charconv>
#include <cstring>
#include <iterator>

#include "platform/machine.h"
#include "platform/process.h"

namespace platform {

namespace {

// The whole text is the number, nothing before or after it.
bool readWholeNumber(const char* begin, const char* end, int& value) {
  if (begin == end) return false;
  const auto result = std::from_chars(begin, end, value);
  // from_chars accepts a minus sign but no leading blank: "-1" parses and falls to the range test,
  // " 9" fails at once.
  return result.ec == std::errc() && result.ptr == end && value >= 0;
}

void readDosVersion() {
  const char* text = environmentValue("KALEID_DOS_VERSION");
  if (!text) return;
  const char* end = text + std::strlen(text);
  const char* dot = std::strchr(text, '.');
  DosVersion version;
  // Both halves are whole numbers, so "4.01" gives major 4 and minor 1. They go into a local copy,
  // so a bad minor discards the major too.
  if (!dot || !readWholeNumber(text, dot, version.major) || !readWholeNumber(dot + 1, end, version.minor) ||
      version.major > 99 || version.minor > 99)
    return;
  setDosVersion(version);
}

// The position in this table is the code: 7 is an 80386 with an 80287.
constexpr ProcessorSetting kProcessorOfCode[] = {
    {ProcessorClass::Unknown, Coprocessor::None}, {ProcessorClass::I8086, Coprocessor::None},
    {ProcessorClass::I8086, Coprocessor::I8087},  {ProcessorClass::I80286, Coprocessor::None},
    {ProcessorClass::I80286, Coprocessor::I80287}, {ProcessorClass::I80386, Coprocessor::None},
    {ProcessorClass::I80386, Coprocessor::I80387}, {ProcessorClass::I80386, Coprocessor::I80287},
    {ProcessorClass::I80486, Coprocessor::None},  {ProcessorClass::I80486, Coprocessor::BuiltIn},
};

void readProcessor() {
  const char* text = environmentValue("KALEID_PROCESSOR");
  int code = 0;
  if (!text || !readWholeNumber(text, text + std::strlen(text), code)) return;
  // The code is already known not to be negative, so the upper bound is enough.
  if (code < static_cast<int>(std::size(kProcessorOfCode))) setProcessorSetting(kProcessorOfCode[code]);
}

void readMouse() {
  const char* text = environmentValue("KALEID_MOUSE");
  if (text && std::strcmp(text, "0") == 0) setMousePresent(false);
  if (text && std::strcmp(text, "1") == 0) setMousePresent(true);
}

}  // namespace

void readMachineSettings() {
  readDosVersion();
  readProcessor();
  readMouse();
}

}  // namespace platform
