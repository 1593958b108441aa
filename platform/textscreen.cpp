/*
 * Keeps a text mode screen as cells in one state shared by the process, and shows it through a
 * presenter: escape sequences on a terminal, plain lines in a pipe, or memory alone. Drawing
 * changes the cells first, then drawCell queues the sequences for them; they reach the terminal
 * when something flushes the queue, such as presentScreen. Printed text takes a second path
 * besides the cells, into the transcript and, in a pipe, the log. choosePresenter settles the
 * presenter once, so a test has to pick its own with useScriptedScreen or useCapturedTerminal.
 */
#include "platform/textscreen.h"
#include "platform/vga/vga.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/codepage.h"

namespace platform {

namespace {

enum class Presenter { Undecided, Terminal, Log, Memory };

constexpr std::size_t kTranscriptLimit = 4u << 20;  // a run prints far less; a guard only

struct TextScreen {
  Presenter presenter = Presenter::Undecided;
  // Room for the taller screen at all times; only the first `rows` rows are in use.
  std::array<std::array<TextCell, kTextColumns>, kFiftyTextRows> cells{};
  int rows = kTextRows;
  int cursorColumn = 0;
  int cursorRow = 0;
  bool cursorVisible = true;
  std::string transcript;
  // Terminal: escape sequences waiting to be written, and the last attribute sent.
  std::string terminalOutput;
  // -1 equals no attribute, so the next cell sends its colours whatever they are.
  int terminalAttribute = -1;
  int terminalColumn = -1, terminalRow = -1;  // where the terminal's cursor stands, -1 unknown
  bool terminalStarted = false;
  bool terminalCaptured = false;  // tests: the output is kept in capturedOutput
  std::string capturedOutput;
  std::string standardOutputLine;  // shown on the row below the cells
  // Set by a line end: the finished line stays on show until more text comes, and only then is
  // cleared.
  bool standardOutputRestart = false;
  // Log: the line being assembled (UTF-8), whether it holds anything yet, which stream wrote
  // it, and the last line written.
  std::string logLine;
  bool logLineOpen = false;
  bool logLineFromConsole = false;
  std::string lastLogLine;
  // A line that "\r" rewrites is a progress state: in a pipe only a few a second are written,
  // the latest one held until the next is due or other text comes.
  std::string heldProgressLine;
  std::chrono::steady_clock::time_point lastProgressWritten{};
};

TextScreen& screen() {
  static TextScreen state;
  return state;
}

void finishAtExit();

void choosePresenter() {
  TextScreen& state = screen();
  if (state.presenter != Presenter::Undecided) return;
  state.presenter = isatty(STDOUT_FILENO) ? Presenter::Terminal : Presenter::Log;
  // Registered after screen() has built its state, so at exit the hook runs before that state is
  // destroyed. The early return above keeps it to one registration.
  std::atexit(finishAtExit);
}

bool inside(int column, int row) {
  return column >= 0 && column < kTextColumns && row >= 0 && row < screen().rows;
}

// ---- terminal presenter ----

constexpr int kAnsiOfCga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void sendAttribute(unsigned char attribute) {
  TextScreen& state = screen();
  if (state.terminalAttribute == attribute) return;
  state.terminalAttribute = attribute;
  // Attribute 0x1E has foreground 14 and background 1: 90 + 3 and 40 + 4 give "ESC[0;93;44m". The
  // leading 0 also ends a blink left by the attribute before; bit 7 asks for one.
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const int foregroundCode = (foreground & 8 ? 90 : 30) + kAnsiOfCga[foreground & 7];
  char sequence[32];
  std::snprintf(sequence, sizeof sequence, "\x1b[0;%d;%d%sm", foregroundCode,
                40 + kAnsiOfCga[background], attribute & 0x80 ? ";5" : "");
  state.terminalOutput += sequence;
}

void startTerminal() {
  TextScreen& state = screen();
  // The first clear is sent once, ahead of whatever the terminal is given first.
  if (state.terminalStarted) return;
  state.terminalStarted = true;
  state.terminalOutput += "\x1b[2J\x1b[H";
  if (!state.cursorVisible) state.terminalOutput += "\x1b[?25l";
}

void drawCell(int column, int row) {
  TextScreen& state = screen();
  if (state.presenter != Presenter::Terminal) return;
  startTerminal();
  const TextCell cell = state.cells[row][column];
  // A cell right after the last one drawn needs no move, so a run along a row costs a single one.
  if (row != state.terminalRow || column != state.terminalColumn) {
    char move[40];
    std::snprintf(move, sizeof move, "\x1b[%d;%dH", row + 1, column + 1);
    state.terminalOutput += move;
  }
  sendAttribute(cell.attribute);
  state.terminalOutput += cp437GlyphUtf8(cell.character);
  // The last column leaves the terminal's cursor in a state of its own: place it anew.
  state.terminalRow = row;
  state.terminalColumn = column + 1 < kTextColumns ? column + 1 : -1;
}

void drawRectangle(int left, int top, int right, int bottom) {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) drawCell(column, row);
}

void drawStandardOutputLine() {
  TextScreen& state = screen();
  startTerminal();
  char move[40];
  // Row rows + 1, counted from 1, is the one just below the cells: 26 on a 25-line screen. The
  // colours are reset before the erase, and the text leaves the cursor anywhere, so both
  // remembered values are dropped below.
  std::snprintf(move, sizeof move, "\x1b[%d;1H\x1b[0m\x1b[2K", state.rows + 1);
  state.terminalOutput += move;
  state.terminalAttribute = -1;
  state.terminalRow = -1;
  state.terminalOutput += state.standardOutputLine;
}

void flushTerminal() {
  TextScreen& state = screen();
  if (state.terminalOutput.empty()) return;
  if (state.terminalCaptured) {
    state.capturedOutput += state.terminalOutput;
    state.terminalOutput.clear();
    return;
  }
  std::fwrite(state.terminalOutput.data(), 1, state.terminalOutput.size(), stdout);
  std::fflush(stdout);
  state.terminalOutput.clear();
}

// ---- log presenter ----

constexpr std::chrono::milliseconds kProgressInterval{250};

void writeLogLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  screen().lastLogLine = line;
}

