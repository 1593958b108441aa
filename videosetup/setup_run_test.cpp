/*
 * Runs the whole tool against scripted keys, an emulated card and a temporary directory, then
 * looks at the files written, the console text and the viewer starts recorded. The tests vary
 * three things: which configuration file exists and can be read, which arguments are given, and
 * how the question on saving is answered. Keys left in the queue prove that a question was not
 * asked.
 */
#include "videosetup/setup_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/keyboard.h"
#include "platform/card/pc_video.h"
#include "platform/textscreen.h"
#include "tests/support/start_recorder.h"
#include "tests/support/testing.h"
#include "videocard/mode_table.h"
#include "videocard/set_mode.h"

namespace videosetup {
using namespace videocard;

namespace {

// Lets the tests name a mode by its properties instead of a bare table index. A mode that is not
// found fails the test and gives -1.
int tableIndexOf(int card, int width, int height, int colourClass) {
  const ModeTable& table = builtInModeTable();
  for (int i = 0; i < kBuiltInModeCount; ++i)
    if (table[i].card == card && table[i].width == width && table[i].height == height &&
        table[i].colourClass == colourClass)
      return i;
  ADD_FAILURE() << "no such mode " << card << " " << width << "x" << height << " c" << colourClass;
  return -1;
}

// Only the first modeCount entries count as stored, so the rest of the array is not looked at.
std::vector<int> storedIndexes(const ViewerConfig& config) {
  std::vector<int> indexes;
  for (int i = 0; i < config.modeCount; ++i) indexes.push_back(config.modes[i].tableIndex);
  return indexes;
}

// The empty vuelix.exe in the temporary directory is what the search for the viewer finds, as PATH
// leads nowhere. The tool itself is placed in "prog", so that a configuration beside the tool can
// be told from one in the start directory.
class SetupRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    const char* path = platform::environmentValue("PATH");
    savedPath = path ? path : "";
    platform::putEnvironment("PATH=/nonexistent");
    std::filesystem::create_directory("prog");
    directory.write("vuelix.exe", "");
  }
  void TearDown() override {
    platform::putEnvironment(("PATH=" + savedPath).c_str());
  }
  // Has to be called before run, which dereferences the machine.
  void useCard(platform::VideoChip chip, int memoryKb) {
    platform::VideoCardSetting setting;
    setting.chip = chip;
    setting.memoryKb = memoryKb;
    machine = platform::createVideoMachine(setting);
    platform::keepVideoInMemory(*machine);
  }
  // runSetup returns only when the tool has ended, so all the keys are put in the queue
  // beforehand.
  int run(std::vector<std::string> arguments, const std::vector<int>& keys) {
    for (int key : keys) platform::scriptKey(key);
    return runSetup(SetupArguments{programPath(), std::move(arguments)}, *machine);
  }
  std::string programPath() const { return directory.path() + "/prog/vuelix.ovl"; }
  // Starts from the viewer's defaults and fails the test when the file cannot be loaded; the
  // values returned then say nothing about the file.
  ViewerConfig readBack(const std::string& name) const {
    ViewerConfig config = viewerDefaultConfig();
    EXPECT_EQ(ConfigReadStatus::Loaded, readViewerConfig(name, config)) << name;
    return config;
  }
  // Stores the modes in the order given, each with its table index and a copy of its table entry.
  // It returns nothing because ASSERT_TRUE may only be used in a void function.
  void writeConfig(const std::string& name, std::initializer_list<int> indexes) {
    ViewerConfig config = setupDefaultConfig(3, 80, 25, false);
    for (int index : indexes)
      config.modes[config.modeCount++] = StoredMode{static_cast<std::int16_t>(index), builtInModeTable()[index]};
    ASSERT_TRUE(writeViewerConfig(name, config));
  }

  testsupport::TemporaryDirectory directory;
  testsupport::StartRecorder starts{testsupport::StartOutcome::Starts};
  platform::VideoMachineHandle machine;
  std::string savedPath;
};

constexpr int kEscape = 27;
constexpr int kEnter = 13;
constexpr int kInsert = 82 * 256;

TEST_F(SetupRun, WithoutConfigurationTheDefaultsOfTheDetectedCardAreSavedOnYes) {
  useCard(platform::VideoChip::TsengEt4000, 256);
  // Escape ends the editor from the cards window, and 'o' answers the question on saving. The
  // question comes although nothing was edited, because the defaults are not yet in a file.
  EXPECT_EQ(0, run({}, {kEscape, 'o'}));
  ASSERT_TRUE(directory.exists("prog/vuelix.cfg"));  // the last name tried
  EXPECT_FALSE(directory.exists("vuelix.cfg"));
  const ViewerConfig config = readBack("prog/vuelix.cfg");
  // 256 KB: the 16-colour modes of the card up to 1024x768, then the VGA modes whose height
  // is not listed yet. The 256-colour mode finds none of its class and goes to the front; the
  // 16-colour ones go before it, or behind the lower ones of their class.
  EXPECT_EQ((std::vector<int>{tableIndexOf(kCardVga, 640, 350, 0), tableIndexOf(kCardVga, 640, 480, 0),
                              tableIndexOf(kCardVga, 320, 200, 1),
                              tableIndexOf(kCardTsengEt4000, 800, 600, 0),
                              tableIndexOf(kCardTsengEt4000, 1024, 768, 0)}),
            storedIndexes(config));
  EXPECT_EQ(0x027A, config.display);
  EXPECT_EQ(3, config.textMode);
  EXPECT_EQ(80, config.textColumns);
  EXPECT_EQ(25, config.textRows);
  EXPECT_EQ("*.gif", config.masks[0]);
  EXPECT_EQ(-1, config.lockedHeight);
  // The viewer starts once the configuration has been saved, from the start directory, which is
  // searched first.
  EXPECT_EQ(1, starts.calls());
  EXPECT_EQ(directory.path() + "/vuelix.exe", starts.last().path);
}

