/*
 * Builds the CSV text in memory from the shared headers and cells, then writes it in one go.
 */
#include "data/loss_report_csv.h"

#include <fstream>

#include "platform/text.h"

namespace {

void AppendField(std::string& line, const std::string& field) {
  // Only a field with a separator, quote or line break is quoted: a"b;c becomes "a""b;c".
  if (field.find_first_of(";\"\r\n") == std::string::npos) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

void AppendLine(std::string& csv, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) csv += ';';
    AppendField(csv, fields[i]);
  }
  csv += "\r\n";
}

}  // namespace

std::string LossReportCsv(const std::vector<LossReportRow>& rows, CsvEncoding encoding) {
  std::string csv;
  csv.reserve(rows.size() * 160);
  AppendLine(csv, LossReportHeaders());
  for (const LossReportRow& row : rows) AppendLine(csv, LossReportCells(row));
  // The whole CP1252 text is converted once, and the byte-order mark is put in front.
  if (encoding == CsvEncoding::Utf8) return "\xEF\xBB\xBF" + Cp1252ToUtf8(csv);
  return csv;
}

bool WriteLossReportCsv(const std::string& path, const std::vector<LossReportRow>& rows, CsvEncoding encoding) {
  const std::string csv = LossReportCsv(rows, encoding);
  // Binary keeps the CR LF endings as built; trunc replaces an existing file.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(csv.data(), std::streamsize(csv.size()));
  file.close();
  return bool(file);
}
