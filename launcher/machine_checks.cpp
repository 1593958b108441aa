/*
 * Decides whether the machine and the package allow a run. A check that passes returns true
 * without touching refusal; one that fails fills it with the complete text to print and returns
 * false. passMachineChecks stops at the first failure, so the message is that check's alone.
 */
#include "launcher/machine_checks.h"

#include <cctype>
#include <cstdio>

#include "launcher/launcher_files.h"
#include "launcher/processor_code.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace launcher {

bool checkFreeDiskSpace(std::string& refusal) {
  // Counted in 64 bits: today's disks hold more than 32 bits can say.
  const long long bytes = platform::freeDiskBytes();
  if (bytes >= kLeastFreeDiskBytes) return true;
  refusal = "\nAu lancement de KALEID, il doit y avoir au moins 2 Mo de libre sur disque...\n\a";
  return false;
}

bool checkDosVersion(std::string& refusal) {
  const platform::DosVersion version = platform::dosVersion();
  // Below version 5 only 3.31 passes: 3.30 and 4.1 are both refused.
  if (version.major >= 5 || (version.major == 3 && version.minor == 31)) return true;
  char text[96];
  std::snprintf(text, sizeof text, "\nS T O P !\nVersion de DOS (%d.%d) trop ancienne.", version.major,
                version.minor);
  refusal = std::string(text) + "\nNécessite une version 5.0 ou ultérieure...\n\a";
  return false;
}

bool checkProcessor(std::string& refusal) {
  // Processor codes are compared by size, so they must keep rising with the processor's ability.
  if (processorCode(platform::processorSetting()) >= kLowestAcceptedProcessorCode) return true;
  refusal = "\nS T O P !\nCPU insuffisante pour KALEID.\nNécessite au minimum un processeur Intel 80386.\n\a";
  return false;
}

bool checkPackageFiles(std::string& refusal) {
  // The order of this list decides which name is reported when several files are missing.
  for (const char* name : {kRendererProgram, kSvgaLogoFile, kVgaLogoProgram, kFrontEndArchive}) {
    // Only a regular file counts: a FIFO of that name would hold the launcher.
    std::FILE* file = platform::openRegularFile(name);
    if (file) {
      std::fclose(file);
      continue;
    }
    std::string capitals = name;
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& character : capitals) character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    refusal = "\nS T O P !\nProgramme incomplet.\nFichier " + capitals + " introuvable.\nExécution impossible...\n\a";
    return false;
  }
  return true;
}

bool passMachineChecks(std::string& refusal) {
  for (const MachineCheck check : kMachineChecks)
    if (!check(refusal)) return false;
  return true;
}

}  // namespace launcher