TEST_F(SetupRun, TheQuestionAnsweredNoWritesNothingAndLeavesTheViewerUnstarted) {
  useCard(platform::VideoChip::TsengEt4000, 1024);
  EXPECT_EQ(0, run({}, {kEscape, 'n'}));
  EXPECT_FALSE(directory.exists("prog/vuelix.cfg"));
  EXPECT_FALSE(directory.exists("vuelix.cfg"));
  // Without a configuration the viewer would hand straight back to the tool.
  EXPECT_EQ(0, starts.calls());
  EXPECT_NE(std::string::npos,
            platform::consoleTranscript().find("Aucune configuration enregistrée : vuelix.exe n'est pas relancé."));
}

TEST_F(SetupRun, AnsweringNoOverAFileThatIsNoConfigurationLeavesTheViewerUnstarted) {
  useCard(platform::VideoChip::TsengEt4000, 1024);
  // A file of the right name is present but cannot be loaded. It must neither count as a
  // configuration for the viewer nor be overwritten after a no.
  directory.write("prog/vuelix.cfg", "\x02 not a configuration");
  EXPECT_EQ(0, run({}, {kEscape, 'n'}));
  EXPECT_EQ("\x02 not a configuration", directory.read("prog/vuelix.cfg"));
  EXPECT_EQ(0, starts.calls());
}

TEST_F(SetupRun, AnsweringNoOverAnExistingConfigurationStillStartsTheViewer) {
  useCard(platform::VideoChip::TsengEt4000, 1024);
  writeConfig("prog/vuelix.cfg", {0, 3});
  EXPECT_EQ(0, run({}, {kInsert, kEscape, 'n'}));
  EXPECT_EQ(1, starts.calls());
}

TEST_F(SetupRun, ADashWithAConfigurationWritesNothingAndStartsTheViewerAtOnce) {
  useCard(platform::VideoChip::TsengEt4000, 1024);
  writeConfig("vuelix.cfg", {0, 3});
  const std::string before = directory.read("vuelix.cfg");
  // This key would say yes if the question were asked; finding it still queued shows that neither
  // the editor nor the question read it.
  platform::scriptKey('o');
  EXPECT_EQ(0, run({"-"}, {}));
  EXPECT_EQ(before, directory.read("vuelix.cfg"));
  EXPECT_TRUE(platform::keyPending());  // no key was asked for
  EXPECT_EQ(1, starts.calls());
  EXPECT_EQ(std::string::npos, platform::screenText().find("Souhaitez-vous"));
}

TEST_F(SetupRun, ADashWithoutConfigurationAsksBeforeSavingTheDefaults) {
  useCard(platform::VideoChip::Vga, 256);
  // The text after the dash plays no part in skipping the editor, so the single key goes to the
  // question. The capital letter is accepted as well as the small one.
  EXPECT_EQ(0, run({"-x"}, {'O'}));
  const ViewerConfig config = readBack("prog/vuelix.cfg");
  EXPECT_EQ((std::vector<int>{tableIndexOf(kCardVga, 640, 350, 0), tableIndexOf(kCardVga, 640, 480, 0),
                              tableIndexOf(kCardVga, 320, 200, 1)}),
            storedIndexes(config));
}

TEST_F(SetupRun, TheNamedFileIsLoadedEditedAndSavedBack) {
  useCard(platform::VideoChip::TsengEt4000, 1024);
  writeConfig("mine.cfg", {0});
  // A second configuration under the usual name, to show that the named file goes before it and is
  // the only one changed.
  writeConfig("vuelix.cfg", {3});
  // Selected window, lock the height of its only mode, back to the cards, end, save.
  EXPECT_EQ(0, run({"mine.cfg"}, {kEnter, kEnter, 'v', kEscape, kEscape, kEscape, 'O'}));
  // 200 is the height of table entry 0, the only mode in the file.
  EXPECT_EQ(200, readBack("mine.cfg").lockedHeight);
  EXPECT_EQ(std::vector<int>{0}, storedIndexes(readBack("mine.cfg")));
  EXPECT_EQ(-1, readBack("vuelix.cfg").lockedHeight);
}

