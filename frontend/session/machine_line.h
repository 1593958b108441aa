#pragma once
// The machine line of the start screen: the processor, its clock, the video card and its
// memory as the launcher found them, named from the table of names the package ships (an
// overlay of its own); a code the table does not name is shown as its number.
#include <map>
#include <string>

#include "frontend/session/launcher_files.h"

namespace frontend {

struct MachineNames {
  std::map<int, std::string> processors;  // UTF-8
  std::map<int, std::string> cards;
};

// Lines "processeur CODE NAME" and "carte CODE NAME" in code page 437; other lines are skipped.
MachineNames parseMachineNames(const std::string& cp437);

// The two halves of the line: "80486 avec coprocesseur intégré à 33 MHz" and
// "Tseng Labs ET-4000, 1024 Ko de mémoire vidéo" (UTF-8; "inconnu" without the facts).
std::string processorText(const MachineFacts& facts, const MachineNames& names);
std::string cardText(const MachineFacts& facts, const MachineNames& names);

// "80486 avec coprocesseur · 33 MHz · Tseng Labs ET-4000 · 1024 Ko de mémoire vidéo" (UTF-8).
std::string machineLine(const MachineFacts& facts, const MachineNames& names);

}  // namespace frontend
