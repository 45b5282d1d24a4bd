/*
 * Creates or checks a folder private to the running user, and names the database engine's lock
 * folder under the runtime folder or /tmp.
 */
#include "platform/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

std::string MakePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
    return std::string("n\343o foi poss\355vel cri\341-la (") + std::strerror(errno) + ")";
  struct stat info {};
  // Uses lstat, not stat, so a link named like the folder is reported instead of followed; a path
  // that already existed (EEXIST) is checked just like a new one.
  if (lstat(path.c_str(), &info) != 0) return std::string("n\343o foi poss\355vel l\352-la (") + std::strerror(errno) + ")";
  if (S_ISLNK(info.st_mode)) return "\351 um link simb\363lico";
  if (!S_ISDIR(info.st_mode)) return "n\343o \351 uma pasta";
  if (info.st_uid != geteuid()) return "pertence a outro usu\341rio";
  // Masking with 07777 keeps the setuid, setgid and sticky bits as well, so the mode must be
  // exactly 0700.
  if ((info.st_mode & 07777) != 0700) return "outros usu\341rios t\352m acesso a ela (deve ter as permiss\365es 700)";
  return {};
}

std::string PrivateLockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string base = runtime && *runtime ? runtime : "/tmp";
  return base + "/kestroda-firebird-" + std::to_string(geteuid());
}
