/*
 * Fills the text screen from a table of placed, coloured lines and sends the same rows to the log.
 * showUsageScreen sets the mode first, then writes the cells, and only then calls logRows, which
 * reads the text back from those cells. The screen is thus the one source for both outputs, and a
 * text cut at the screen's edge is cut in the log too.
 */
#include "launcher/usage_screen.h"

#include <iterator>
#include <string>

#include "platform/codepage.h"
#include "platform/textscreen.h"

namespace launcher {

namespace {

// Bit 7 of a text attribute is the blink bit; the low four bits, 0x0C here, are the light red
// foreground.
constexpr unsigned char kBlinkingLightRed = 0x8C;
constexpr unsigned char kYellow = 0x0E;
constexpr unsigned char kWhite = 0x0F;
constexpr unsigned char kGreen = 0x02;

struct UsageLine {
  int row, column;
  unsigned char attribute;
  const char* text;
};

// The last entry must have the highest row, since its row number tells logRows where to stop.
constexpr UsageLine kUsageLines[] = {
    {0, 0, kBlinkingLightRed, "·K·A·L·E·I·D· v.2.0"},
    {1, 0, kYellow, "Les commandes en ligne sont :"},
    {2, 0, kWhite, "KALEID {-i x y} {-a 0..3} {-f 1..9} {-c} {-v} {-g} {-r} {-e xx} {-j n} SCENE"},
    {3, 1, kGreen, "-i x y  : Résolution de l'image"},
    {4, 11, kGreen, "x = largeur · y = hauteur"},
    {5, 1, kGreen, "-a 0..3 : Forme d'anti-crénelage"},
    {6, 11, kGreen, "0 = nul · 1 = rapide · 2 = soigné · 3 = récursif"},
    {7, 1, kGreen, "-f 1..9 : Format de l'image rendue"},
    {8, 10, kGreen, "1=.KLD · 2=.TGA · 4=.RAW · 5=.RAS · 6=.PCX · 7=.TIF · 8=.GIF · 9=.PNG"},
    {9, 1, kGreen, "-c      : Continuer le dernier rendu interrompu"},
    {10, 1, kGreen, "-v      : Mode vidéo graphique désactivé"},
    {11, 1, kGreen, "-g      : Palette vidéo en 64 niveaux de gris"},
    {12, 1, kGreen, "-r      : Pas de rapport ASCII texte .RAP"},
    {13, 1, kGreen, "-e xx   : Nombre max. xx d'objets à englober dans une enveloppe"},
    {14, 1, kGreen, "-j n    : Calcul sur n fils (par défaut un par processeur)"},
    {15, 0, kYellow, "Exemples :"},
    {16, 1, kWhite, "KALEID -c -a 1 -i 320 200 crypta"},
    {17, 1, kWhite, "KALEID -f 8 billard"},
    {18, 1, kWhite, "KALEID -i 800 600 -c cuisine"},
};

constexpr int kLastColumn = 79;  // a text stops before it

// Writes a text into the cells from (column, row) up to its end, a carriage return or the
// last column.
void writeCells(int row, int column, unsigned char attribute, const std::string& cp437) {
  // The text must already be in code page 437, where one byte is one cell; in UTF-8 an accented
  // letter would take two.
  for (const char character : cp437) {
    if (character == '\r' || column >= kLastColumn) return;
    platform::putCell(column++, row, static_cast<unsigned char>(character), attribute);
  }
}

// A pipe or a log has no cells: it gets the screen's rows as lines of text.
void logRows(int lastRow) {
  // The row given is included: 18 logs 19 lines.
  for (int row = 0; row <= lastRow; ++row) {
    std::string line;
    for (int column = 0; column < platform::kTextColumns; ++column)
      line += static_cast<char>(platform::cellAt(column, row).character);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    platform::logPrintedText(line + "\n");
  }
}

}  // namespace

void showUsageScreen() {
  // Setting the mode clears the screen, so it has to come before the cells are written.
  platform::setDisplayMode(platform::kTextMode);
  for (const UsageLine& line : kUsageLines)
    writeCells(line.row, line.column, line.attribute, platform::utf8ToCp437(line.text));
  logRows(kUsageLines[std::size(kUsageLines) - 1].row);
  // Column 1 of the row just below the last example.
  platform::setCursorPosition(1, 19);
  platform::presentScreen();
}

}  // namespace launcher
