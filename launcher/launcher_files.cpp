#include "launcher/launcher_files.h"

#include "platform/files.h"

void removeParameterFiles() {
  platform::deleteFile(kMachineFile);
  platform::deleteFile(kPathFile);
}
