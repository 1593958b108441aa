/*
 * Takes one picture from its file to the last key. presentPicture fills a session and gives the
 * decoder a table of callbacks that get this session as their context. The header leads to a mode
 * and decode options, the start of output opens the row store and sets the screen, and the rows
 * are then converted, kept and drawn as they come. A callback that returns a text ends the
 * decoding, while null lets it go on. The row store belongs to the caller's card, so it outlives
 * the session.
 */
#include "viewer/display/picture_session.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/codepage.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/textscreen.h"
#include "videocard/pixel_writers.h"
#include "videocard/set_mode.h"
#include "viewer/display/picture_defaults.h"
#include "viewer/display/picture_lines.h"
#include "viewer/display/selection_box.h"
#include "viewer/termination.h"

namespace viewer {
using namespace videocard;

namespace {

constexpr char kNoUsableMode[] = "Modes SVGA non disponibles pour fichier GIF.";
constexpr char kColourMapMissing[] = "color map pointer is NULL";
constexpr char kEscapeWhileDecoding[] = "E";
constexpr char kEscapeAtOutputStart[] = "";
constexpr char kAbandoned[] = "";
constexpr char kBreak[] = "";
constexpr int kEndBeepHertz = 1500;
constexpr int kEndBeepMilliseconds = 150;

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The context must be the session address that presentPicture puts in the sink and runBox hands to
// the box.
PictureSession& sessionOf(void* context) { return *static_cast<PictureSession*>(context); }

bool isJpeg(const PictureSession& session) { return session.header.format == PictureFormat::jpeg; }

bool greyJpegOutput(const PictureSession& session) {
  return isJpeg(session) &&
         ((session.config->display & kDisplayGrayscale) || session.header.grey);
}

// Pictures shown through a colour map (their own, a grey map or a quantized one) take the
// palette modes; the others the deepest modes first.
bool trueColourPicture(const PictureSession& session) {
  const PictureHeader& header = session.header;
  return header.components == 3 && !header.ownColourMap && !header.grey &&
         !greyJpegOutput(session);
}

int startingReduction(const ViewerConfig& config) {
  return (config.display & kDisplayReductionLocked) ? config.lockedReduction : 1;
}

// A negative slot leaves the previous mode in place, so the slot has to be checked before the mode
// is used.
void takeSlot(PictureSession& session, int slot) {
  session.slot = slot;
  if (slot >= 0) session.mode = slotMode(*session.config, session.usable, slot);
}

// Depends on the slot and mode, so it has to run again after either changes.
void choosePanning(PictureSession& session) {
  session.panning = session.slot >= 0 && panningPossible(*session.config, session.mode,
                                                         session.header.width,
                                                         session.header.height);
}

// The order matters: the kind of picture decides the usable modes, these decide the slot, the slot
// gives the mode, and the mode gives the reduction and the panning.
void chooseModes(PictureSession& session) {
  const ViewerConfig& config = *session.config;
  const int width = session.header.width;
  const int height = session.header.height;
  session.trueColour = trueColourPicture(session);
  session.usable = usableModes(config, session.trueColour);
  const bool colourPicture = !session.header.grey && !greyJpegOutput(session);
  takeSlot(session, initialModeSlot(config, session.usable, width, height,
                                    startingReduction(config), colourPicture));
  if (session.slot >= 0) session.reduction = pictureReduction(config, session.mode, width, height);
  choosePanning(session);
}

// Works in two directions. With everything set, the session is chosen afresh from the
// configuration and copied to the box; otherwise the box's own choice is copied to the session.
// Panning is then worked out from the result and reported back.
void recomputeForBox(void* context, SelectionState& state, bool everything) {
  PictureSession& session = sessionOf(context);
  if (everything) {
    chooseModes(session);
    state.usable = session.usable;
    state.slot = session.slot;
    state.reduction = session.reduction;
  } else {
    session.usable = state.usable;
    takeSlot(session, state.slot);
    session.reduction = state.reduction;
  }
  choosePanning(session);
  state.panningPossible = session.panning;
}

bool selectionBoxWanted(const PictureSession& session) {
  return (session.config->display & kDisplaySelectionBox) && session.options->selectionBoxAllowed;
}

// False when the user abandons the picture.
bool runBox(PictureSession& session) {
  const char* sampling = session.header.sampling;
  // The search stops at the end of the array, so a sampling text that fills it without a
  // terminator is still read within bounds.
  const char* samplingEnd = std::find(sampling, sampling + sizeof session.header.sampling, '\0');
  SelectionPicture picture{session.fileName,   session.header.width,
                           session.header.height, session.header.grey,
                           isJpeg(session),    std::string(sampling, samplingEnd),
                           session.options->description};
  SelectionState state{session.usable, session.slot, session.reduction, session.panning};
  const SelectionAnswer answer =
      runSelectionBox(*session.config, picture, state, {&session, recomputeForBox});
  // The box works on its own state, so its final choice is copied back here. Panning is left out
  // because selectMethod works it out again.
  session.usable = state.usable;
  takeSlot(session, state.slot);
  session.reduction = state.reduction;
  return answer == SelectionAnswer::draw;
}

void printOnTextScreen(const char* text) {
  for (const char* c = text; *c; ++c) {
    if (*c == '\n') {
      // A line feed also returns to column 0 and stops at the bottom without scrolling: with 25
      // rows, row 24 stays row 24.
      platform::setCursorPosition(0, std::min(platform::cursorRow() + 1, platform::textRows() - 1));
    } else if (*c == '\r') {
      platform::setCursorPosition(0, platform::cursorRow());
    } else {
      platform::writeCharacter(static_cast<unsigned char>(*c), 0x07);
    }
  }
  platform::logPrintedText(text);
  platform::presentScreen();
}

void chooseDecodeOptions(PictureSession& session, DecodeOptions& options) {
  const ViewerConfig& config = *session.config;
  const int colourClass = session.mode.colourClass;
  options = DecodeOptions{};
  options.blockSmoothing = config.display & kDisplayBlockSmoothing;
  options.greyOutput = greyJpegOutput(session);
  options.interpolateChroma = config.jpeg & kJpegHighQuality;
  options.twoPassQuantize = config.display & kDisplayTwoPass;
  options.dither = config.display & kDisplayDithering;
  // Grey output needs no colour reduction. A colour JPEG in a 256-colour mode asks for 256
  // colours; in a deeper mode it asks for none and gets YCbCr output instead.
  const bool quantized = isJpeg(session) && !options.greyOutput;
  if (colourClass == kColour16 && quantized) options.quantizeColours = 16;
  if (colourClass == kColour256 && quantized) options.quantizeColours = 256;
  // Full-colour modes convert the JPEG colours with the display's own tables.
  options.ycbcrOutput = colourClass > kColour256;
  // The notice is for pictures that went through the selection box; one with its own colour map
  // gets none.
  if (colourClass <= kColour256 && selectionBoxWanted(session) && !session.header.ownColourMap)
    printOnTextScreen(colourClass == kColour16 ? "\n\rQuantisation sur 16 couleurs...\r"
                                               : "\n\rQuantisation sur 256 couleurs...\r");
}

const char* selectMethod(void* context, const PictureHeader& header, DecodeOptions& options) {
  PictureSession& session = sessionOf(context);
  // The session takes the header first, since the mode choice and the later callbacks read it from
  // there.
  session.header = header;
  chooseModes(session);
  if (session.usable.count() == 0) return kNoUsableMode;
  if (selectionBoxWanted(session) && !runBox(session)) {
    // presentPicture tests this flag before the decoder's result, so leaving the box is not
    // reported as an error.
    session.abandoned = true;
    return kAbandoned;
  }
  // Tested after the box, which may have changed the slot.
  if (session.slot < 0) return kNoUsableMode;
  // A locked mode overrides the choice made so far, and since the mode may change here, panning is
  // worked out once more.
  takeSlot(session, lockedModeSlot(*session.config, session.usable, session.slot));
  choosePanning(session);
  chooseDecodeOptions(session, options);
  return nullptr;
}

// A waiting key during decoding: Esc ends the picture with its message, Ctrl-C ends it with
// none (the program then ends), any other stops the slide show. nullptr to go on.
const char* keyDuringDecoding(PictureSession& session, const char* escapeMessage) {
  // This runs after each row, so it must return at once when no key waits; readKey alone would
  // hold up the decoding.
  if (!platform::keyPending()) return nullptr;
  const int key = platform::readKey();
  if (takeBreakKey(key)) return kBreak;
  if (key == platform::kKeyEscape) return escapeMessage;
  session.outcome.keyWhileDecoding = true;
  return nullptr;
}

// A colour JPEG decoded to grey counts too: its header is not grey, but its output has one
// component and no map.
bool greyRows(const PictureSession& session) {
  return session.header.grey || (!session.output.colourMapped && session.output.components == 1);
}

const char* startOutput(void* context, const PictureOutput& output) {
  PictureSession& session = sessionOf(context);
  session.output = output;
  session.form = {output.components, output.colourSpace, output.colourMapped};
  // The pause comes before the mode is set, so the previous picture stays on the screen while this
  // one is already decoded up to its output.
  if (session.options->waitForSlidePause) session.options->waitForSlidePause();
  if (const char* stop = keyDuringDecoding(session, kEscapeAtOutputStart)) return stop;
  // A first palette, so that the screen can be prepared before a map is known; colourMap replaces
  // it if the file brings one.
  preparePalette(session.palette,
                 output.components == 1 ? greyColourMap() : threeThreeTwoColourMap(),
                 greyRows(session));
  // The size of a kept pixel follows the mode's colour class, not the file's own format.
  const int keptBytes = keptBytesPerPixel(session.mode.colourClass);
  PictureRows& rows = session.card->rows;
  // When the rows fit neither memory nor file, the picture is still shown: panning goes off and
  // the store is opened again with its single row buffer.
  if (!openPictureRows(rows, output.width, output.height, keptBytes, session.panning)) {
    session.panning = false;
    openPictureRows(rows, output.width, output.height, keptBytes, false);
  }
  // Set before the screen is prepared, because that step places the canvas.
  session.canvas.view = centredView(output.width, output.height, session.reduction, 1);
  preparePictureScreen(session);
  return nullptr;
}

const char* colourMap(void* context, const ColourMap& map) {
  PictureSession& session = sessionOf(context);
  preparePalette(session.palette, map, session.header.grey);
  session.mapArrived = true;
  // Prepared again so that the colours of the new map reach the registers before the rows are
  // drawn.
  preparePictureScreen(session);
  return nullptr;
}

const char* pictureRow(void* context, const std::uint8_t* pixels, int rowNumber) {
  PictureSession& session = sessionOf(context);
  // Mapped rows hold indexes, which mean nothing until a map has come.
  if (session.output.colourMapped && !session.mapArrived) return kColourMapMissing;
  PictureRows& rows = session.card->rows;
  std::uint8_t* kept = rowToFill(rows);
  keepDecodedPixels(session.form, session.output.colourMapped ? &session.palette.map : nullptr,
                    session.mode.colourClass, pixels, rows.width, kept);
  keepRow(rows, rowNumber);
  // Storing a row does not alter the buffer, so the row is drawn from it without being fetched
  // back, even when panning is off.
  drawKeptRow(session.canvas, kept, rowNumber);
  return keyDuringDecoding(session, kEscapeWhileDecoding);
}

// While the decoder works through the file between rows (or before the first one).
const char* pollDuringDecoding(void* context) {
  return keyDuringDecoding(sessionOf(context), kEscapeWhileDecoding);
}

TextColours textColours(const PictureSession& session) {
  const int colourClass = session.mode.colourClass;
  // Palette modes have no fixed white or black, so the text takes the nearest thing the palette
  // offers. The deeper modes use the pixel with its colour bits all set, and 0.
  if (colourClass <= kColour256)
    return {static_cast<std::uint32_t>(brightestPixel(session.palette, colourClass)),
            static_cast<std::uint32_t>(darkestPixel(session.palette, colourClass))};
  if (colourClass == kColourHigh15) return {0x7fff, 0};
  if (colourClass == kColourHigh16) return {0xffff, 0};
  return {0xffffff, 0};
}

void endOutput(void* context) {
  PictureSession& session = sessionOf(context);
  // Without this mark presentPicture returns before the key loop.
  session.outcome.drawn = true;
  const ViewerConfig& config = *session.config;
  const ShowPictureOptions& options = *session.options;
  VideoCardState& card = pictureCardState(*session.card);
  if (config.list & kListNameLine)
    drawNameLine(card, options.nameText.empty() ? session.fileName : options.nameText,
                 textColours(session));
  if (config.list & kListTitle)
    drawTitleLine(card, options.titleText.empty() ? options.description : options.titleText,
                  textColours(session));
  // The texts are drawn by now, and the finished picture is presented before the beep so that its
  // 150 ms pause does not delay it.
  platform::presentVideo(*card.machine);
  if (config.display & kDisplayBeep) {
    platform::tone(kEndBeepHertz);
    platform::pauseMilliseconds(kEndBeepMilliseconds);
    platform::silence();
  }
}

void pictureMessage(void* context, const char* text) {
  PictureSession& session = sessionOf(context);
  // The first message that is not empty stays; later ones are dropped.
  if (session.outcome.firstWarning.empty() && text != nullptr)
    session.outcome.firstWarning = platform::utf8ToCp437(text);
}

void restoreDefaults(PictureSession& session) {
  if (!(session.config->list & kListDefaultsFile)) return;
  // An entry beside the picture wins over one in the start directory. With neither, the adjustment
  // keeps its initial values.
  auto found = findPictureDefaults(session.options->currentPath, session.fileName);
  if (!found) found = findPictureDefaults(session.options->startDirectory, session.fileName);
  if (found) session.adjustment = found->adjustment;
}

// JPEG pictures read through the library's own buffer; the others get the configured one.
int streamBufferBytes(const ViewerConfig& config, std::FILE* file, const std::string& fileName) {
  std::uint8_t probe[kFormatProbeBytes];
  const int count = static_cast<int>(std::fread(probe, 1, sizeof probe, file));
  // The probe has moved the file position, and the decoder must start at the first byte.
  std::rewind(file);
  if (count > 0 && choosePictureFormat(probe, count, fileName.c_str()) == PictureFormat::jpeg)
    return 0;
  // Also the answer for an empty file. The setting is in kilobytes, so 16 gives 16384 bytes.
  return config.streamBufferKb * 1024;
}

// Looks without reading, so the key that stops a redraw is still there for the key loop.
bool keyInterrupts() { return platform::keyPending(); }

}  // namespace

void preparePictureScreen(PictureSession& session) {
  const ViewerConfig& config = *session.config;
  showMode(*session.card, session.mode, config.list & kListClearMemory);
  VideoCardState& card = pictureCardState(*session.card);
  const int colourClass = session.mode.colourClass;
  // On a VGA, 16-colour pixels pass through the palette registers before the DAC. With the
  // identity in them, pixel 5 shows DAC colour 5, which is how loadPicturePalette numbers its
  // colours.
  if (colourClass == kColour16) setIdentityPaletteRegisters(card);
  loadPicturePalette(session);
  PictureCanvas& canvas = session.canvas;
  canvas.card = &card;
  canvas.colourClass = colourClass;
  canvas.rgbOrder = colourClass == kColourTrue24 && isJpeg(session) &&
                    (config.list & kListJpegRgbOrder);
  canvas.adjustment = session.adjustment;
  // The canvas borrows this table from the session's palette and must not be used after the
  // session is gone.
  canvas.greyLevel = session.palette.greyLevel.data();
  placeCanvas(canvas);
  session.screenReady = true;
  // From here a failure counts as having shown something, which reportPictureProblems uses to
  // decide on its first wait.
  session.outcome.screenShown = true;
}

void loadPicturePalette(PictureSession& session) {
  const int colourClass = session.mode.colourClass;
  if (colourClass > kColour256) return;
  // The adjustment goes into the DAC colours, so in palette modes a change shows without new
  // pixels. Deeper modes have returned above.
  const auto dac = dacColours(session.palette, colourClass, session.adjustment);
  loadDacColours(pictureCardState(*session.card), 0, dac);
}

void redrawPicture(PictureSession& session, bool clearFirst) {
  VideoCardState& card = pictureCardState(*session.card);
  if (clearFirst) clearVideoMemory(card);
  // The canvas has its own adjustment, brought up to date here before the drawing.
  session.canvas.adjustment = session.adjustment;
  placeCanvas(session.canvas);
  redrawWindow(session.canvas, session.card->rows, keyInterrupts);
}

PictureOutcome presentPicture(PictureCard& card, const std::string& fileName, ViewerConfig& config,
                              const ShowPictureOptions& options, PictureDecodeRoutine decode) {
  PictureSession session;
  session.config = &config;
  session.options = &options;
  session.fileName = fileName;
  session.card = &card;
  // Frees the previous picture's rows at once, even if the new file cannot be opened.
  closePictureRows(session.card->rows);
  restoreDefaults(session);

  // The two parts are simply joined, so currentPath must end with its separator. The handle is
  // declared before the stream that reads from it and closes the file on every return.
  FileHandle file(std::fopen((options.currentPath + fileName).c_str(), "rb"), &std::fclose);
  if (!file) return session.outcome;
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::fileByteSource(file.get()),
                         streamBufferBytes(config, file.get(), fileName));

  const PictureSink sink{&session,   selectMethod, startOutput,    colourMap,
                         pictureRow, endOutput,    pictureMessage, pollDuringDecoding};
  const DecodeResult result = decode(stream, sink, kViewerTraceLevel, fileName.c_str());
  if (session.abandoned) return session.outcome;
  if (result.failed) {
    session.outcome.failed = true;
    session.outcome.error = platform::utf8ToCp437(result.error.text);
    return session.outcome;
  }
  // A decoder can end without failure and without finishing a picture; there is then nothing for
  // the keys to act on.
  if (!session.outcome.drawn) return session.outcome;
  session.outcome.ending =
      options.controlsOn ? runPictureKeys(session) : PictureEnding::next;
  return session.outcome;
}

}  // namespace viewer
