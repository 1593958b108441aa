/*
 * Deletes the machine file, then the path file.
 */
#include "launcher/launcher_files.h"

#include "platform/files.h"

namespace launcher {

void removeParameterFiles() {
  platform::deleteFile(kMachineFile);
  platform::deleteFile(kPathFile);
}

}  // namespace launcher
