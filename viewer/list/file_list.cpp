/*
 * Keeps a list of drives, directories and files in a vector whose size is the capacity and whose
 * first used entries are the filled ones. What an entry is follows from its name and size alone.
 * makeFileList has to come first, since a list without entries refuses additions; then
 * addFileEntry puts each entry at its sorted place within its group, or appendFileEntry puts it at
 * the end.
 */
#include "viewer/list/file_list.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace viewer {

// A drive is a zero size and one character in square brackets, such as [c]; any other named entry
// of size zero counts as a directory.
bool isDrive(const FileEntry& entry) {
  return entry.size == 0 && entry.name.size() == 3 && entry.name[0] == '[' && entry.name[2] == ']';
}

bool isDirectory(const FileEntry& entry) {
  return !entry.name.empty() && entry.size == 0 && !isDrive(entry);
}

bool isFile(const FileEntry& entry) { return !entry.name.empty() && entry.size > 0; }

// When memory is short the capacity is halved until the allocation succeeds, so the list may hold
// fewer entries than asked for; false comes only after a single entry failed. A list already made
// keeps its size and is just emptied.
bool makeFileList(FileList& list, int capacity) {
  if (!list.made) {
    capacity = std::max(capacity, 1);
    for (;;) {
      try {
        list.entries.assign(static_cast<std::size_t>(capacity), FileEntry{});
        list.made = true;
        break;
      } catch (const std::bad_alloc&) {
        if (capacity == 1) return false;
        capacity = std::max(capacity / 2, 1);
      }
    }
  }
  emptyFileList(list);
  return true;
}

void emptyFileList(FileList& list) {
  // Entries are reset in place, not erased, because the vector's size is the capacity.
  for (FileEntry& entry : list.entries) entry = FileEntry{};
  list.used = 0;
}

namespace {

int signOf(long long value) { return (value > 0) - (value < 0); }

// The date is packed with the day in bits 0 to 4, the month in bits 5 to 8 and the year above:
// 0x5A21 is year 45, month 1, day 1. Only the sign of the result matters.
int compareDates(std::uint16_t a, std::uint16_t b) {
  if (int year = (a >> 9) - (b >> 9)) return year;
  if (int month = ((a >> 5) & 15) - ((b >> 5) & 15)) return month;
  return (a & 31) - (b & 31);
}

// 0 drives, 1 directories, 2 files: the order of the groups in the list.
int groupOf(const FileEntry& entry) { return isDrive(entry) ? 0 : isFile(entry) ? 2 : 1; }

// The places of the entry's group: behind every entry of an earlier group, in front of every
// entry of a later one.
void groupRange(const FileList& list, const FileEntry& entry, int& first, int& end) {
  const int group = groupOf(entry);
  first = 0;
  while (first < list.used && groupOf(list.entries[first]) < group) ++first;
  end = first;
  while (end < list.used && groupOf(list.entries[end]) == group) ++end;
}

}  // namespace

// A positive result puts the added entry in front of the listed one. Ascending by name, "a"
// against "b" gives -1, turned into 1, so "a" goes in front. Without a criterion, ascending adds
// at the group's end and descending at its start.
int compareNewEntry(const FileEntry& added, const FileEntry& listed, SortCriterion criterion,
                    bool ascending) {
  int result = 1;
  switch (criterion) {
    case SortCriterion::Name:
      result = signOf(std::strcmp(added.name.c_str(), listed.name.c_str()));
      break;
    case SortCriterion::Size:
      result = signOf(static_cast<long long>(added.size) - listed.size);
      break;
    case SortCriterion::Date:
      result = compareDates(added.date, listed.date);
      break;
    case SortCriterion::None:
      break;
  }
  return ascending ? -result : result;
}

bool addFileEntry(FileList& list, const FileEntry& entry, SortCriterion criterion,
                  bool ascending) {
  const int capacity = static_cast<int>(list.entries.size());
  if (entry.name.empty() || list.used >= capacity) return false;
  // The first place of the group that the new entry goes in front of, else the group's end.
  int low = 0, high = 0;
  groupRange(list, entry, low, high);
  // This binary search needs the group to be sorted already by the same criterion and direction.
  // An equal entry compares as 0 and moves low past it, so equals keep the order in which they
  // were added.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (compareNewEntry(entry, list.entries[middle], criterion, ascending) > 0)
      high = middle;
    else
      low = middle + 1;
  }
  // Shifting runs from the back so that no entry is overwritten before it has moved; the capacity
  // check above guarantees the free place at used.
  for (int i = list.used; i > low; --i) list.entries[i] = std::move(list.entries[i - 1]);
  list.entries[low] = entry;
  ++list.used;
  return true;
}

// Nothing is sorted here, so a caller who later uses addFileEntry must append in group and sort
// order, which its search relies on.
bool appendFileEntry(FileList& list, const FileEntry& entry) {
  if (entry.name.empty() || list.used >= static_cast<int>(list.entries.size())) return false;
  list.entries[list.used++] = entry;
  return true;
}

}  // namespace viewer
