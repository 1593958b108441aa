#pragma once
// The file list: a fixed array of entries, the used ones first, kept sorted by insertion.
// Drives ("[C]") come first, then directories, then files.
#include <cstdint>
#include <string>
#include <vector>

namespace viewer {

struct FileEntry {
  std::string name;              // empty = a free place
  std::int8_t slideNumber = 0;   // 0 = not chosen, else its place in the slide show
  std::uint16_t date = 0;        // DOS date word; 0 for drives and directories
  std::int32_t size = 0;         // bytes; 0 marks a drive or a directory, an empty file is 1
};

enum class SortCriterion { None = 0, Name = 1, Date = 2, Size = 3 };

struct FileList {
  std::vector<FileEntry> entries;  // capacity places
  int used = 0;
  bool made = false;
};

bool isDrive(const FileEntry& entry);      // "[X]"
bool isDirectory(const FileEntry& entry);  // size 0 and not a drive (".." included)
bool isFile(const FileEntry& entry);       // size above 0

// Makes the array when it does not exist yet: the capacity is halved (not below 1) until the
// places can be had. False when not even one can. Every place is emptied either way.
bool makeFileList(FileList& list, int capacity);
void emptyFileList(FileList& list);

// How the new entry stands against one in the list: above 0 puts it in front of that one.
int compareNewEntry(const FileEntry& added, const FileEntry& listed, SortCriterion criterion,
                    bool ascending);

// Sorted insertion into the entry's own group; false (the entry dropped) when the last place
// of the array is used.
bool addFileEntry(FileList& list, const FileEntry& entry, SortCriterion criterion,
                  bool ascending);
// Appends at the end of the used places, without sorting.
bool appendFileEntry(FileList& list, const FileEntry& entry);

}  // namespace viewer
