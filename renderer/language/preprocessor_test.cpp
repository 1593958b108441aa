/*
 * Runs the preprocessor on small scripts written to a test directory and checks either the exact
 * text it produces or the way it stops. Two tables drive the parameterised tests: one pairs source
 * files with the expected output, the other pairs them with messages the console must show.
 * Situations that need their own setup, such as a search list, a link, a limited disk or a pressed
 * key, have separate tests. Each run goes through runUntilEnd, which gives -1 when preprocess
 * returned and an exit status when the run was stopped, so the status is checked along with the
 * output file and the console text.
 */
#include "renderer/language/preprocessor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/language/script_testing.h"
#include "tests/support/disk_limit.h"

namespace renderer {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The title serves twice: PrintTo shows it when a case fails, and caseName makes the test's name
// from it. The script must be called a.art, because the test passes that name to preprocess and
// kBegin contains it.
struct OutputCase {
  const char* title;
  std::vector<std::pair<std::string, std::string>> files;  // the first one is the script
  std::string expected;  // what comes between the script's two file markers
};

// GoogleTest finds this overload through the argument's namespace. Without it a failing case would
// be shown as the raw bytes of the struct.
void PrintTo(const OutputCase& testCase, std::ostream* out) { printScriptText(testCase.title, out); }

// GoogleTest accepts only letters, digits and underscores in a parameterised test's name, so
// "byte-order mark" becomes "byte_order_mark". Names must also be unique within a suite: two
// titles that differ only in punctuation would collide.
std::string caseName(const char* title) {
  std::string name;
  for (const char* c = title; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

// The marker written when the script is opened, before its first line is read. The expected text
// of a case leaves it out, along with the closing marker.
const std::string kBegin = "bb_newfile \"a.art\"\n";

// Lines of "a" that fill the bytes before a file's block boundary but the given count: the
// script is read in blocks of 1 MiB, included files in blocks of 64 KiB.
std::string linesBefore(std::size_t boundary, std::size_t left) {
  std::string text;
  for (std::size_t size = 0; size + 2 <= boundary - left; size += 2) text += "a\n";
  return text;
}
// These two sizes repeat the preprocessor's own buffer sizes, which are private to its source
// file. If a buffer size changes there, change it here too: the cases would still pass, but their
// lines and comments would no longer straddle a block boundary.
const std::size_t kScriptBlock = std::size_t(1) << 20;
const std::size_t kIncludeBlock = std::size_t(1) << 16;
const std::string kEnd = "bb_popfile\n";

// Blanks count in the expected texts. A declaration's line feed becomes a blank at the end of the
// body, and each expansion adds one blank on either side: "#declarer R 2" stores "2 ", so R comes
// out as " 2  " and "rayon R" as "rayon  2  ". Nested macros add up, which gives A its "  5    "
// when its body is B. An inclusion's line is replaced by the included file's markers and text,
// while the other directives leave an empty line.
const std::vector<OutputCase> kOutputCases = {
    // Several editors start a UTF-8 file with a byte-order mark: it is skipped, in included
    // files too; bytes that only begin like one are kept.
    {"byte-order mark", {{"a.art", "\xEF\xBB\xBFsphere\nx\n"}}, "sphere\nx\n"},
    {"byte-order mark of an included file",
     {{"a.art", "#inclure b.inc\n"}, {"b.inc", "\xEF\xBB\xBF" "fond\n"}},
     "bb_newfile \"b.inc\"\nfond\nbb_popfile\n"},
    {"start like a byte-order mark", {{"a.art", "\xEF\xBBx\n"}}, "\xEF\xBBx\n"},
    {"one line", {{"a.art", "sphere { rayon 1 }\n"}}, "sphere { rayon 1 }\n"},
    {"last line without line feed", {{"a.art", "x\nsphere"}}, "x\nsphere\n"},
    {"empty file", {{"a.art", ""}}, ""},
    {"indentation is dropped", {{"a.art", "   sphere\n\t\tcone\n"}}, "sphere\ncone\n"},
    {"macro body with the blank of its line feed", {{"a.art", "#declarer R 2\nrayon R\n"}},
     "\nrayon  2  \n"},
    {"indented directive", {{"a.art", "  \t#declarer R 2\nR\n"}}, "\n 2  \n"},
    {"continued declaration",
     {{"a.art", "#declarer V 1 +\n   2   +\n 3\nV\n"}},
     "\n\n\n 1 2 3  \n"},
    {"macro found again in an inserted body",
     {{"a.art", "#declarer A B\n#declarer B 5\nA\n"}},
     "\n\n  5    \n"},
    {"whole words, not prefixes",
     {{"a.art", "#declarer AB x\n#declarer ABC y\nABC AB\n"}},
     "\n\n y    x  \n"},
    {"a word holding + is not the macro", {{"a.art", "#declarer rayon 5\nrayon+1\n"}},
     "\nrayon+1\n"},
    {"word after digits", {{"a.art", "#declarer abc 7\n12abc\n"}}, "\n12 7  \n"},
    {"case matters", {{"a.art", "#declarer r 7\nR\n"}}, "\nR\n"},
    {"body expanded when declared",
     {{"a.art", "#declarer A 1\n#declarer B A\n#annuler A\nB A\n"}},
     "\n\n\n  1     A\n"},
    {"cancel uncovers the older definition",
     {{"a.art", "#declarer R 1\n#declarer R 2\nR\n#annuler R\nR\n#annuler R\nR\n"}},
     "\n\n 2  \n\n 1  \n\nR\n"},
    {"cancelling an unknown name", {{"a.art", "#annuler Q\nQ\n"}}, "\nQ\n"},
    {"comment over three lines",
     {{"a.art", "a /* one\ntwo\nthree */ b\nc\n"}},
     "\n\na  b\nc\n"},
    {"comment inside a line", {{"a.art", "a/*x*/b\n"}}, "ab\n"},
    {"comment not closed ends with the file", {{"a.art", "a\n/* open\nb\n"}}, "a\n\n\n\n"},
    {"line comments",
     {{"a.art", "a//b\n1//b\nx //c\n+//d\n//e\na_//f\n"}},
     "a//b\n1//b\nx \n+\n\na_//f\n"},
    {"macro in a line comment is not expanded", {{"a.art", "#declarer R 2\nx // R\n"}},
     "\nx \n"},
    {"inclusion",
     {{"a.art", "x\n#inclure b.art\ny\n"}, {"b.art", "z\n"}},
     "x\nbb_newfile \"b.art\"\nz\nbb_popfile\ny\n"},
    {"quoted and indented inclusion",
     {{"a.art", "  #inclure \"b.art\"\n"}, {"b.art", "z"}},
     "bb_newfile \"b.art\"\nz\nbb_popfile\n"},
    {"macros cross into included files",
     {{"a.art", "#declarer R 2\n#inclure b.art\n"}, {"b.art", "R\n"}},
     "\nbb_newfile \"b.art\"\n 2  \nbb_popfile\n"},
    {"a line of 1022 characters", {{"a.art", std::string(1022, '7') + "\n"}},
     std::string(1022, '7') + "\n"},
    {"carriage returns stay for the lexer", {{"a.art", "#declarer R 2\r\nR\r\n"}},
     "\n 2   \r\n"},
    // Where the file is cut into blocks nothing changes: a line, a comment's opening, its close.
    {"a line across the script's first block",
     {{"a.art", linesBefore(kScriptBlock, 2) + "12345\n"}},
     linesBefore(kScriptBlock, 2) + "12345\n"},
    {"a comment opened across the script's first block",
     {{"a.art", linesBefore(kScriptBlock, 2) + "b/*c\n*/x\n"}},
     linesBefore(kScriptBlock, 2) + "\nbx\n"},
    {"a comment closed across an included file's first block",
     {{"a.art", "#inclure b.inc\n"}, {"b.inc", "/*" + linesBefore(kIncludeBlock, 3) + "**/x\n"}},
     "bb_newfile \"b.inc\"\n" + std::string(linesBefore(kIncludeBlock, 3).size() / 2, '\n') +
         "x\nbb_popfile\n"},
};

class PreprocessorOutput : public ScriptTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(PreprocessorOutput, WritesOneLinePerSourceLine) {
  const OutputCase& testCase = GetParam();
  for (const auto& [name, contents] : testCase.files) directory.write(name, contents);
  // The inner check is reached only if preprocess returns; a stop leaves the lambda early and
  // shows up in the status instead.
  int status = testsupport::runUntilEnd([] { EXPECT_EQ(preprocess(nullptr, "a.art", "preproc"), 0); });
  // An assertion rather than an expectation: after a stop there is no finished output to compare,
  // and the console text tells why.
  ASSERT_EQ(status, -1) << printed();
  // The whole file is compared, so one line feed too many or too few fails the case. Later line
  // numbers in the script depend on that count.
  EXPECT_EQ(directory.read("preproc"), kBegin + testCase.expected + kEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreprocessorOutput, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return caseName(info.param.title); });

// An empty file list is allowed and stands for a script that does not exist.
struct FailureCase {
  const char* title;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> messages;  // each must appear in what the console showed
};

void PrintTo(const FailureCase& testCase, std::ostream* out) { printScriptText(testCase.title, out); }

// The source line has 1013 characters with its line feed, which is within the limit for a line.
// The stored body has 1001: the digits and the blank left by the line feed.
std::string longDeclaration() { return "#declarer A " + std::string(1000, '4') + "\n"; }

// The line starts with 81 characters and each use of A adds 1002 (1001 of body and two blanks,
// less the name). After 32 uses it has 32145; the 33rd would make 33147, over the 32767-byte
// buffer. Forty uses are therefore enough, and far below the limit on expansions per line.
std::string manyUses() {
  std::string line;
  for (int i = 0; i < 40; ++i) line += "A ";
  return line + "\n";
}

// Line numbers in the messages count from 0, so "ligne 1" is the second line. The length cases
// meet the limit exactly: 1023 characters leave no room for the line feed, even one supplied at
// the end of the file. In the A and B loop each round adds 6 characters, so the 4096 expansions
// run out near 24575 characters, before the buffer is full; that is why the message names the
// endless macro and not a long line.
const std::vector<FailureCase> kFailureCases = {
    {"line of 1023 characters",
     {{"a.art", std::string(1023, '7') + "\n"}},
     {"\nS T O P !\nPréprocesseur retourne erreur fatale :\n - ligne trop longue.",
      "\nUne ligne ne doit pas excéder 1024 caractères."}},
    {"last line too long without line feed",
     {{"a.art", std::string(1023, '7')}},
     {" - ligne trop longue."}},
    {"unknown directive",
     {{"a.art", "x\n#definir R 2\n"}},
     {"\nS T O P !\nPréprocesseur bloqué sur commande \"definir\"\n"}},
    {"missing script", {}, {"\nS T O P !\nProblème pour ouvrir A.ART.\nProcessus interrompu."}},
    {"missing included file",
     {{"a.art", "#inclure \"nulle.inc\"\n"}},
     {"\nS T O P !\nProblème pour ouvrir NULLE.INC.\nProcessus interrompu."}},
    {"file including itself",
     {{"a.art", "x\n#inclure a.art\n"}},
     {" - inclusions trop imbriquées.", "\nInclusion de A.ART refusée.\nFichier A.ART, ligne 1."}},
    {"macro that contains itself",
     {{"a.art", "#declarer A B\n#declarer B A\nA\n"}},
     {" - macro B sans fin.", "\nFichier A.ART, ligne 2."}},
    {"endless macro in an included file",
     {{"a.art", "#inclure \"decor.inc\"\n"}, {"decor.inc", "\n\n#declarer C C\nC\n"}},
     {" - macro C sans fin.", "\nFichier DECOR.INC, ligne 3."}},
    {"include with no name", {{"a.art", "#inclure\n"}}, {"\nS T O P !\nProblème pour ouvrir .\nProcessus interrompu."}},

    {"expanded line over the buffer",
     {{"a.art", longDeclaration() + manyUses()}},
     {" - ligne trop longue après expansion des macros."}},
    {"inclusion of the output itself",
     {{"a.art", "#inclure \"preproc\"\n"}},
     {"\nS T O P !\nInclusion impossible de PREPROC,\nle fichier de travail du préprocesseur."}},
    {"word of 80 characters",
     {{"a.art", "\n" + std::string(80, 'w') + "\n"}},
     {" - nom trop long :\n" + std::string(80, 'w') + "\nUn nom ne doit pas excéder 79 caractères.\nFichier A.ART, ligne 1."}},
    {"macro name of 80 characters",
     {{"a.art", "#declarer " + std::string(80, 'w') + " 1\n"}},
     {" - nom trop long :\n" + std::string(80, 'w')}},
};

class PreprocessorFailure : public ScriptTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PreprocessorFailure, StopsInOrderWithItsMessage) {
  const FailureCase& testCase = GetParam();
  for (const auto& [name, contents] : testCase.files) directory.write(name, contents);
  int status = testsupport::runUntilEnd([] { preprocess(nullptr, "a.art", "preproc"); });
  EXPECT_EQ(status, kExitFatalStop);
  for (const std::string& message : testCase.messages) EXPECT_THAT(printed(), HasSubstr(message));
  // The output is created before the script is opened, so even the missing script case has a work
  // file that the stop must remove.
  EXPECT_FALSE(directory.exists("preproc"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PreprocessorFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return caseName(info.param.title); });

class PreprocessorRun : public ScriptTest {};

// The script and 19 inclusions make 20 open files, exactly the limit. The case of a file including
// itself covers the refusal of one more.
TEST_F(PreprocessorRun, NineteenNestedInclusionsPass) {
  directory.write("a.art", "#inclure f1.inc\n");
  for (int level = 1; level <= 19; ++level) {
    // Files 1 to 18 each include the next one; the last holds plain text, which must come out
    // between its own markers.
    std::string body = level < 19 ? "#inclure f" + std::to_string(level + 1) + ".inc\n" : "fond\n";
    directory.write("f" + std::to_string(level) + ".inc", body);
  }
  ASSERT_EQ(testsupport::runUntilEnd([] { preprocess(nullptr, "a.art", "preproc"); }), -1) << printed();
  std::string output = directory.read("preproc");
  EXPECT_THAT(output, HasSubstr("bb_newfile \"f19.inc\"\nfond\nbb_popfile\n"));
}

TEST_F(PreprocessorRun, AnnouncesTheScriptAndEachInclusionInUpperCase) {
  directory.write("a.art", "#inclure b.inc\n");
  directory.write("b.inc", "");
  ASSERT_EQ(testsupport::runUntilEnd([] { preprocess(nullptr, "a.art", "preproc"); }), -1);
  // Upper case is for the console alone: the markers in the output keep the name as the directive
  // wrote it.
  EXPECT_THAT(printed(), HasSubstr(" ∙ Analyse syntaxique de A.ART ∙\n"));
  EXPECT_THAT(printed(), HasSubstr("\n ■ Inclure B.INC"));
}

TEST_F(PreprocessorRun, FindsIncludedFilesOnTheSearchList) {
  std::filesystem::create_directory(directory.path() + "/lib");
  directory.write("a.art", "#inclure b.inc\n");
  directory.write("lib/b.inc", "trouve\n");
  SearchList list;
  // Entry 0 stands for the name as written, tried from the current directory, so the first folder
  // goes into entry 1 and the count of 2 covers both.
  std::snprintf(list.entries[1], kNameBufferSize, "%s", "lib");
  list.count = 2;
  ASSERT_EQ(testsupport::runUntilEnd([&list] { preprocess(&list, "a.art", "preproc"); }), -1) << printed();
  EXPECT_THAT(directory.read("preproc"), HasSubstr("trouve\n"));
  // Without the list only the current directory is searched.
  std::remove("preproc");
  EXPECT_EQ(testsupport::runUntilEnd([] { preprocess(nullptr, "a.art", "preproc"); }), kExitFatalStop);
}

// Only regular files are included: a folder is "not found", where it used to read as empty.
TEST_F(PreprocessorRun, AFolderIsNotAFileToInclude) {
  std::filesystem::create_directory("dossier");
  directory.write("a.art", "x\n#inclure dossier\n");
  EXPECT_EQ(testsupport::runUntilEnd([] { preprocess(nullptr, "a.art", "preproc"); }), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("\nS T O P !\nProblème pour ouvrir DOSSIER.\nProcessus interrompu.\n"
                                   "Fichier A.ART, ligne 1."));
  EXPECT_FALSE(directory.exists("preproc"));
}

// The output is made as a new file: an existing file or link of that name is never written.
TEST_F(PreprocessorRun, AnExistingOutputIsNeverWrittenThrough) {
  directory.write("a.art", "x\n");
  directory.write("victim", "precious");
  // Opening the output through this link would truncate the file it points to.
  std::filesystem::create_symlink("victim", "preproc");
  EXPECT_EQ(testsupport::runUntilEnd([] { preprocess(nullptr, "a.art", "preproc"); }), kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("Impossible d'utiliser fichiers temporaires."));
  EXPECT_EQ(directory.read("victim"), "precious");
  // The link was not made by this run, so the stop must leave it in place.
  EXPECT_TRUE(std::filesystem::is_symlink("preproc"));
}

// A full disk while the preprocessed text is written is named as such, instead of a script
// that seems to end early ("Ne trouve pas la structure d'Environnement.").
TEST_F(PreprocessorRun, AFullDiskIsNamedAndLeavesNoOutput) {
  // The 400 lines of 32 bytes make 12800 bytes, which fit in the 1 MiB output buffer. The write is
  // therefore first attempted when the file is closed, and it is the result of that close that
  // must be checked.
  std::string script;
  for (int line = 0; line < 400; ++line) script += "sphere { centre 0 0 0 rayon 1 }\n";
  directory.write("a.art", script);
  int status = -1;
  {
    // The limit lasts only for this block: the script is written before it, and the expectations
    // run once it is gone.
    const testsupport::DiskLimit full(2000);
    status = testsupport::runUntilEnd([] { preprocess(nullptr, "a.art", "preproc"); });
  }
  EXPECT_EQ(status, kExitFatalStop);
  EXPECT_THAT(printed(), HasSubstr("\nS T O P !\nImpossible d'utiliser fichiers temporaires.\n"
                                   "Disque dur probablement saturé..."));
  EXPECT_FALSE(directory.exists("preproc"));
}

// The keyboard is polled before each line is read. A key closes the files first and then ends the
// run with its own status, different from that of a fatal stop, and without a stop message.
TEST_F(PreprocessorRun, KeyPressEndsTheRunQuietlyAndRemovesTheOutput) {
  directory.write("a.art", "a\nb\nc\n");
  platform::scriptKey('x', 2);
  EXPECT_EQ(testsupport::runUntilEnd([] { preprocess(nullptr, "a.art", "preproc"); }), kExitInterrupted);
  EXPECT_FALSE(directory.exists("preproc"));
  EXPECT_THAT(printed(), Not(HasSubstr("S T O P")));
}

}  // namespace

}  // namespace renderer
