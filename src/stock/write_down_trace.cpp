/*
 * Writes the trace lines to the suite file, each ended by CR LF, and throws when opening, writing
 * or closing fails.
 */
#include "stock/write_down_trace.h"

#include <cstdio>
#include <stdexcept>

#include "platform/suite_file.h"

void WriteDownTrace::Start(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const std::string& path = path_;
  std::FILE* file = OpenSuiteFile(path, SuiteFileUse::Rewrite);
  bool written = file != nullptr;
  if (file) {
    written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Close is checked too, since buffered data may fail only then.
    written = std::fclose(file) == 0 && written;
  }
  if (!written) throw std::runtime_error("N\343o foi poss\355vel gravar o arquivo " + path);
}
