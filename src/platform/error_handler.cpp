#include "platform/error_handler.h"

#include <cstdio>
#include <stdexcept>

#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/suite_file.h"
#include "platform/suite_paths.h"

namespace {

// The log file's real path; empty: none.
std::string& LogPath() {
  static std::string path;
  return path;
}

// One line per error; the log is kept for support, so a failure to write it (a link in its
// place among them) is ignored: the user still sees the message.
void AppendToLog(const std::string& className, const std::string& text) {
  try {
    std::string flat = text;
    for (char& c : flat)
      if (c == '\r' || c == '\n') c = ' ';
    const DateTime now = Now();
    const std::string line = FormatDateBr(now.days) + " " + FormatTimeBr(now.ticks) + "\t" +
                             className + "\t" + flat + "\r\n";
    if (LogPath().empty()) return;
    std::FILE* f = OpenSuiteFile(LogPath(), SuiteFileUse::Append);
    if (!f) return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  } catch (...) {
  }
}

}  // namespace

void SetErrorLogFolder(const SuiteFolder* suite) {
  LogPath() = suite ? suite->map("c:\\kestroda\\kestroda-erros.log") : std::string();
}

std::string ErrorClassName(const std::exception& error) {
  if (const auto* named = dynamic_cast<const NamedError*>(&error)) return named->className();
  return "Exception";
}

void HandleError(const std::exception& error) {
  if (dynamic_cast<const OperationStopped*>(&error)) return;  // already told
  const std::string text = error.what();
  // Written before the box is shown, so the line is there even if the program is killed
  // while the box is open.
  AppendToLog(ErrorClassName(error), text);
  ShowMessage(text);
}

void HandleCurrentException() {
  std::exception_ptr current = std::current_exception();
  try {
    if (current) std::rethrow_exception(current);
    throw std::runtime_error("Erro inesperado.");
  } catch (const std::exception& error) {
    HandleError(error);
  } catch (...) {
    HandleError(std::runtime_error("Erro inesperado."));
  }
}
