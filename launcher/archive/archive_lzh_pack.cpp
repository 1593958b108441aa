// LZH packing: greedy matches over the 8 KB dictionary, gathered in blocks, each block coded
// with Huffman codes of at most 16 bits built from its own counts.
#include <algorithm>
#include <array>
#include <queue>

#include "launcher/archive/archive_lzh.h"
#include "launcher/archive/archive_writer.h"

namespace launcher {

namespace {

// Must stay a power of two: the hash is masked with kHashSize - 1.
constexpr int kHashSize = 1 << 14;
// Bounds the candidates tried per position, so repetitive data stays fast at the price of
// sometimes missing a longer match further back.
constexpr int kChainDepth = 128;
constexpr std::size_t kBlockCodes = 32768;  // below the 16-bit count of a block

struct Code {
  int symbol;    // 0..255 a byte, else a match length + 253
  int distance;  // a match's p: it starts p + 1 bytes back
};

// Between calls, bits holds fewer than 8 pending bits, and bitCount says how many.
struct BitWriter {
  std::vector<unsigned char> bytes;
  std::uint32_t bits = 0;
  int bitCount = 0;
};

// Writes the low count bits of value, highest first, and ignores those above them. A count of 0
// writes nothing.
void putBits(BitWriter& writer, unsigned value, int count) {
  for (int bit = count - 1; bit >= 0; --bit) {
    writer.bits = writer.bits << 1 | ((value >> bit) & 1);
    if (++writer.bitCount == 8) {
      writer.bytes.push_back(static_cast<unsigned char>(writer.bits));
      writer.bits = 0;
      writer.bitCount = 0;
    }
  }
}

void flushBits(BitWriter& writer) {
  if (writer.bitCount > 0) putBits(writer, 0, 8 - writer.bitCount);
}

// The class is the distance's bit length: 0 gives 0, 1 gives 1, 5 gives 3, and the largest
// distance, 8191, gives 13.
int positionClass(int distance) {
  int bitLength = 0;
  while ((distance >> bitLength) != 0) ++bitLength;
  return bitLength;
}

// Code lengths of at most 16 bits for the counts; all 0 for fewer than two used symbols.
std::vector<int> huffmanLengths(std::vector<long> counts) {
  const int symbolCount = static_cast<int>(counts.size());
  std::vector<int> lengths(symbolCount, 0);
  if (std::count_if(counts.begin(), counts.end(), [](long count) { return count > 0; }) < 2)
    return lengths;
  // Each round builds a complete Huffman tree; if a code comes out longer than 16 bits, the counts
  // are flattened and the tree is built again.
  for (;;) {
    // Nodes 0..n-1 are symbols; parents follow.
    std::vector<int> parent(2 * symbolCount, -1);
    using Node = std::pair<long, int>;
    // Smallest count first. Equal counts are ordered by node number, so the same input always
    // gives the same tree.
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> queue;
    for (int symbol = 0; symbol < symbolCount; ++symbol)
      if (counts[symbol] > 0) queue.push({counts[symbol], symbol});
    int next = symbolCount;
    while (queue.size() > 1) {
      const Node a = queue.top();
      queue.pop();
      const Node b = queue.top();
      queue.pop();
      parent[a.second] = parent[b.second] = next;
      queue.push({a.first + b.first, next++});
    }
    int longest = 0;
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
      if (counts[symbol] == 0) continue;
      int depth = 0;
      // The root keeps parent -1, so the steps up to it are the symbol's code length.
      for (int node = symbol; parent[node] >= 0; node = parent[node]) ++depth;
      lengths[symbol] = depth;
      longest = std::max(longest, depth);
    }
    if (longest <= kLzhMaxCodeLength) return lengths;
    // Halving evens out the counts, and rounding up keeps a used symbol at 1 or more, so none
    // loses its code. The rounds end: once all counts are 1 the tree is balanced, at most 9 deep
    // for 510 symbols.
    for (long& count : counts)
      if (count > 0) count = (count + 1) / 2;
  }
}

// Canonical codes: shorter first, symbols in order within a length, as the unpacker builds them.
std::vector<unsigned> canonicalCodes(const std::vector<int>& lengths) {
  int perLength[kLzhMaxCodeLength + 1] = {};
  for (int length : lengths) ++perLength[length];
  perLength[0] = 0;
  // One element beyond the longest length, because the loop below also writes next[17].
  unsigned next[kLzhMaxCodeLength + 2] = {};
  // The first code of a length follows the last one of the length before, with a zero bit
  // appended. Lengths 1, 2, 2 give next[2] = (0 + 1) << 1 = 2, hence the codes 0, 10 and 11.
  for (int length = 1; length <= kLzhMaxCodeLength; ++length)
    next[length + 1] = (next[length] + perLength[length]) << 1;
  std::vector<unsigned> codes(lengths.size(), 0);
  for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
    if (lengths[symbol] > 0) codes[symbol] = next[lengths[symbol]]++;
  return codes;
}

// A table of the block: code lengths (all 0 when single), codes, and the single symbol.
struct BlockCode {
  std::vector<int> lengths;
  std::vector<unsigned> codes;
  bool single = true;
  int singleSymbol = 0;
};

BlockCode makeCode(const std::vector<long>& counts) {
  BlockCode code;
  code.lengths = huffmanLengths(counts);
  code.codes = canonicalCodes(code.lengths);
  // True for one used symbol and also for none; in the latter case singleSymbol stays 0.
  code.single = std::all_of(code.lengths.begin(), code.lengths.end(), [](int length) { return length == 0; });
  for (std::size_t symbol = 0; symbol < counts.size(); ++symbol)
    if (counts[symbol] > 0) code.singleSymbol = static_cast<int>(symbol);
  return code;
}

// A single symbol costs no bits here, since the block's table already names it.
void putSymbol(BitWriter& writer, const BlockCode& code, int symbol) {
  if (!code.single) putBits(writer, code.codes[symbol], code.lengths[symbol]);
}

int lastUsed(const std::vector<int>& lengths) {
  int count = static_cast<int>(lengths.size());
  while (count > 0 && lengths[count - 1] == 0) --count;
  return count;
}

void putShortLengths(BitWriter& writer, const BlockCode& code, int countBits, int specialIndex) {
  // A count of 0 marks the single-symbol form, and the symbol follows in a field of the same
  // width.
  if (code.single) {
    putBits(writer, 0, countBits);
    putBits(writer, static_cast<unsigned>(code.singleSymbol), countBits);
    return;
  }
  const int count = lastUsed(code.lengths);
  putBits(writer, static_cast<unsigned>(count), countBits);
  int index = 0;
  while (index < count) {
    const int length = code.lengths[index++];
    if (length < 7) {
      putBits(writer, static_cast<unsigned>(length), 3);
    } else {
      // Lengths from 7 up are 111, then a 1 for each step above 7, then a 0: length 9 becomes 111
      // 11 0.
      putBits(writer, 7, 3);
      for (int extra = 7; extra < length; ++extra) putBits(writer, 1, 1);
      putBits(writer, 0, 1);
    }
    // The 2-bit field is written even when no zero follows, but not when count ends before
    // specialIndex. The position table passes -1, which index never equals.
    if (index == specialIndex) {
      int zeros = 0;
      while (zeros < 3 && index < count && code.lengths[index] == 0) ++zeros, ++index;
      putBits(writer, static_cast<unsigned>(zeros), 2);
    }
  }
}

// The literal code's lengths as pre-code symbols: 0 one zero, 1 (+4 bits) 3..18 zeros,
// 2 (+9 bits) 20..531 zeros, length + 2 otherwise.
struct PreSymbol {
  int symbol;
  unsigned extra;
  int extraBits;
};

std::vector<PreSymbol> literalLengthSymbols(const std::vector<int>& lengths) {
  std::vector<PreSymbol> symbols;
  const int count = lastUsed(lengths);
  for (int index = 0; index < count;) {
    if (lengths[index] != 0) {
      // The longest length, 16, becomes 18, the last of the 19 pre-code symbols.
      symbols.push_back({lengths[index++] + 2, 0, 0});
      continue;
    }
    int run = 0;
    while (index < count && lengths[index] == 0) ++run, ++index;
    if (run <= 2) {
      for (int zero = 0; zero < run; ++zero) symbols.push_back({0, 0, 0});
    } else if (run <= 18) {
      symbols.push_back({1, static_cast<unsigned>(run - 3), 4});
    } else if (run == 19) {
      // 19 fits neither run form: one stops at 18 and the other starts at 20. It is split into a
      // lone zero and a run of 18, whose extra bits are 18 - 3 = 15.
      symbols.push_back({0, 0, 0});
      symbols.push_back({1, 15, 4});
    } else {
      // A run of 25 is stored as symbol 2 with the extra value 5.
      symbols.push_back({2, static_cast<unsigned>(run - 20), 9});
    }
  }
  return symbols;
}

// The tables depend on each other: the literal code's lengths must be known before the pre-code's
// symbols can be counted. The stream then holds the code count, pre-code, literal lengths,
// position lengths and the codes themselves. The block must not be empty, as a count of 0 is what
// packLzh writes after the last one.
void putBlock(BitWriter& writer, const std::vector<Code>& codes) {
  std::vector<long> literalCounts(kLzhLiteralCodes, 0), positionCounts(kLzhPositionCodes, 0);
  for (const Code& code : codes) {
    ++literalCounts[code.symbol];
    // Only matches count here, so a block of plain bytes gets the single-symbol position table
    // with symbol 0.
    if (code.symbol >= 256) ++positionCounts[positionClass(code.distance)];
  }
  const BlockCode literal = makeCode(literalCounts);
  const BlockCode position = makeCode(positionCounts);
  std::vector<PreSymbol> preSymbols;
  // With a single literal symbol no pre-symbols exist, and the pre-code is written in its single
  // form too.
  if (!literal.single) preSymbols = literalLengthSymbols(literal.lengths);
  std::vector<long> preCounts(kLzhPreCodes, 0);
  for (const PreSymbol& pre : preSymbols) ++preCounts[pre.symbol];
  const BlockCode preCode = makeCode(preCounts);

  putBits(writer, static_cast<unsigned>(codes.size()), 16);
  putShortLengths(writer, preCode, kLzhPreCountBits, kLzhPreSpecialIndex);
  if (literal.single) {
    putBits(writer, 0, kLzhLiteralCountBits);
    putBits(writer, static_cast<unsigned>(literal.singleSymbol), kLzhLiteralCountBits);
  } else {
    putBits(writer, static_cast<unsigned>(lastUsed(literal.lengths)), kLzhLiteralCountBits);
    for (const PreSymbol& pre : preSymbols) {
      putSymbol(writer, preCode, pre.symbol);
      putBits(writer, pre.extra, pre.extraBits);
    }
  }
  putShortLengths(writer, position, kLzhPositionCountBits, -1);
  for (const Code& code : codes) {
    putSymbol(writer, literal, code.symbol);
    if (code.symbol < 256) continue;
    const int positionBits = positionClass(code.distance);
    putSymbol(writer, position, positionBits);
    // The class already implies the leading 1 bit, so only the bits below it follow. Distance 5
    // (101) is class 3 and then 01; classes 0 and 1 need nothing more.
    if (positionBits > 1) putBits(writer, static_cast<unsigned>(code.distance), positionBits - 1);
  }
}

// Greedy longest matches, found through chains of earlier positions with the same three bytes.
std::vector<Code> findCodes(const std::vector<unsigned char>& contents) {
  std::vector<Code> codes;
  const int size = static_cast<int>(contents.size());
  // head holds the newest position for each hash and previous the next older one; -1 ends a chain.
  std::vector<int> head(kHashSize, -1), previous(size > 0 ? size : 1, -1);
  const auto hashAt = [&](int position) {
    return ((contents[position] << 9) ^ (contents[position + 1] << 4) ^ contents[position + 2]) &
           (kHashSize - 1);
  };
  const auto insert = [&](int position) {
    // The last two positions have no three bytes to hash and are left out, which keeps hashAt
    // within the contents.
    if (position + kLzhMinMatch > size) return;
    const int hash = hashAt(position);
    previous[position] = head[hash];
    head[hash] = position;
  };
  for (int position = 0; position < size;) {
    int bestLength = 0, bestFrom = 0;
    if (position + kLzhMinMatch <= size) {
      const int limit = std::min(kLzhMaxMatch, size - position);
      int candidate = head[hashAt(position)];
      for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
        // Chains run from newest to oldest, so once one candidate is too far back, the rest are
        // too.
        if (position - candidate > kLzhDictionarySize) break;
        // Different bytes can share a hash, so the comparison starts from the first byte. It may
        // run past position itself: in a row of equal bytes, a candidate one byte back still
        // matches up to the limit.
        int length = 0;
        while (length < limit && contents[candidate + length] == contents[position + length]) ++length;
        // Strictly longer, so among equal lengths the nearest candidate wins, with the smaller
        // distance.
        if (length > bestLength) {
          bestLength = length;
          bestFrom = candidate;
          if (length == limit) break;
        }
        candidate = previous[candidate];
      }
    }
    if (bestLength >= kLzhMinMatch) {
      codes.push_back({bestLength + kLzhLengthOffset, position - bestFrom - 1});
      // Positions inside the match are entered as well, so that later matches can start there.
      for (int step = 0; step < bestLength; ++step) insert(position + step);
      position += bestLength;
    } else {
      codes.push_back({contents[position], 0});
      insert(position);
      ++position;
    }
  }
  return codes;
}

}  // namespace

std::vector<unsigned char> packLzh(const std::vector<unsigned char>& contents) {
  const std::vector<Code> codes = findCodes(contents);
  BitWriter writer;
  // Empty contents give no block at all, and the output is just the two zero bytes of the closing
  // count.
  for (std::size_t start = 0; start < codes.size(); start += kBlockCodes) {
    const std::size_t end = std::min(codes.size(), start + kBlockCodes);
    putBlock(writer, std::vector<Code>(codes.begin() + static_cast<long>(start),
                                       codes.begin() + static_cast<long>(end)));
  }
  putBits(writer, 0, 16);
  // Without this the last bits, short of a full byte, would never reach the output.
  flushBits(writer);
  return writer.bytes;
}

}  // namespace launcher
