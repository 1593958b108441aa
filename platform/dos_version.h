#pragma once
// The DOS version the programs see (DOS function 30h). Linux has none: it is a setting,
// 6.22 unless changed.

namespace platform {

struct DosVersion {
  int major = 6;
  int minor = 22;
};

DosVersion dosVersion();
void setDosVersion(DosVersion version);

}  // namespace platform
