/*
 * Drives /bin/sh through pseudo-terminals and compares what it shows and how it exits, then tries
 * a program that does not exist.
 */
#include "platform/terminal/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

// Everything the program writes until it closes its terminal.
std::string outputOf(platform::PseudoTerminalChild& child) {
  std::string output;
  const auto start = std::chrono::steady_clock::now();
  // The 30 second limit ends the loop even if the program never closes its terminal.
  while (!child.ended() && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
    output += child.read(200);
  return output;
}

TEST(PseudoTerminal, TheProgramSeesATerminalOfTheSizeInItsFolderWithTheEnvironmentChanged) {
  // Set here so that there is something to remove; the shell prints "absent" only if the variable
  // is really unset.
  setenv("KALEID_TEST_REMOVED", "present", 1);
  platform::PseudoTerminalChild child;
  ASSERT_TRUE(child.start("/bin/sh",
                          {"-c", "stty size; pwd; echo \"[$KALEID_TEST_ADDED][${KALEID_TEST_REMOVED-absent}]\"; "
                                 "test -t 0 && echo terminal; exit 3"},
                          "/", 30, 100, {"KALEID_TEST_ADDED=oui", "KALEID_TEST_REMOVED"}));
  const std::string output = outputOf(child);
  EXPECT_EQ(child.wait(), 3);
  // The terminal turns each newline written into "\r\n".
  EXPECT_NE(output.find("30 100\r\n/\r\n[oui][absent]\r\nterminal"), std::string::npos) << output;
  unsetenv("KALEID_TEST_REMOVED");
}

TEST(PseudoTerminal, TypedKeysReachTheProgramAndCtrlCIsItsBreak) {
  platform::PseudoTerminalChild child;
  ASSERT_TRUE(child.start("/bin/sh", {"-c", "read line; echo \"lu:$line\"; trap 'echo coupe; exit 7' INT; "
                                            "echo pret; while :; do sleep 0.05; done"}));
  // Enter sends "\r", which the terminal's input turns into the newline that `read` waits for.
  child.type("bonjour\r");
  std::string output;
  const auto start = std::chrono::steady_clock::now();
  // "pret" is printed after the trap is set. A Ctrl-C typed earlier could end the shell without
  // status 7.
  while (output.find("pret") == std::string::npos && !child.ended() &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
    output += child.read(200);
  child.type("\x03");
  output += outputOf(child);
  EXPECT_EQ(child.wait(), 7);
  EXPECT_NE(output.find("lu:bonjour"), std::string::npos) << output;
  EXPECT_NE(output.find("coupe"), std::string::npos) << output;
}

TEST(PseudoTerminal, AProgramThatCannotStartEndsWithoutOutput) {
  platform::PseudoTerminalChild child;
  // The start itself succeeds because the fork does; the missing file shows only in the exit
  // status.
  ASSERT_TRUE(child.start("/nulle-part/programme", {}));
  outputOf(child);
  EXPECT_EQ(child.wait(), 127);
}

}  // namespace
