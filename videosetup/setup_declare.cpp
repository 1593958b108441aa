#include "videosetup/setup_declare.h"

#include <array>

#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "videosetup/setup_keys.h"
#include "videosetup/setup_screens.h"
#include "videosetup/setup_text.h"

namespace videosetup {

namespace {

// Widths of 1000 and more, and the VESA function 4F02h (20226) as AX, take five digits.
constexpr int kAnswerDigits = 5;
constexpr int kLargestSize = 32767;  // widths and heights are signed words
constexpr int kLargestWord = 65535;  // AX and BX: any 16-bit value
constexpr int kBoxWidth = 60;
constexpr int kBoxHeight = 10;

enum Question { kWidth, kHeight, kColourClass, kAx, kBx, kQuestionCount };

constexpr std::array<const char*, kQuestionCount> kQuestions = {
    "Indiquer la résolution en X : ",
    "Indiquer la résolution en Y : ",
    "0, 1, 2, 3 ou 4 = 4, 8, 15, 16 ou 24 bits ? ",
    "Indiquer le mode graphique utilisé (AX décimal) : ",
    "BX décimal (0 si non utilisé) : ",
};

// An answer the entry's words can hold; the bytes per line that the class gives the width must
// fit a word too.
bool acceptable(int question, int answer, const std::array<int, kQuestionCount>& earlier) {
  switch (question) {
    case kWidth:
    case kHeight:
      return answer >= 1 && answer <= kLargestSize;
    case kColourClass:
      return answer < kColourClassCount && bytesPerLineOf(answer, earlier[kWidth]) <= kLargestSize;
    default:
      return answer <= kLargestWord;
  }
}

// Asks every question in turn on its row of the box; false when one is left empty. An answer
// the entry cannot hold (a size of 0, a class outside 0..4) is asked again.
bool askQuestions(const TextRectangle& box, std::array<int, kQuestionCount>& answers) {
  for (int question = 0; question < kQuestionCount; ++question) {
    const int row = box.top + 2 + question;
    const int column = putText(box.left + 2, row, kQuestions[question], kPlainText, box.right - 1);
    for (;;) {
      const std::optional<int> answer = readDecimalAnswer(column, row, kPlainText);
      if (!answer) return false;
      if (acceptable(question, *answer, answers)) {
        answers[question] = *answer;
        break;
      }
      platform::fillRectangle(column, row, column + kAnswerDigits - 1, row, ' ', kPlainText);
    }
  }
  return true;
}

int declarationSlot(const SetupState& state) {
  for (std::size_t i = 0; i < state.table.size(); ++i)
    if (state.table[i].width == 0) return static_cast<int>(i);
  return static_cast<int>(state.table.size()) - 1;
}

}  // namespace

int bytesPerLineOf(int colourClass, int width) {
  switch (colourClass) {
    case kColour16: return width / 8;
    case kColour256: return width;
    case kColourHigh15:
    case kColourHigh16: return 2 * width;
    default: return 3 * width;
  }
}

std::optional<int> readDecimalAnswer(int column, int row, unsigned char attribute) {
  std::string digits;
  for (;;) {
    platform::setCursorPosition(column + static_cast<int>(digits.size()), row);
    platform::presentScreen();
    const int key = platform::readKey();
    if (key == kKeyEnter) break;
    if (key == kKeyEscape) return std::nullopt;
    if (key == kKeyBackspace && !digits.empty()) {
      digits.pop_back();
      platform::putCell(column + static_cast<int>(digits.size()), row, ' ', attribute);
    } else if (key >= '0' && key <= '9' && digits.size() < kAnswerDigits) {
      platform::putCell(column + static_cast<int>(digits.size()), row,
                        static_cast<unsigned char>(key), attribute);
      digits.push_back(static_cast<char>(key));
    }
  }
  if (digits.empty()) return std::nullopt;
  return std::stoi(digits);
}

void declareMode(SetupState& state) {
  state.changed = true;
  if (state.table.empty()) return;
  const TextRectangle box = centredRectangle(kBoxWidth, kBoxHeight);
  drawFramedWindow(box, "", kBoxFrame, kPlainText);
  std::array<int, kQuestionCount> answers{};
  platform::showCursor();
  const bool answered = askQuestions(box, answers);
  platform::hideCursor();
  if (!answered) return;
  const int slot = declarationSlot(state);
  ModeEntry& entry = state.table[slot];
  // The slot may be listed already when the table is full: it is listed again by its new values.
  removeSelectedMode(state.selected, slot);
  entry.card = static_cast<std::int16_t>(state.currentCard);
  entry.width = static_cast<std::int16_t>(answers[kWidth]);
  entry.height = static_cast<std::int16_t>(answers[kHeight]);
  entry.colourClass = static_cast<std::int16_t>(answers[kColourClass]);
  entry.ax = static_cast<std::int16_t>(static_cast<std::uint16_t>(answers[kAx]));
  entry.bx = static_cast<std::int16_t>(static_cast<std::uint16_t>(answers[kBx]));
  entry.bytesPerLine = static_cast<std::int16_t>(bytesPerLineOf(answers[kColourClass], answers[kWidth]));
  addSelectedMode(state.selected, state.table, slot, false);
}

}  // namespace videosetup