// The progress state held back, written before any other text so that the last state shows.
void writeHeldProgress() {
  TextScreen& state = screen();
  if (state.heldProgressLine.empty()) return;
  // A held state that is also the last line written is not repeated.
  if (state.heldProgressLine != state.lastLogLine) writeLogLine(state.heldProgressLine);
  state.heldProgressLine.clear();
}

// A line rewritten in place with the same text as before is not written again, and progress
// states closer together than the interval are held back (a long build in a pipe would
// otherwise print millions of lines).
void endLogLine(bool rewrittenInPlace = false) {
  TextScreen& state = screen();
  std::string line = std::move(state.logLine);
  // A moved-from string has no certain content, so it is emptied before the next line is gathered.
  state.logLine.clear();
  state.logLineOpen = false;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  // Added before the comparisons below, because the lines kept for them carry their line end too.
  line += '\n';
  // A real line end is written at once, even when it repeats the line before.
  if (!rewrittenInPlace) {
    writeHeldProgress();
    writeLogLine(line);
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  // After a state written at 0 ms, one at 100 ms is held, one at 200 ms takes its place, and one
  // at 300 ms is written while the held one is dropped.
  if (now - state.lastProgressWritten < kProgressInterval) {
    state.heldProgressLine = line;
    return;
  }
  state.heldProgressLine.clear();
  state.lastProgressWritten = now;
  if (line != state.lastLogLine) writeLogLine(line);
}

// "\n" ends a line; "\r" ends it only when something was written since, so a progress line
// rewritten in place shows each of its states once. The console and standard output are
// apart on the screen, so neither continues a line that the other began.
void logUtf8(std::string_view text, bool fromConsole) {
  TextScreen& state = screen();
  // The line begun by the other stream ends here as an ordinary line, not as a progress state.
  if (state.logLineOpen && state.logLineFromConsole != fromConsole) endLogLine();
  for (char character : text) {
    if (character == '\n') {
      endLogLine();
    } else if (character == '\r') {
      if (state.logLineOpen) endLogLine(true);
    } else {
      state.logLine += character;
      state.logLineOpen = true;
      state.logLineFromConsole = fromConsole;
    }
  }
}

void finishAtExit() {
  TextScreen& state = screen();
  // An open line goes first: ending it also writes the progress state held before it. The next
  // test catches a state held with no line after it.
  if (state.presenter == Presenter::Log && state.logLineOpen) endLogLine();
  if (state.presenter == Presenter::Log) writeHeldProgress();
  if (state.presenter == Presenter::Terminal && state.terminalStarted) {
    char move[40];
    // Colours and cursor are given back, and the cursor goes below the standard output line, so
    // that what the shell prints next covers nothing.
    std::snprintf(move, sizeof move, "\x1b[0m\x1b[?25h\x1b[%d;1H\n", state.rows + 2);
    state.terminalOutput += move;
    flushTerminal();
  }
}

void blankScreen() {
  TextScreen& state = screen();
  for (auto& row : state.cells) row.fill(TextCell{});
  state.rows = kTextRows;
  state.cursorColumn = 0;
  state.cursorRow = 0;
}

// The terminal shows the cells anew: the standard output line moves with the bottom row.
// The cleared terminal already shows the blank cells.
void redrawTerminal() {
  TextScreen& state = screen();
  if (state.presenter != Presenter::Terminal) return;
  startTerminal();
  // The reset comes before the clear because many terminals fill cleared cells with the current
  // background colour.
  state.terminalOutput += "\x1b[0m\x1b[2J";
  state.terminalAttribute = -1;
  state.terminalRow = -1;
  for (int row = 0; row < state.rows; ++row)
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell cell = state.cells[row][column];
      // Blanks in attribute 0x07 are what the clear has just left, so they are not sent.
      if (cell.character != ' ' || cell.attribute != 0x07) drawCell(column, row);
    }
  if (!state.standardOutputLine.empty()) drawStandardOutputLine();
}

