/*
 * Chooses the GIF palette by popularity, median cut or a fixed grey ramp, and maps 6-bit colours
 * to its entries. The first two read the colour counts of the histogram and fill the 6-bit
 * entries, from which chooseGifPalette derives the 8-bit ones. It then overwrites the counts with
 * palette indices, so from that point the histogram serves paletteIndexOf as a look-up table and
 * can't be used for another choice. The grey ramp needs no histogram, as its index is computed
 * from the colour.
 */
#include "renderer/imagefiles/gif_palette.h"

#include <algorithm>

namespace renderer {

namespace {

constexpr int kLargest6 = 63;
constexpr int kCornerCount = 8;
// The extremes of the 6-bit colour cube. Both histogram methods give them entries 0 to 7, so pure
// black, white and the full primaries are there whatever the picture holds.
constexpr int kCorners[kCornerCount][3] = {
    {0, 0, 0},   {63, 0, 0},  {0, 63, 0},  {0, 0, 63},
    {63, 63, 0}, {0, 63, 63}, {63, 0, 63}, {63, 63, 63},
};

// Scales so that both ends are exact: 63 gives 255, where a shift by two bits would stop at 252.
// 32 gives 129.
int to8Bit(int value6) { return value6 * 255 / kLargest6; }

void setEntry6(GifPalette& palette, int index, int red, int green, int blue) {
  palette.six[index][0] = static_cast<std::uint8_t>(red);
  palette.six[index][1] = static_cast<std::uint8_t>(green);
  palette.six[index][2] = static_cast<std::uint8_t>(blue);
}

void convertPaletteTo8Bit(GifPalette& palette) {
  for (int index = 0; index < kPaletteSize; ++index)
    for (int channel = 0; channel < 3; ++channel)
      palette.eight[index][channel] = static_cast<std::uint8_t>(to8Bit(palette.six[index][channel]));
}

// Replaces every count by the colour's nearest palette index.
void indexHistogram(ColourHistogram& histogram, const GifPalette& palette) {
  // Runs one palette search per distinct colour instead of one per pixel. The counts are lost, so
  // the palette has to be complete by now.
  for (int red = 0; red < kHistogramSide; ++red)
    for (int green = 0; green < kHistogramSide; ++green)
      for (HistogramNode* node = histogram.heads[red][green]; node; node = node->next)
        node->value = static_cast<std::uint16_t>(nearestPaletteIndex(palette, red, green, node->blue));
}

ColourBox singlePointBox(const int colour[3]) {
  // Equal bounds on every axis make the later midpoint the colour itself.
  return ColourBox{colour[0], colour[0], colour[1], colour[1], colour[2], colour[2],
                   colour[0], colour[1], colour[2], 1};
}

// The heaviest box among first..last-1; the lowest index wins ties.
int heaviestBox(const ColourBox* boxes, int first, int last) {
  int heaviest = first;
  for (int index = first + 1; index < last; ++index)
    if (boxes[index].weight > boxes[heaviest].weight) heaviest = index;
  return heaviest;
}

}  // namespace

bool paletteNeedsHistogram(int method) { return method != kGreyRampPalette; }

void chooseGifPalette(int method, ColourHistogram& histogram, GifPalette& palette) {
  if (method == kGreyRampPalette) {
    // The ramp fills the 8-bit entries directly; going on to convertPaletteTo8Bit would overwrite
    // them from the 6-bit ones.
    chooseGreyRampPalette(palette);
    return;
  }
  // Any other method number ends up with the popularity palette.
  if (method == kMedianCutPalette)
    chooseMedianCutPalette(histogram, palette);
  else
    choosePopularityPalette(histogram, palette);
  convertPaletteTo8Bit(palette);
  indexHistogram(histogram, palette);
}

void choosePopularityPalette(ColourHistogram& histogram, GifPalette& palette) {
  palette = GifPalette{};
  for (int corner = 0; corner < kCornerCount; ++corner) {
    const int* colour = kCorners[corner];
    countColour(histogram, colour[0], colour[1], colour[2], 0);
    setEntry6(palette, corner, colour[0], colour[1], colour[2]);
  }
  // Kept in descending order from entry 8 on, in step with the palette; the corner entries stay
  // out of the sorting.
  int counts[kPaletteSize] = {};
  constexpr int last = kPaletteSize - 1;
  for (int red = 0; red < kHistogramSide; ++red)
    for (int green = 0; green < kHistogramSide; ++green)
      for (HistogramNode* node = histogram.heads[red][green]; node; node = node->next) {
        // The last entry holds the smallest kept count. A colour that only equals it is passed
        // over, so the one visited first stays.
        if (node->value <= counts[last]) continue;
        // The newcomer replaces the last entry and then climbs: with 9, 5, 2 at the end, a count
        // of 7 gives 9, 7, 5.
        counts[last] = node->value;
        setEntry6(palette, last, red, green, node->blue);
        // Move up past every entry of a smaller count; equal counts keep their visit order.
        for (int index = last; index > kCornerCount && counts[index] > counts[index - 1]; --index) {
          std::swap(counts[index], counts[index - 1]);
          for (int channel = 0; channel < 3; ++channel)
            std::swap(palette.six[index][channel], palette.six[index - 1][channel]);
        }
      }
}

void recomputeColourBox(const ColourHistogram& histogram, ColourBox& box) {
  // The old bounds are needed for the scan while the box itself is being rebuilt.
  const ColourBox former = box;
  // Starting from reversed bounds lets the first colour set both. A box without colours keeps
  // minimum 63 and maximum 0.
  box.redMin = box.greenMin = box.blueMin = kLargest6;
  box.redMax = box.greenMax = box.blueMax = 0;
  box.redMean = box.greenMean = box.blueMean = 0;
  // Sums of a whole picture outgrow 32 bits, so they are kept in 64.
  long long redSum = 0, greenSum = 0, blueSum = 0, total = 0;
  // Keeps the scan inside the histogram whatever bounds the box came with.
  const int redLast = std::min(former.redMax, kLargest6);
  const int greenLast = std::min(former.greenMax, kLargest6);
  for (int red = std::max(former.redMin, 0); red <= redLast; ++red)
    for (int green = std::max(former.greenMin, 0); green <= greenLast; ++green)
      for (const HistogramNode* node = histogram.heads[red][green]; node; node = node->next) {
        const int blue = node->blue;
        // Colours with a count of zero do not widen the box; this is how the corners stay out of
        // the median cut.
        if (blue < former.blueMin || blue > former.blueMax || node->value == 0) continue;
        box.redMin = std::min(box.redMin, red);
        box.redMax = std::max(box.redMax, red);
        box.greenMin = std::min(box.greenMin, green);
        box.greenMax = std::max(box.greenMax, green);
        box.blueMin = std::min(box.blueMin, blue);
        box.blueMax = std::max(box.blueMax, blue);
        redSum += static_cast<long long>(red) * node->value;
        greenSum += static_cast<long long>(green) * node->value;
        blueSum += static_cast<long long>(blue) * node->value;
        total += node->value;
      }
  // An empty box keeps means of 0 and avoids a division by zero.
  if (total != 0) {
    box.redMean = static_cast<std::int32_t>(redSum / total);
    box.greenMean = static_cast<std::int32_t>(greenSum / total);
    box.blueMean = static_cast<std::int32_t>(blueSum / total);
  }
  box.weight = static_cast<std::int32_t>(std::min<long long>(total, kMaximumColourCount));
  // A box of one colour can't be divided usefully. Weight 1 puts it behind any box with two or
  // more colours, yet ahead of an empty one, which has 0.
  if (box.redMin == box.redMax && box.greenMin == box.greenMax && box.blueMin == box.blueMax)
    box.weight = 1;
}

void splitColourBox(const ColourHistogram& histogram, ColourBox& kept, ColourBox& taken) {
  // Both halves start with the full bounds; only the chosen axis is changed below.
  taken = kept;
  const int redExtent = kept.redMax - kept.redMin;
  const int greenExtent = kept.greenMax - kept.greenMin;
  const int blueExtent = kept.blueMax - kept.blueMin;
  std::int32_t ColourBox::*minimum = &ColourBox::blueMin;
  std::int32_t ColourBox::*maximum = &ColourBox::blueMax;
  std::int32_t ColourBox::*mean = &ColourBox::blueMean;
  // Cuts the longest axis; ties go to red first, then green.
  if (redExtent >= greenExtent && redExtent >= blueExtent) {
    minimum = &ColourBox::redMin, maximum = &ColourBox::redMax, mean = &ColourBox::redMean;
  } else if (greenExtent >= blueExtent) {
    minimum = &ColourBox::greenMin, maximum = &ColourBox::greenMax, mean = &ColourBox::greenMean;
  }
  std::int32_t split = kept.*mean;
  // The truncated mean reaches the maximum only if the box has no extent on this axis or is empty.
  // Without the step back, taken would start above its own maximum; with it, taken keeps the
  // colour and kept becomes empty.
  if (split == kept.*maximum) split = kept.*maximum - 1;
  // Red from 10 to 20 with mean 13 becomes 10 to 13 in kept and 14 to 20 in taken. Rescanning then
  // shrinks both to the colours they really hold.
  kept.*maximum = split;
  taken.*minimum = split + 1;
  recomputeColourBox(histogram, taken);
  recomputeColourBox(histogram, kept);
}

void chooseMedianCutPalette(ColourHistogram& histogram, GifPalette& palette) {
  palette = GifPalette{};
  ColourBox boxes[kPaletteSize];
  for (int corner = 0; corner < kCornerCount; ++corner) {
    const int* colour = kCorners[corner];
    // The corners are always in the palette, so their pixels weigh nothing in the cut.
    if (HistogramNode* node = findOrAddColour(histogram, colour[0], colour[1], colour[2], 0))
      node->value = 0;
    boxes[corner] = singlePointBox(colour);
  }
  // Begins with the whole cube as one box, and the rescan shrinks it to the colours present and
  // gives it its weight.
  boxes[kCornerCount] = ColourBox{0, kLargest6, 0, kLargest6, 0, kLargest6, 0, 0, 0, 0};
  recomputeColourBox(histogram, boxes[kCornerCount]);
  for (int index = kCornerCount + 1; index < kPaletteSize; ++index) {
    // The search starts behind the corners, so their boxes are not split.
    const int heaviest = heaviestBox(boxes, kCornerCount, index);
    splitColourBox(histogram, boxes[heaviest], boxes[index]);
  }
  for (int index = 0; index < kPaletteSize; ++index) {
    const ColourBox& box = boxes[index];
    // The entry is the middle of the bounds, not the weighted mean. A box left empty has bounds 63
    // and 0 and gives the grey 31, 31, 31.
    setEntry6(palette, index, (box.redMin + box.redMax) / 2, (box.greenMin + box.greenMax) / 2,
              (box.blueMin + box.blueMax) / 2);
  }
}

void chooseGreyRampPalette(GifPalette& palette) {
  palette = GifPalette{};
  // The flag makes paletteIndexOf compute the index, so the 6-bit entries are not consulted.
  palette.greyRamp = true;
  for (int index = 0; index < kPaletteSize; ++index)
    for (int channel = 0; channel < 3; ++channel)
      palette.eight[index][channel] = static_cast<std::uint8_t>(index);
}

int nearestPaletteIndex(const GifPalette& palette, int red6, int green6, int blue6) {
  int nearest = 0;
  // Far above the largest possible distance, 3 * 63 * 63 = 11907, so entry 0 is always accepted
  // first.
  int nearestDistance = 0x7fffffff;
  for (int index = 0; index < kPaletteSize; ++index) {
    const int red = red6 - palette.six[index][0];
    const int green = green6 - palette.six[index][1];
    const int blue = blue6 - palette.six[index][2];
    const int distance = red * red + green * green + blue * blue;
    // The strict comparison gives ties to the lowest index, and so to a corner before a chosen
    // colour.
    if (distance < nearestDistance) {
      nearest = index;
      nearestDistance = distance;
    }
  }
  return nearest;
}

int paletteIndexOf(const GifPalette& palette, ColourHistogram& histogram, int red6, int green6,
                   int blue6) {
  // The weights add up to 256, so white gives 63 * 256 / 64 = 252 and pure red 77 * 63 / 64 = 75.
  if (palette.greyRamp) return (77 * red6 + 150 * green6 + 29 * blue6) / 64;
  // The node's value is an index only after chooseGifPalette has run; before that it is a count.
  if (const HistogramNode* node = findColour(histogram, red6, green6, blue6)) return node->value;
  const int index = nearestPaletteIndex(palette, red6, green6, blue6);
  // Dithering produces colours the picture did not contain. Storing the result spares the search
  // the next time, and the index is returned whether or not it could be stored.
  findOrAddColour(histogram, red6, green6, blue6, static_cast<std::uint16_t>(index));
  return index;
}

}  // namespace renderer
