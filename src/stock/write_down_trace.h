#pragma once
// The trace of the last stock write-down, c:\kestroda\BaixandoPerda.txt in the suite
// folder: CP1252 lines ended by CR LF. Start empties the file and writes the first group of
// lines; each Append opens it again, adds its group and closes it, so what was written
// stays in the file whatever happens later in the run. A file that cannot be written
// raises std::runtime_error.
#include <string>
#include <vector>

class WriteDownTrace {
 public:
  // The real path of the file, in the suite folder of the moment.
  static std::string Path();

  void Start(const std::vector<std::string>& lines);
  void Append(const std::vector<std::string>& lines);

 private:
  void Write(const std::vector<std::string>& lines, bool anew);
};
