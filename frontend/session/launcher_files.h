#pragma once
// What the launcher left for the front end in the current directory: "kld.tmp" (the renderer's
// name and the machine), "chemin.tmp" (the package folder) and kaleid.env (the scene, texture,
// object and picture folders). A missing or damaged file gives a note for the start screen and
// defaults, never a stop.
#include <string>
#include <vector>

namespace frontend {

struct MachineFacts {
  std::string renderer = "KALEID.386";
  int processorCode = -1;  // -1: not known
  int megahertz = -1;
  int cardCode = -1;
  int videoMemoryKb = -1;
};

struct PackageFolders {
  std::string package;  // where the programs and the front end's own files lie
  std::string scenes, textures, objects, pictures;
};

struct LauncherFiles {
  MachineFacts machine;
  PackageFolders folders;
  std::vector<std::string> notes;     // UTF-8 lines for the start screen: what was missing or damaged
  std::string machineText, pathText;  // the two files as read, to be put back after a render
  bool machineRead = false, pathRead = false;
};

// "kld.tmp" as the launcher writes it: five lines; false (facts left as given) when damaged.
bool parseMachineFile(const std::string& text, MachineFacts& facts);
// kaleid.env: whitespace-separated names, a name in double quotes may hold blanks. The first
// four are the scene, texture, object and picture folders.
std::vector<std::string> environmentFileNames(const std::string& text);

// Reads the three files from the current directory; `ownFolder` is the front end's own folder,
// the package folder when "chemin.tmp" is missing or names no folder.
LauncherFiles readLauncherFiles(const std::string& ownFolder);

// "chemin.tmp" and "kld.tmp" back as they were read (the renderer removes them at the end of a
// run it was started for by the launcher), and their removal when the front end ends.
void restoreLauncherFiles(const LauncherFiles& files);
void removeLauncherFiles();

}  // namespace frontend
