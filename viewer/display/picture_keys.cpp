// The keys while a picture is shown: step, panning, zoom, adjustments, the defaults file and
// the endings. Several equal keys waiting in the buffer count as repeats.
#include <algorithm>
#include <optional>

#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/card/pc_video.h"
#include "viewer/display/picture_defaults.h"
#include "viewer/display/picture_session.h"
#include "viewer/termination.h"

namespace viewer {

namespace {

using platform::kKeyEnter;
using platform::kKeyEscape;
using platform::kKeyF1;
using platform::kKeyHome;
using platform::kKeyUp;
using platform::kKeyPageUp;
using platform::kKeyLeft;
using platform::kKeyRight;
using platform::kKeyEnd;
using platform::kKeyDown;
using platform::kKeyPageDown;

constexpr int kPanPixelsPerStep = 16;
constexpr int kLimit = 64;        // contrast and brightness stay within -64..64
constexpr int kOffsetLimit = 32767;

using KeyResult = std::optional<PictureEnding>;
using KeyRoutine = KeyResult (*)(PictureSession& session, int argument, int repeats);

// One row of the key table. The routine gets the fixed argument and the number of presses counted,
// so one routine can serve several keys.
struct PictureKey {
  int key;
  KeyRoutine routine;
  int argument;
};

PanView& viewOf(PictureSession& session) { return session.canvas.view; }

// Makes `wanted` the current adjustment. Palette modes only load the palette again; the other
// modes change the pixels already on the screen by the difference between the two settings.
// session.adjustment is set first, because loadPicturePalette is handed nothing but the session.
void changeAdjustment(PictureSession& session, const ColourAdjustment& wanted) {
  // Copied before it is overwritten: the shown pixels already carry the old adjustment, and the
  // step is worked out from it.
  const ColourAdjustment before = session.adjustment;
  session.adjustment = wanted;
  if (session.mode.colourClass <= kColour256) {
    loadPicturePalette(session);
  } else {
    adjustShownPixels(session.canvas, adjustmentStep(wanted, before));
  }
  // Rows drawn from now on get the whole adjustment from the canvas. The kept rows are unadjusted,
  // so it is not applied to them twice.
  session.canvas.adjustment = wanted;
}

KeyResult setStep(PictureSession& session, int step, int) {
  session.step = step;
  return std::nullopt;
}

// Arguments: 0 up, 1 down, 2 left, 3 right.
KeyResult pan(PictureSession& session, int direction, int repeats) {
  if (!session.panning) return std::nullopt;
  static constexpr int kAcross[] = {0, 0, -1, 1};
  static constexpr int kDownward[] = {-1, 1, 0, 0};
  // Step 3 with two counted presses asks for a move of 3 x 2 x 16 = 96.
  const int distance = session.step * repeats * kPanPixelsPerStep;
  PanView& view = viewOf(session);
  const PanView before = view;
  movePanCentre(view, kAcross[direction] * distance, kDownward[direction] * distance,
                session.mode.width, session.mode.height);
  // A move that leaves the centre where it was costs no redraw.
  if (view.centreX != before.centreX || view.centreY != before.centreY)
    redrawPicture(session, false);
  return std::nullopt;
}

// Arguments: +1 / -1 times 4 x step on the contrast, +2 / -2 times step on the brightness.
KeyResult contrastOrBrightness(PictureSession& session, int which, int repeats) {
  ColourAdjustment wanted = session.adjustment;
  // The sign of `which` is the direction, and halving +2 or -2 gives +1 or -1. With step 3 and two
  // presses the contrast moves by 24 and the brightness by 6, each held at its limit.
  if (which == 1 || which == -1)
    wanted.contrast =
        std::clamp(wanted.contrast + which * 4 * session.step * repeats, -kLimit, kLimit);
  else
    wanted.brightness =
        std::clamp(wanted.brightness + (which / 2) * session.step * repeats, -kLimit, kLimit);
  changeAdjustment(session, wanted);
  return std::nullopt;
}

// Arguments: component (0 red, 1 green, 2 blue) x 3 + move (0 down, 1 reset, 2 up).
KeyResult colourOffset(PictureSession& session, int code, int repeats) {
  ColourAdjustment wanted = session.adjustment;
  int* offsets[] = {&wanted.red, &wanted.green, &wanted.blue};
  // The key '8' has code 5: 5 / 3 = 1 picks green and 5 % 3 = 2 means up. The reference writes
  // straight into `wanted`.
  int& offset = *offsets[code / 3];
  const int move = code % 3;
  // Moves 0 and 2 become -1 and +1, so one press at step 2 changes the offset by 8. A reset
  // ignores step and repeats.
  if (move == 1)
    offset = 0;
  else
    offset = std::clamp(offset + (move - 1) * 4 * session.step * repeats, -kOffsetLimit,
                        kOffsetLimit);
  changeAdjustment(session, wanted);
  return std::nullopt;
}

// Zooming may switch the video mode only when no height is locked (lockedHeight is negative) and
// the flag for keeping the mode is clear.
bool modeChangeAllowed(const PictureSession& session) {
  return session.config->lockedHeight < 0 &&
         !(session.config->display & kDisplayKeepModeOnReduction);
}

// The slot and its mode are stored before the screen is prepared, because preparePictureScreen
// receives only the session.
void takeMode(PictureSession& session, int slot) {
  session.slot = slot;
  session.mode = slotMode(*session.config, session.usable, slot);
  preparePictureScreen(session);
}

// One zoom step; true when something changed. direction +1 zooms in, -1 out.
bool zoomStep(PictureSession& session, int direction) {
  // Three things are tried in order: undoing the opposite scaling, moving to a neighbouring mode
  // of the same class, and scaling further. Zooming in from reduction 3 therefore passes through 2
  // and 1, then tries a mode, and only then reaches magnification 2. This order keeps a step from
  // raising one factor while the other is still above 1.
  PanView& view = viewOf(session);
  int& lowered = direction > 0 ? view.reduction : view.magnification;
  int& raised = direction > 0 ? view.magnification : view.reduction;
  const int raisedLimit = direction > 0 ? kLargestMagnification : kLargestReduction;
  if (lowered > 1) {
    --lowered;
    return true;
  }
  if (modeChangeAllowed(session)) {
    const int neighbour =
        neighbourSlotOfSameClass(*session.config, session.usable, session.slot, -direction);
    // A negative slot means there is no neighbour, and the step falls through to scaling.
    if (neighbour >= 0) {
      takeMode(session, neighbour);
      return true;
    }
  }
  if (raised < raisedLimit) {
    ++raised;
    return true;
  }
  return false;
}

KeyResult zoom(PictureSession& session, int direction, int repeats) {
  if (!session.panning) return std::nullopt;
  bool changed = false;
  // zoomStep stands on the left of the || so that it runs for each repeat. The other way round,
  // the first success would keep the later steps from running.
  for (int i = 0; i < repeats; ++i) changed = zoomStep(session, direction) || changed;
  if (!changed) return std::nullopt;
  // The session holds its own copy of the reduction, which has to follow the view.
  session.reduction = viewOf(session).reduction;
  const bool clear = session.config->display & kDisplayClearWhilePanning;
  if (clear) preparePictureScreen(session);
  // The view or the mode has changed by now, so the old geometry no longer fits and must be
  // replaced before the redraw.
  placeCanvas(session.canvas);
  redrawPicture(session, false);
  return std::nullopt;
}

// 'R' passes 1 and goes back to the default adjustment first, while 'r' keeps the present one.
// Without panning the picture is not redrawn here, though the reset still takes effect.
KeyResult redraw(PictureSession& session, int resetFirst, int) {
  if (resetFirst) changeAdjustment(session, ColourAdjustment{});
  if (session.panning) redrawPicture(session, true);
  return std::nullopt;
}

// Gathers the present view under the picture's file name. The window corner comes from the `start`
// fields, so it is counted in picture pixels and not in screen pixels.
KeyResult saveRecord(PictureSession& session, int, int) {
  const ViewGeometry& geometry = session.canvas.geometry;
  PictureDefaults defaults;
  defaults.name = session.fileName;
  defaults.colourClass = session.mode.colourClass;
  defaults.reduction = viewOf(session).reduction;
  defaults.adjustment = session.adjustment;
  defaults.windowLeft = geometry.across.start;
  defaults.windowTop = geometry.down.start;
  defaults.modeWidth = session.mode.width;
  defaults.modeHeight = session.mode.height;
  saveDefaults(session.options->currentPath, defaults);
  return std::nullopt;
}

KeyResult removeRecord(PictureSession& session, int, int) {
  removeDefaults(session.options->currentPath, session.fileName);
  return std::nullopt;
}

// The table carries the ending as an int, because all routines share one argument type; the cast
// turns it back. This is the one routine in the table that returns an ending.
KeyResult end(PictureSession&, int ending, int) { return static_cast<PictureEnding>(ending); }

constexpr int kNext = static_cast<int>(PictureEnding::next);
constexpr int kPrevious = static_cast<int>(PictureEnding::previous);
constexpr int kBack = static_cast<int>(PictureEnding::backToList);

// The ten entries from kKeyF1 on lie 0x100 apart and set steps 1 to 10. The digits work in
// columns: 1, 4 and 7 lower, reset and raise red, 2, 5 and 8 do the same for green, and 3, 6 and 9
// for blue.
constexpr PictureKey kPictureKeys[] = {
    {kKeyF1, setStep, 1},           {kKeyF1 + 0x100, setStep, 2},   {kKeyF1 + 0x200, setStep, 3},
    {kKeyF1 + 0x300, setStep, 4},   {kKeyF1 + 0x400, setStep, 5},   {kKeyF1 + 0x500, setStep, 6},
    {kKeyF1 + 0x600, setStep, 7},   {kKeyF1 + 0x700, setStep, 8},   {kKeyF1 + 0x800, setStep, 9},
    {kKeyF1 + 0x900, setStep, 10},  {kKeyUp, pan, 0},               {kKeyDown, pan, 1},
    {kKeyLeft, pan, 2},             {kKeyRight, pan, 3},
    {kKeyHome, contrastOrBrightness, 1},     {kKeyEnd, contrastOrBrightness, -1},
    {kKeyPageUp, contrastOrBrightness, 2},   {kKeyPageDown, contrastOrBrightness, -2},
    {'1', colourOffset, 0},      {'4', colourOffset, 1},      {'7', colourOffset, 2},
    {'2', colourOffset, 3},      {'5', colourOffset, 4},      {'8', colourOffset, 5},
    {'3', colourOffset, 6},      {'6', colourOffset, 7},      {'9', colourOffset, 8},
    {'+', zoom, 1},              {'-', zoom, -1},             {'R', redraw, 1},
    {'r', redraw, 0},            {'S', saveRecord, 0},        {'s', saveRecord, 0},
    {'D', removeRecord, 0},      {'d', removeRecord, 0},      {kKeyEnter, end, kNext},
    {'N', end, kNext},           {'n', end, kNext},           {'P', end, kPrevious},
    {'p', end, kPrevious},       {kKeyEscape, end, kBack},
};

// Returns null for a key without an entry, which the key loop then ignores.
const PictureKey* findKey(int key) {
  for (const PictureKey& entry : kPictureKeys)
    if (entry.key == key) return &entry;
  return nullptr;
}

}  // namespace

// Each turn handles one run of equal keys, and the loop is left only through an ending or the
// break key.
PictureEnding runPictureKeys(PictureSession& session) {
  int waiting = -1;  // a different key read while counting repeats
  for (;;) {
    // The key left over from counting comes first, so it is neither lost nor taken out of order.
    // Up, Up, Right in the buffer give Up with two repeats, then Right with one.
    const int key = waiting >= 0 ? waiting : platform::readKey();
    waiting = -1;
    int repeats = 1;
    while (platform::keyPending()) {
      const int next = platform::readKey();
      if (next != key) {
        waiting = next;
        break;
      }
      ++repeats;
    }
    // Asked before the table is searched, so a break key ends the picture whether or not it has an
    // entry.
    if (takeBreakKey(key)) return PictureEnding::backToList;
    const PictureKey* entry = findKey(key);
    if (entry == nullptr) continue;
    const KeyResult ending = entry->routine(session, entry->argument, repeats);
    platform::presentVideo(*pictureCardState(*session.card).machine);
    if (ending) return *ending;
  }
}

}  // namespace viewer