void appendTranscript(std::string_view utf8) {
  std::string& transcript = screen().transcript;
  // A piece that would pass the limit is left out whole, which never cuts a UTF-8 character in
  // two.
  if (transcript.size() + utf8.size() <= kTranscriptLimit) transcript += utf8;
}

}  // namespace

void setDisplayMode(int mode) {
  choosePresenter();
  // Other modes only settle the presenter; cells and cursor stay as they were.
  if (mode != kTextMode) return;
  TextScreen& state = screen();
  blankScreen();
  if (state.presenter == Presenter::Terminal) {
    startTerminal();
    state.terminalOutput += "\x1b[0m\x1b[2J\x1b[H";
    state.terminalAttribute = -1;
    state.terminalRow = -1;
  }
}

void setTextRows(int rows) {
  choosePresenter();
  TextScreen& state = screen();
  // Only 25 and 50 rows are accepted; another height, or the present one, changes nothing.
  if ((rows != kTextRows && rows != kFiftyTextRows) || rows == state.rows) return;
  // Rows that come into view may still hold text from an earlier 50-line screen. When the screen
  // shrinks, the loop does not run.
  for (int row = state.rows; row < rows; ++row) state.cells[row].fill(TextCell{});
  state.rows = rows;
  // A cursor on row 40 lands on row 24 when the screen goes back to 25 rows.
  if (state.cursorRow >= rows) state.cursorRow = rows - 1;
  redrawTerminal();
}

int textRows() { return screen().rows; }

void hideCursor() {
  choosePresenter();
  TextScreen& state = screen();
  state.cursorVisible = false;
  if (state.presenter == Presenter::Terminal) {
    startTerminal();
    state.terminalOutput += "\x1b[?25l";
  }
}

