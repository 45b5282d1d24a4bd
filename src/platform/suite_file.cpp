/*
 * Opens a suite file by descriptor with O_NOFOLLOW, then checks on the descriptor itself that it
 * is a regular file before wrapping it in a std::FILE. For writing it first tries an exclusive
 * create, and only a file created by that call gets the folder's group and its final mode.
 */
#include "platform/suite_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

int Flags(SuiteFileUse use) {
  switch (use) {
    case SuiteFileUse::Read: return O_RDONLY;
    case SuiteFileUse::Rewrite: return O_WRONLY | O_TRUNC;
    case SuiteFileUse::Append: return O_WRONLY | O_APPEND;
  }
  return O_RDONLY;
}

const char* Mode(SuiteFileUse use) {
  switch (use) {
    case SuiteFileUse::Read: return "rb";
    case SuiteFileUse::Rewrite: return "wb";
    case SuiteFileUse::Append: return "ab";
  }
  return "rb";
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A file just created: the folder's group, and the permissions the header describes, set
// whatever the user's umask.
void GiveFolderAccess(int fd, const std::string& path) {
  struct stat folder {};
  if (stat(FolderOf(path).c_str(), &folder) != 0) {
    fchmod(fd, 0640);
    return;
  }
  // Keeps the owner (-1) and sets the folder's group. If the group cannot be given, the file stays
  // 0640 even in a group-writable folder.
  const bool grouped = fchown(fd, static_cast<uid_t>(-1), folder.st_gid) == 0;
  fchmod(fd, grouped && (folder.st_mode & S_IWGRP) ? 0660 : 0640);
}

int Fail(int fd, int error) {
  if (fd >= 0) close(fd);
  errno = error;
  return -1;
}

// O_NONBLOCK: a FIFO put in the file's place must not hold the program up at the open.
int OpenDescriptor(const std::string& path, SuiteFileUse use) {
  const int flags = Flags(use) | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  bool created = false;
  int fd = -1;
  if (use != SuiteFileUse::Read) {
    // O_EXCL separates a file made now from one already there. A new file starts at 0600 until
    // GiveFolderAccess widens it; on EEXIST the plain open below takes the existing file.
    fd = open(path.c_str(), flags | O_CREAT | O_EXCL, 0600);
    created = fd >= 0;
    if (fd < 0 && errno != EEXIST) return -1;
  }
  if (fd < 0) fd = open(path.c_str(), flags);
  if (fd < 0) return -1;  // ELOOP for a link
  struct stat info {};
  if (fstat(fd, &info) != 0) return Fail(fd, errno);
  // Checked through the open descriptor, so the object tested is the one that will be written,
  // whatever the name points to afterwards.
  if (!S_ISREG(info.st_mode)) return Fail(fd, EINVAL);
  if (created) GiveFolderAccess(fd, path);
  // Blocking again once the file is known to be regular, so reads and writes wait as usual.
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) return Fail(fd, errno);
  return fd;
}

}  // namespace

std::FILE* OpenSuiteFile(const std::string& realPath, SuiteFileUse use) {
  const int fd = OpenDescriptor(realPath, use);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, Mode(use));
  // Fail closes the descriptor and then restores fdopen's errno.
  if (!file) Fail(fd, errno);
  return file;
}

std::string SuiteFileLinkMessage(const std::string& realPath) {
  return "O arquivo " + realPath + " \351 um link simb\363lico e, por seguran\347a, n\343o foi usado.";
}
