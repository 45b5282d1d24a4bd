// The losses report on the screen (offscreen) over the benchmark suite: from "Gerar" until
// the table, the totals and the chart are shown, for a period of about 8,000 losses (a busy
// pharmacy's month; the suite spreads its losses over three years, about 2,800 a month),
// for the last 365 days, and for every loss of the suite (100,000: a year of that busy
// pharmacy); and the PDF of the 8,000 losses and of the last 30 days. The anchor is the
// engine's own time for the same SELECT through the plain driver. Prints each figure as
// bench/figure.h does.
#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "store/data_module.h"
#include "data/loss_report.h"
#include "platform/dates.h"
#include "ui/report/loss_report_pdf.h"
#include "ui/report/loss_report_window.h"
#include "ui/widgets/qt_text.h"
#include "support/headless_workstation.h"
#include "figure.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void WaitForReport(LossReportWindow& window) {
  while (window.reading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The report of [from, to] shown, as "Gerar" does it: milliseconds, median of `runs`.
double ShowReport(LossReportWindow& window, int32_t from, int32_t to, int runs, std::size_t& rows) {
  window.fromEdit->setText(ToQString(FormatDateBr(from)));
  window.toEdit->setText(ToQString(FormatDateBr(to)));
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    window.generate();
    WaitForReport(window);
    QApplication::processEvents();  // the table and the chart painted
    times.push_back(Ms(start, Clock::now()));
  }
  rows = window.report()->rows.size();
  return Median(times);
}

// The engine alone: the same SELECT opened and walked through the plain driver.
double EngineAlone(Connection& connection, const LossReportFilter& filter, int runs) {
  std::vector<double> times;
  const SqlWithParams select = LossReportSelect(filter);
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    Transaction transaction(connection);
    Statement statement(connection, transaction, select.sql);
    statement.open(select.params);
    while (statement.skip()) {
    }
    statement.close();
    transaction.commit();
    times.push_back(Ms(start, Clock::now()));
  }
  return Median(times);
}

std::string Rows(std::size_t n) { return std::to_string(n) + " losses"; }

// The PDF of the report shown, written `runs` times: milliseconds, median.
double WritePdf(const LossReportWindow& window, int runs) {
  const LossReportReader::Result& report = *window.report();
  const QString pdf = QStringLiteral("/tmp/kestroda-bench-report-%1.pdf").arg(QCoreApplication::applicationPid());
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    WriteLossReportPdf(pdf, {"11222333000181", report.filter, report.rows, report.totals});
    times.push_back(Ms(start, Clock::now()));
  }
  QFile::remove(pdf);
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  HeadlessWorkstation station(SuiteFolder::FromEnvironment());
  DataModule& dm = station.workstation.data;
  dm.stockDb.setParam("DataBase", ":C:\\kestroda\\dados\\kestroda.bd");
  dm.stockDb.open();
  Connection& connection = dm.stockDb.connection();

  // The period ending today that holds the newest 8,000 losses, and the whole suite.
  const int32_t today = Today();
  const Value eighth = dm.stockDb.connection().queryScalar("select first 1 skip 7999 DATA from PERDAS order by DATA desc");
  const int32_t busyFrom = eighth.isNull() ? today - 30 : eighth.when.days;
  const Value oldest = dm.stockDb.connection().queryScalar("select min(DATA) from PERDAS");
  const int32_t allFrom = oldest.isNull() ? today - 365 : oldest.when.days;

  const auto opened = Clock::now();
  LossReportWindow window(dm, "11222333000181");
  window.resize(1000, 660);
  window.show();
  WaitForReport(window);
  QApplication::processEvents();
  const double openMs = Ms(opened, Clock::now());
  const std::size_t monthRows = window.report()->rows.size();

  std::size_t busyRows = 0, yearRows = 0, allRows = 0;
  const double busyMs = ShowReport(window, busyFrom, today, 5, busyRows);
  LossReportFilter busy;
  busy.from = busyFrom;
  busy.to = today;
  const double busyEngine = EngineAlone(connection, busy, 5);
  const std::string anchor = "engine alone " + bench::Format(busyEngine, 0, "ms");

  const double pdfMs = WritePdf(window, 3);
  std::size_t daysRows = 0;
  ShowReport(window, today - 29, today, 1, daysRows);
  const double pdf30Ms = WritePdf(window, 3);

  const double yearMs = ShowReport(window, today - 364, today, 3, yearRows);
  const double allMs = ShowReport(window, allFrom, today, 3, allRows);
  LossReportFilter all;
  all.from = allFrom;
  all.to = today;
  const double allEngine = EngineAlone(connection, all, 3);

  bench::Figure("open_to_month_shown_ms", openMs, "ms").anchor(Rows(monthRows) + ", the connection made").print();
  bench::Figure("report_8000_shown_ms", busyMs, "ms").below(300).anchor(anchor + ", " + Rows(busyRows)).print();
  bench::Figure("report_365_days_shown_ms", yearMs, "ms").below(1000).anchor(Rows(yearRows)).print();
  bench::Figure("report_all_shown_ms", allMs, "ms")
      .below(1000)
      .anchor("engine alone " + bench::Format(allEngine, 0, "ms") + ", " + Rows(allRows))
      .print();
  bench::Figure("pdf_8000_ms", pdfMs, "ms").below(1000).anchor(Rows(busyRows)).print();
  bench::Figure("pdf_30_days_ms", pdf30Ms, "ms").anchor(Rows(daysRows)).print();
  return 0;
}
