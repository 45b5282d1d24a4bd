#pragma once
// The suite folder. The code keeps the suite's Windows paths ("c:\kestroda\BaixandoPerda.txt");
// a SuiteFolder turns them into real paths under its folder. The folder is found once, at
// start-up, and handed to whatever reads or writes a suite file, so two workstations in
// one process keep two folders.
#include <string>
#include <string_view>

class SuiteFolder {
 public:
  // The folder as given, without trailing slashes.
  explicit SuiteFolder(std::string path);
  // $KESTRODA_HOME when set, else the folder of the running program (where KESTRODA.INI is
  // read from too).
  static SuiteFolder FromEnvironment();

  const std::string& path() const { return path_; }
  // A path starting with "c:\kestroda\" (any case) becomes the folder + the rest, with
  // backslashes turned into slashes; any other path only gets its backslashes turned.
  std::string map(std::string_view path) const;

 private:
  std::string path_;
};

bool FileExists(const std::string& realPath);
// Deletes the file; false (and no error) when it was not there.
bool RemoveFile(const std::string& realPath);
