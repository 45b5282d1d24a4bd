#pragma once
// The suite folder. The code keeps the suite's Windows paths ("c:\kestroda\BaixandoPerda.txt");
// MapSuitePath turns them into real paths under the suite folder.
#include <string>
#include <string_view>

// $KESTRODA_HOME when set, else the folder of the running program; no trailing slash.
std::string SuiteFolder();
// Where KESTRODA.INI is read: $KESTRODA_HOME when set, else the program's own folder.
std::string ProgramFolder();
// A path starting with "c:\kestroda\" (any case) becomes SuiteFolder() + the rest, with
// backslashes turned into slashes; any other path only gets its backslashes turned.
std::string MapSuitePath(std::string_view path);
bool FileExists(const std::string& realPath);
// Deletes the file; false (and no error) when it was not there.
bool RemoveFile(const std::string& realPath);