TEST_F(SetupRun, ANamedFileThatIsNoConfigurationGivesWayToTheStartDirectorys) {
  useCard(platform::VideoChip::TsengEt4000, 1024);
  directory.write("mine.cfg", "\x02 not a configuration");
  writeConfig("vuelix.cfg", {3});
  // The current card is the first selected mode's (VGA): its first mode, 320x200 in 256
  // colours, finds none of its class listed and joins the list at the front.
  EXPECT_EQ(0, run({"mine.cfg"}, {kEnter, kInsert, kEscape, kEscape, 'O'}));
  EXPECT_EQ((std::vector<int>{0, 3}), storedIndexes(readBack("vuelix.cfg")));
  // The file that could not be loaded keeps its content; the save goes to the one that was loaded.
  EXPECT_EQ("\x02 not a configuration", directory.read("mine.cfg"));
}

TEST_F(SetupRun, AnUnchangedConfigurationAsksNothing) {
  useCard(platform::VideoChip::TsengEt4000, 1024);
  writeConfig("vuelix.cfg", {0});
  const std::string before = directory.read("vuelix.cfg");
  // Escape ends the editor, and the 'O' behind it would answer a question. It has to stay in the
  // queue, as nothing was changed in a configuration that was loaded.
  platform::scriptKey(kEscape);
  platform::scriptKey('O');
  EXPECT_EQ(0, runSetup(SetupArguments{programPath(), {}}, *machine));
  EXPECT_TRUE(platform::keyPending());
  EXPECT_EQ(before, directory.read("vuelix.cfg"));
}

TEST_F(SetupRun, ASaveThatFailsIsToldAndWaitsForAKey) {
  useCard(platform::VideoChip::Vga, 256);
  platform::scriptKey(kEscape);
  platform::scriptKey('O');
  // This space is for the pause after the error message; the 'z' behind it must be left over,
  // which shows that the pause takes one key.
  platform::scriptKey(' ');
  platform::scriptKey('z');
  // The program path names a directory that does not exist, so the configuration cannot be written
  // beside the tool.
  EXPECT_EQ(0, runSetup(SetupArguments{directory.path() + "/missing/vuelix.ovl", {}}, *machine));
  const std::string transcript = platform::consoleTranscript();
  EXPECT_NE(std::string::npos, transcript.find("Problème survenu pendant la sauvegarde.\n"));
  EXPECT_NE(std::string::npos, transcript.find("Appuyez sur une touche..."));
  ASSERT_TRUE(platform::keyPending());
  EXPECT_EQ('z', platform::readKey());  // the space was the awaited key
  EXPECT_EQ(0, starts.calls());  // nothing was kept, so the viewer is not started
}

TEST_F(SetupRun, AMissingViewerEndsTheToolWithStatusZeroAndAMessage) {
  useCard(platform::VideoChip::Vga, 256);
  // No other place holds a viewer: "prog" has none and PATH leads nowhere.
  std::filesystem::remove("vuelix.exe");
  // A stored configuration is needed here, since without one the start would not even be tried and
  // the message would be a different one.
  writeConfig("prog/vuelix.cfg", {0});
  EXPECT_EQ(0, run({}, {kEscape, 'n'}));
  EXPECT_EQ(0, starts.calls());
  EXPECT_NE(std::string::npos, platform::consoleTranscript().find("Impossible de lancer vuelix.exe"));
}

TEST_F(SetupRun, AFiftyLineScreenIsNotedInTheDefaultsAndComesBack) {
  useCard(platform::VideoChip::Vga, 256);
  VideoCardState video = makeVideoCardState(*machine);
  // The fifty-line screen has to be set before the run, because the tool takes note of the rows it
  // finds at its start.
  setTextMode(video, true);
  EXPECT_EQ(0, run({}, {kEscape, 'o'}));
  const ViewerConfig config = readBack("prog/vuelix.cfg");
  // Compared with a start in 25 lines, the stored display value has the 0x0400 bit as well.
  EXPECT_EQ(0x027A | 0x0400, config.display);
  EXPECT_EQ(50, config.textRows);
  // The machine itself must be back at fifty lines after the editor has used its own text mode.
  EXPECT_EQ(50, platform::videoModeState(*machine).rows);
  EXPECT_TRUE(platform::videoModeState(*machine).text);
}

TEST_F(SetupRun, TheTextScreenEndsWithTheRowsOfTheStartScreen) {
  // Both start screens are tried, so an end that always left the same number of rows would fail
  // one of them.
  for (const bool fiftyLines : {true, false}) {
    useCard(platform::VideoChip::Vga, 256);
    VideoCardState video = makeVideoCardState(*machine);
    setTextMode(video, fiftyLines);
    // Gives the text screen the editor's row count beforehand, so the rows found afterwards must
    // come from the run and not from an earlier setting.
    platform::setTextRows(platform::kTextRows);  // the editor's screen
    EXPECT_EQ(0, run({}, {kEscape, 'n'}));
    const int rows = fiftyLines ? 50 : 25;
    EXPECT_EQ(rows, platform::textRows()) << fiftyLines;
    const std::string text = platform::screenText();
    // The screen text has one line break a row, so their number confirms the height a second way.
    EXPECT_EQ(rows, static_cast<int>(std::count(text.begin(), text.end(), '\n')));
  }
}

}  // namespace

}  // namespace videosetup
