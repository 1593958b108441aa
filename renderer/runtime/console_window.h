#pragma once
namespace renderer {

// The console's one output window over the text screen, and the operations the start
// screen, the framed box and consolePrint are made of.

struct ConsoleWindow {
  int left = 0, top = 0, right = 79;  // 0-based screen cells
  int bottom = 24;                    // decides when line feeds start to scroll
  int scrollBottom = 24;              // lowest row that scrolling moves
  int lineCount = 0;                  // line feeds printed since the window was cleared
  unsigned char attribute = 0x07;     // of printed characters
};

ConsoleWindow& consoleWindow();

// Window from a 1-based rectangle; the cursor goes to its top-left cell.
void setConsoleWindow(int left, int top, int right, int bottom);
void consoleCursorTo(int x, int y);  // relative to the window's top-left cell
void setConsoleAttribute(unsigned char attribute);
// Blanks in the current attribute over the window; cursor to its corner; line count 0.
void clearConsoleWindow();
// Attribute from the colours, the window cleared, then the character in every cell.
void fillConsoleScreen(unsigned char character, int background, int foreground);
// Writes code page 437 text: "\n" moves down (scrolling once the window is full), "\r" goes
// back to the start of the row, other bytes are drawn; no wrap at the right edge.
void writeConsoleText(const char* text, int length);

}  // namespace renderer
