#pragma once
// The trace of the last stock write-down, c:\kestroda\BaixandoPerda.txt in the suite
// folder: CP1252 lines ended by CR LF. Each write-down writes the file anew, whole, once its
// unit of work has committed, so the file holds the trace of the last write-down only. A
// file that cannot be written raises std::runtime_error.
#include <string>
#include <vector>

#include "platform/suite_paths.h"

class WriteDownTrace {
 public:
  explicit WriteDownTrace(const SuiteFolder& suite) : path_(suite.map("c:\\kestroda\\BaixandoPerda.txt")) {}
  // The real path of the file in its suite folder.
  const std::string& path() const { return path_; }

  void Start(const std::vector<std::string>& lines);

 private:
  std::string path_;
};
