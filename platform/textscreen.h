#pragma once
// The 80x25 (or 80x50) colour text screen: cells of a code page 437 character and an
// attribute byte (low nibble foreground, bits 4-6 background, bit 7 blink), with a cursor.
//
// Presented once chosen at start: on a terminal as ANSI (glyphs in UTF-8, attributes as the
// 16 colours); otherwise as a plain log of what was printed on standard output, each line
// that "\r" rewrites on the screen becoming a line of its own; in tests, kept in memory only.
#include <string>
#include <string_view>

namespace platform {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;       // mode 3 with its own font
constexpr int kFiftyTextRows = 50;  // mode 3 with the 8x8 font
constexpr int kTextMode = 3;        // the 80x25 colour text mode

struct TextCell {
  unsigned char character = ' ';
  unsigned char attribute = 0x07;
};

// Mode 3 clears the screen to blanks (attribute 0x07) and puts the cursor at the top left.
// Other modes belong to the graphics preview; the text cells stay as they are.
// Setting mode 3 brings back 25 rows.
void setDisplayMode(int mode);
// The font of the text mode: 25 or 50 rows (other counts change nothing). The rows kept show
// what they held, the rows gained are blanks; the cursor stays on the screen.
void setTextRows(int rows);
int textRows();
void hideCursor();
void showCursor();
void setCursorPosition(int column, int row);  // 0-based, whole screen
int cursorColumn();
int cursorRow();
// Writes at the cursor and moves it one column right. Nothing is drawn outside the screen.
void writeCharacter(unsigned char character, unsigned char attribute);
void putCell(int column, int row, unsigned char character, unsigned char attribute);
// Rectangles are inclusive, 0-based, clipped to the screen.
void fillRectangle(int left, int top, int right, int bottom, unsigned char character,
                   unsigned char attribute);
// The double-line frame (code page 437 ═ ║ ╔ ╗ ╚ ╝) on the rectangle's edge; the inside is left
// as it is.
void drawDoubleFrame(int left, int top, int right, int bottom, unsigned char attribute);
// Moves the rows of the rectangle up by one; the bottom row becomes blanks in the attribute.
void scrollRectangleUp(int left, int top, int right, int bottom, unsigned char attribute);

TextCell cellAt(int column, int row);
std::string screenRowText(int row);  // UTF-8, trailing blanks removed
std::string screenText();            // every row, each ended by "\n"

// Prints at the cursor as the BIOS teletype does on a DOS text screen: "\n" starts the next
// line, "\r" goes back to the start of the line, a full line goes on at the next one, and
// below the last row the screen scrolls up. The text is logged as well (logPrintedText).
void printAtCursor(std::string_view cp437, unsigned char attribute = 0x07);

// The text stream of the console (code page 437), as it was printed: what the log shows.
void logPrintedText(std::string_view cp437);
// The console put its cursor somewhere else: what follows starts a new line of the log.
void logCursorMoved();
// The process's plain output stream (UTF-8): below the cell screen on a terminal, in the log
// otherwise.
void printStandardOutput(std::string_view utf8);
void presentScreen();  // pushes pending output to the terminal or the log

// Everything printed so far (console and standard output) as UTF-8, "\n" and "\r" kept.
std::string consoleTranscript();
void clearConsoleTranscript();

// Chooses the presenter from standard output (terminal or not); done on first use otherwise.
void startTextScreen();
// Tests: the cells and the transcript only, nothing written out; a blank screen of 25 rows.
void useScriptedScreen();
// Tests: a blank 25-row screen presented as on a terminal, the escape sequences kept for
// takeTerminalOutput instead of written out.
void useCapturedTerminal();
std::string takeTerminalOutput();

}  // namespace platform
