#pragma once
// A full disk for one test: while the limit stands, no file of this process can grow past the
// given size, and a write beyond it fails as it does on a full disk (the signal the system
// would send instead is ignored). The limit is lifted when the object goes.

namespace testsupport {

class DiskLimit {
 public:
  explicit DiskLimit(long long bytes);
  ~DiskLimit();
  DiskLimit(const DiskLimit&) = delete;
  DiskLimit& operator=(const DiskLimit&) = delete;

 private:
  unsigned long long previousSoft_ = 0;
  unsigned long long previousHard_ = 0;
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace testsupport
