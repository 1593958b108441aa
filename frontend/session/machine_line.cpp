/*
 * Builds a code-to-name table from the package's text and words the machine facts with it.
 * parseMachineNames does the conversion to UTF-8, so the three text functions can join names and
 * their own wording directly. Those functions take a negative processorCode as the sign that no
 * facts were read at all.
 */
#include "frontend/session/machine_line.h"

#include <sstream>

#include "platform/codepage.h"

namespace frontend {

MachineNames parseMachineNames(const std::string& cp437) {
  MachineNames names;
  std::istringstream lines(cp437);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string kind;
    int code = -1;
    // A comment line or "carte x y" fails here, since no number follows the first word.
    if (!(words >> kind >> code) || code < 0) continue;
    std::string name;
    // Extraction stops right after the code, so the rest of "processeur 9 80486 avec" is " 80486
    // avec": the name may hold blanks and start with digits.
    std::getline(words, name);
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    name = platform::cp437ToUtf8(name.substr(first));
    // A code given twice keeps the later name.
    if (kind == "processeur") names.processors[code] = name;
    else if (kind == "carte") names.cards[code] = name;
  }
  return names;
}

namespace {

std::string named(const std::map<int, std::string>& table, int code, const char* kind) {
  const auto found = table.find(code);
  return found != table.end() ? found->second : std::string(kind) + " de code " + std::to_string(code);
}

}  // namespace

std::string processorText(const MachineFacts& facts, const MachineNames& names) {
  if (facts.processorCode < 0) return "inconnu";
  return named(names.processors, facts.processorCode, "processeur") + " à " + std::to_string(facts.megahertz) + " MHz";
}

std::string cardText(const MachineFacts& facts, const MachineNames& names) {
  // The processor code is tested for the card too: parseMachineFile sets the facts all together or
  // not at all, so one field answers for the rest.
  if (facts.processorCode < 0) return "inconnue";
  return named(names.cards, facts.cardCode, "carte") + ", " + std::to_string(facts.videoMemoryKb) +
         " Ko de mémoire vidéo";
}

std::string machineLine(const MachineFacts& facts, const MachineNames& names) {
  if (facts.processorCode < 0) return "Machine inconnue (le lanceur n'a rien laissé)";
  // This lambda hides the function of the same name inside this body; a change to the fallback
  // wording has to be made in both.
  const auto named = [](const std::map<int, std::string>& table, int code, const char* kind) {
    const auto found = table.find(code);
    return found != table.end() ? found->second : std::string(kind) + " de code " + std::to_string(code);
  };
  return named(names.processors, facts.processorCode, "processeur") + " · " + std::to_string(facts.megahertz) +
         " MHz · " + named(names.cards, facts.cardCode, "carte") + " · " + std::to_string(facts.videoMemoryKb) +
         " Ko";
}

}  // namespace frontend
