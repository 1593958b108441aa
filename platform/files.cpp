/*
 * File helpers over POSIX calls and the filesystem library, with drive, directory and program path
 * queries. Failures come back as null, false or an empty or fallback value. Streams are opened as
 * descriptors first, because the flags and checks needed are not available through fopen, and then
 * belong to the caller, who closes them.
 */
#include "platform/files.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace platform {

bool deleteFile(const char* name) {
  std::error_code error;
  // Without this check remove would also delete an empty directory.
  if (!std::filesystem::is_regular_file(name, error)) return false;
  return std::filesystem::remove(name, error);
}

std::string readFileStart(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text(limit, '\0');
  in.read(text.data(), static_cast<std::streamsize>(limit));
  // A file shorter than the limit ends the read early, so the text is cut to the bytes that
  // arrived.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

bool fileExists(const char* name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

std::FILE* createFileNoFollow(const char* name) {
  // O_NOFOLLOW makes the open fail when the name itself is a symbolic link, so a link's target is
  // never truncated. Links in the directories before it are still followed.
  const int descriptor = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return nullptr;
  std::FILE* stream = fdopen(descriptor, "wb");
  // Until fdopen succeeds the descriptor has no other owner and would leak.
  if (!stream) close(descriptor);
  return stream;
}

std::FILE* openRegularFile(const char* name) {
  // Without O_NONBLOCK, opening a named pipe would wait for a writer before its type could be
  // checked.
  const int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  // Checks the opened descriptor, not the name, so the file tested is the very file that will be
  // read.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  // The flag was needed only for opening; the stream reads in the ordinary blocking way.
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  std::FILE* stream = fdopen(descriptor, "rb");
  if (!stream) close(descriptor);
  return stream;
}

std::FILE* createFreshFile(const char* prefix, std::string& name) {
  std::string pattern = std::string(prefix) + "XXXXXX";
  // mkostemp writes the chosen name over the six X characters, so pattern holds the real file name
  // from here on.
  const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  // mkostemp creates the file for its owner alone; this lets others read it, regardless of the
  // umask.
  fchmod(descriptor, 0644);
  std::FILE* stream = fdopen(descriptor, "w+b");
  if (!stream) {
    close(descriptor);
    // The file already exists on disk by now and would be left behind.
    unlink(pattern.c_str());
    return nullptr;
  }
  name = pattern;
  return stream;
}

// rename swaps the target in one step, so readers see either the old file or the new one. It fails
// when the two names lie on different file systems.
bool replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

bool syncFile(std::FILE* stream) {
  // The stream's own buffer has to reach the kernel first, since fsync knows nothing of it.
  if (std::fflush(stream) != 0) return false;
  if (fsync(fileno(stream)) == 0) return true;
  // Devices and pipes have no cache of their own to push.
  return errno == EINVAL || errno == EROFS;
}

std::string currentDirectory() {
  std::error_code error;
  std::string directory = std::filesystem::current_path(error).string();
  if (error || directory.empty()) return std::string();
  if (directory.back() != '/') directory.push_back('/');
  return directory;
}

namespace {
char upperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string existingDrives() { return std::string(1, kHostDriveLetter); }

char lastDriveLetter() { return kHostDriveLetter; }

char currentDriveLetter() { return kHostDriveLetter; }

std::string driveCurrentDirectory(char letter) {
  if (upperCase(letter) != kHostDriveLetter) return "";
  const std::string directory = currentDirectory();
  return directory.empty() ? "/" : directory;
}

std::string driveRoot(char) { return "/"; }

std::string ownProgramPath(const char* firstArgument) {
  std::error_code error;
  // The link names the running program however it was started; the first argument serves only when
  // the link cannot be read.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self.string();
  const std::filesystem::path given = std::filesystem::absolute(firstArgument ? firstArgument : "", error);
  return error ? std::string(firstArgument ? firstArgument : "") : given.lexically_normal().string();
}

std::string programDirectoryOf(const std::string& programPath) {
  const std::size_t separator = programPath.rfind('/');
  // Keeps the slash, so a file name can be appended directly: "/opt/bin/app" gives "/opt/bin/",
  // and a bare "app" gives an empty string.
  return separator == std::string::npos ? std::string() : programPath.substr(0, separator + 1);
}

}  // namespace platform
