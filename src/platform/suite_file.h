#pragma once
// Opening a file the program writes in the suite folder (the error log, Tutorial.ini, the
// write-down trace). The folder may be shared by the staff's group, so a name there may have
// been replaced by a symbolic link or something other than a file: such a name is never
// opened. A file the program creates belongs to the folder's group and is readable by that
// group alone (0640), writable by it too (0660) when the folder is group-writable, so the
// next user of the group can go on writing it; others get nothing.
#include <cstdio>
#include <string>

enum class SuiteFileUse { Read, Rewrite, Append };

// The open file, or nullptr with errno set: ELOOP when the name is a symbolic link, EINVAL
// when it is not a regular file, ENOENT when it is missing and `use` is Read. Rewrite and
// Append create a missing file.
std::FILE* OpenSuiteFile(const std::string& realPath, SuiteFileUse use);

// The message that tells the user a file was not used because it is a symbolic link (CP1252).
std::string SuiteFileLinkMessage(const std::string& realPath);
