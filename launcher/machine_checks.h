#pragma once
// The launcher's checks of the machine, in their order: free disk space, DOS version,
// processor, the package's files. Each refusal is a message the launcher prints before it
// ends with status 0.
#include <string>

namespace launcher {

constexpr long long kLeastFreeDiskBytes = 2048000;

// A passed check leaves the message empty.
using MachineCheck = bool (*)(std::string& refusal);

bool checkFreeDiskSpace(std::string& refusal);
bool checkDosVersion(std::string& refusal);
bool checkProcessor(std::string& refusal);
bool checkPackageFiles(std::string& refusal);

constexpr MachineCheck kMachineChecks[] = {checkFreeDiskSpace, checkDosVersion, checkProcessor,
                                          checkPackageFiles};

// Runs the checks in order; false with the first refusal's message.
bool passMachineChecks(std::string& refusal);

}  // namespace launcher
