#pragma once
// The report's table as a CSV file for a spreadsheet: one header line, then one line per
// loss, fields separated by ';', Brazilian decimals, lines ending in CR LF. A field with a
// ';', a quote or a line break is quoted, its quotes doubled. In CP1252 as the suite keeps
// its texts, or in UTF-8 (with the byte-order mark a spreadsheet recognises it by).
#include <string>
#include <vector>

#include "data/loss_report.h"

enum class CsvEncoding { Cp1252, Utf8 };

std::string LossReportCsv(const std::vector<LossReportRow>& rows, CsvEncoding encoding);
// Writes the file whole; false when it cannot be written.
bool WriteLossReportCsv(const std::string& path, const std::vector<LossReportRow>& rows, CsvEncoding encoding);
