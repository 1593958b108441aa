#pragma once
// How far a native picture (.kld) got: its header's size and line range, and the complete
// lines its runs hold. A render cut by a key leaves fewer lines than its range: that picture
// can be continued.
#include <string>

namespace frontend {

struct NativeProgress {
  bool readable = false;  // a file with a whole header
  int width = 0, height = 0;
  int firstLine = 0, endLine = 0;  // the range the render was started for, end exclusive
  int completeLines = 0;           // whole lines found after the header
  bool incomplete() const { return readable && firstLine + completeLines < endLine; }
};

NativeProgress readNativeProgress(const std::string& path);

}  // namespace frontend
