#pragma once
// The losses report on paper: on every page a header (title, the store's CNPJ, the period
// and the filter) and the page number ("Página 2 de 7"); the table of the losses, the
// totals by motive and by component, then the bar chart on a page of its own. The same
// painting goes to a PDF file (QPdfWriter) and to a printer (QPrinter).
#include <QString>

#include <string>
#include <vector>

#include "data/loss_report.h"
#include "data/loss_report_totals.h"

class QPagedPaintDevice;

struct LossReportDocument {
  std::string storeCnpj;  // CP1252
  LossReportFilter filter;
  const std::vector<LossReportRow>& rows;
  const LossReportTotals& totals;
};

// Paints the whole report on `device` page after page; false when it cannot be painted on
// (a file that cannot be written).
bool PaintLossReport(QPagedPaintDevice& device, const LossReportDocument& document);
// Writes the report as a PDF file; false when the file cannot be written.
bool WriteLossReportPdf(const QString& path, const LossReportDocument& document);