void showCursor() {
  choosePresenter();
  TextScreen& state = screen();
  state.cursorVisible = true;
  if (state.presenter == Presenter::Terminal) {
    startTerminal();
    state.terminalOutput += "\x1b[?25h";
  }
}

// Only recorded: nothing is sent to the terminal, and a position off the screen is kept as given,
// with putCell ignoring what is written there.
void setCursorPosition(int column, int row) {
  screen().cursorColumn = column;
  screen().cursorRow = row;
}

int cursorColumn() { return screen().cursorColumn; }
int cursorRow() { return screen().cursorRow; }

void putCell(int column, int row, unsigned char character, unsigned char attribute) {
  choosePresenter();
  // Cells off the screen are dropped here, so the rectangle and frame routines can be given
  // corners outside it.
  if (!inside(column, row)) return;
  screen().cells[row][column] = TextCell{character, attribute};
  drawCell(column, row);
}

void writeCharacter(unsigned char character, unsigned char attribute) {
  TextScreen& state = screen();
  putCell(state.cursorColumn, state.cursorRow, character, attribute);
  // May step to column 80, past the edge. Nothing wraps here: printAtCursor does it when another
  // character comes.
  ++state.cursorColumn;
}

// All four bounds are included: 0, 0, 79, 24 covers the whole 25-line screen. Crossed bounds draw
// nothing.
void fillRectangle(int left, int top, int right, int bottom, unsigned char character,
                   unsigned char attribute) {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) putCell(column, row, character, attribute);
}

void drawDoubleFrame(int left, int top, int right, int bottom, unsigned char attribute) {
  for (int column = left + 1; column < right; ++column) {
    putCell(column, top, 0xCD, attribute);
    putCell(column, bottom, 0xCD, attribute);
  }
  for (int row = top + 1; row < bottom; ++row) {
    putCell(left, row, 0xBA, attribute);
    putCell(right, row, 0xBA, attribute);
  }
  // The loops above stop short of the corners, which have characters of their own.
  putCell(left, top, 0xC9, attribute);
  putCell(right, top, 0xBB, attribute);
  putCell(left, bottom, 0xC8, attribute);
  putCell(right, bottom, 0xBC, attribute);
}

void scrollRectangleUp(int left, int top, int right, int bottom, unsigned char attribute) {
  choosePresenter();
  // The bounds are cut to the screen because the cells are indexed directly below, without
  // putCell's check.
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (right >= kTextColumns) right = kTextColumns - 1;
  if (bottom >= screen().rows) bottom = screen().rows - 1;
  if (left > right || top > bottom) return;
  TextScreen& state = screen();
  // From the top down, so that each row is copied up before the one below overwrites it.
  for (int row = top; row < bottom; ++row)
    for (int column = left; column <= right; ++column)
      state.cells[row][column] = state.cells[row + 1][column];
  for (int column = left; column <= right; ++column)
    state.cells[bottom][column] = TextCell{' ', attribute};
  // The terminal is not asked to scroll: every cell of the rectangle is sent again.
  drawRectangle(left, top, right, bottom);
}

TextCell cellAt(int column, int row) {
  if (!inside(column, row)) return TextCell{};
  return screen().cells[row][column];
}

// Trailing blanks are dropped by character alone, so a coloured but empty end of row goes too. A
// row off the screen gives an empty string.
std::string screenRowText(int row) {
  std::string text;
  if (row < 0 || row >= screen().rows) return text;
  int last = kTextColumns - 1;
  while (last >= 0 && screen().cells[row][last].character == ' ') --last;
  for (int column = 0; column <= last; ++column)
    text += cp437GlyphUtf8(screen().cells[row][column].character);
  return text;
}

std::string screenText() {
  std::string text;
  for (int row = 0; row < screen().rows; ++row) text += screenRowText(row) + "\n";
  return text;
}

