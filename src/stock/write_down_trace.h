#pragma once
// The trace of the last stock write-down, c:\kestroda\BaixandoPerda.txt in the suite
// folder: CP1252 lines ended by CR LF. Each write-down writes the file anew, whole, once its
// unit of work has committed, so the file holds the trace of the last write-down only. A
// file that cannot be written raises std::runtime_error.
#include <string>
#include <vector>

class WriteDownTrace {
 public:
  // The real path of the file, in the suite folder of the moment.
  static std::string Path();

  void Start(const std::vector<std::string>& lines);
};
