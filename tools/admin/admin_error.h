#pragma once
// A failure the admin tool reports to its user: a Portuguese text (UTF-8, for the
// terminal) and the exit code of the run.
#include <stdexcept>
#include <string>

class AdminError : public std::runtime_error {
 public:
  explicit AdminError(const std::string& message, int exitCode = 1)
      : std::runtime_error(message), exitCode_(exitCode) {}
  int exitCode() const { return exitCode_; }

 private:
  int exitCode_;
};