void printAtCursor(std::string_view cp437, unsigned char attribute) {
  choosePresenter();
  TextScreen& state = screen();
  const auto newLine = [&state, attribute] {
    if (state.cursorRow + 1 < state.rows) {
      setCursorPosition(0, state.cursorRow + 1);
    } else {
      // On the bottom row the whole screen moves up instead, and the new row is blank in the
      // attribute of the text being printed.
      scrollRectangleUp(0, 0, kTextColumns - 1, state.rows - 1, attribute);
      setCursorPosition(0, state.rows - 1);
    }
  };
  for (const char character : cp437) {
    if (character == '\n') {
      newLine();
    } else if (character == '\r') {
      setCursorPosition(0, state.cursorRow);
    } else if (character == '\a') {
      continue;  // the bell is the speaker's
    } else {
      // The wrap waits for the next character: 80 characters and then "\n" move down one row, not
      // two.
      if (state.cursorColumn >= kTextColumns) newLine();
      writeCharacter(static_cast<unsigned char>(character), attribute);
    }
  }
  logPrintedText(cp437);
}

void logPrintedText(std::string_view cp437) {
  choosePresenter();
  const std::string utf8 = cp437ToUtf8(cp437);
  // The transcript takes the text under every presenter; only the log is kept to pipes.
  appendTranscript(utf8);
  if (screen().presenter == Presenter::Log) logUtf8(utf8, true);
}

void logCursorMoved() {
  // Text printed at another place does not continue the line being gathered, so that line ends
  // here.
  if (screen().presenter == Presenter::Log && screen().logLineOpen) endLogLine();
}

void printStandardOutput(std::string_view utf8) {
  choosePresenter();
  appendTranscript(utf8);
  // While the preview is on, the text shows on the graphics screen as it did on the PC.
  if (vgaInGraphicsMode()) vgaWriteText(utf8ToCp437(utf8).c_str());
  TextScreen& state = screen();
  if (state.presenter == Presenter::Log) {
    logUtf8(utf8, false);
    return;
  }
  if (state.presenter != Presenter::Terminal) return;
  for (char character : utf8) {
    if (character == '\n' || character == '\r') {
      // "50%\r" followed by "60%" shows "60%" alone, while "done\n" stays on show until more text
      // comes.
      state.standardOutputRestart = true;
      continue;
    }
    if (state.standardOutputRestart) state.standardOutputLine.clear();
    state.standardOutputRestart = false;
    state.standardOutputLine += character;
  }
  drawStandardOutputLine();
  // Flushed at once, which also sends any cells still queued.
  flushTerminal();
}

void presentScreen() {
  if (screen().presenter == Presenter::Terminal) flushTerminal();
}

std::string consoleTranscript() { return screen().transcript; }
void clearConsoleTranscript() { screen().transcript.clear(); }

void startTextScreen() { choosePresenter(); }

void useScriptedScreen() {
  TextScreen& state = screen();
  state.presenter = Presenter::Memory;
  state.terminalCaptured = false;
  blankScreen();
  state.cursorVisible = true;
  state.transcript.clear();
}

void useCapturedTerminal() {
  useScriptedScreen();
  TextScreen& state = screen();
  // Set after useScriptedScreen, which selects Memory and turns the capture off. The fields reset
  // below make the next output start with a full clear, with nothing queued from before.
  state.presenter = Presenter::Terminal;
  state.terminalCaptured = true;
  state.terminalStarted = false;
  state.terminalOutput.clear();
  state.capturedOutput.clear();
  state.terminalAttribute = -1;
  state.terminalColumn = state.terminalRow = -1;
  state.standardOutputLine.clear();
  state.standardOutputRestart = false;
}

std::string takeTerminalOutput() {
  TextScreen& state = screen();
  // Moves what is still queued into the capture first; the swap then leaves it empty, so the next
  // call returns only newer output.
  flushTerminal();
  std::string output;
  output.swap(state.capturedOutput);
  return output;
}

}  // namespace platform
