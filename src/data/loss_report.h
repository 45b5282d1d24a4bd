#pragma once
// The losses report: the losses of a period, filtered by motive, component, controlled
// substances and station, read through bound parameters, and shown as cells that the
// screen's table, the CSV file and the PDF share. The report only reads.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "platform/dates.h"

struct LossReportFilter {
  int32_t from = 0;          // first day (day number), included
  int32_t to = 0;            // last day, included
  int motive = 0;            // 1 to 9 (the motive list); 0: every motive, typed ones too
  std::string component;     // beginning of the component's name (CP1252); empty: every one
  bool controlledOnly = false;
  std::string station;       // PERDAS.ESTACAO; empty: every station
};

// The current month of `today`: its first to its last day.
LossReportFilter CurrentMonthFilter(int32_t today);

struct LossReportRow {
  DateTime date;
  std::string component, dcb, lot, supplier, location, unit, motive, station, responsible;
  int64_t quantity = 0;  // exact, in units of 10^-8 (PERDAS.QUANTIDADE keeps 8 decimals)
  int motiveNumber = 0;  // 1 to 9, 0 for a motive typed that is not in the list
};

// Scale of LossReportRow::quantity and of the totals.
constexpr int kReportQuantityScale = -8;

struct SqlWithParams {
  std::string sql;
  std::vector<Value> params;
};
// The SELECT of the filter, its values bound (in no order: ReadLossReport orders the rows).
SqlWithParams LossReportSelect(const LossReportFilter& filter);

// Reads the losses of the filter on `connection` (which must be up) in a transaction of its
// own, in date and component order (names compared byte by byte). `eachRow` runs after each row is kept; it may stop the read by throwing.
std::vector<LossReportRow> ReadLossReport(Connection& connection, const LossReportFilter& filter,
                                          const std::function<void(std::size_t rowsSoFar)>& eachRow = {});

// The stations of the workstations register, as a loss keeps them (two characters), in
// order, for the station filter.
std::vector<std::string> LossStations(Connection& connection);

// The columns of the report's table (CP1252), and one row's cells in the same order.
const std::vector<std::string>& LossReportHeaders();
std::vector<std::string> LossReportCells(const LossReportRow& row);
// Column numbers of the cells that hold numbers (aligned right on the screen and on paper).
bool IsNumberColumn(int column);

// A quantity of the report as text: Brazilian decimals, no more decimals than it has.
std::string FormatReportQuantity(int64_t quantity);
// "4 - Apreensão / Recolhim. ANVISA" for a motive of the list; a typed one as it stands.
std::string MotiveCaption(int number, const std::string& motive);
// The filter in words, for the PDF's header ("Motivo: todos; Componente: Ác...").
std::string DescribeFilter(const LossReportFilter& filter);
// "01/05/26 a 31/05/26".
std::string DescribePeriod(const LossReportFilter& filter);
