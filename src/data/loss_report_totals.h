#pragma once
// What the report adds up: per motive and per component, the number of losses and the
// quantities summed per unit (grams are never added to millilitres: each unit has its own
// sum), and per month and motive the number of losses, for the bar chart.
#include <cstdint>
#include <string>
#include <vector>

#include "data/loss_report.h"

struct UnitQuantity {
  std::string unit;      // as stored (CP1252)
  int64_t quantity = 0;  // at kReportQuantityScale
};

struct LossTotal {
  std::string name;  // the motive (MotiveCaption) or the component
  int motiveNumber = 0;  // motive totals only: 1 to 9, 0 for a typed motive
  int losses = 0;
  std::vector<UnitQuantity> quantities;  // in unit order
};

// The number of losses of each motive in each month of the period.
struct MonthlyMotiveCounts {
  std::vector<std::string> months;      // "05/2026", every month of the period in order
  std::vector<std::string> motives;     // the motives that have losses (MotiveCaption), list order, typed ones last
  std::vector<std::vector<int>> counts; // counts[motive][month]
};

struct LossReportTotals {
  int losses = 0;
  std::vector<LossTotal> byMotive;     // the nine in list order, then typed motives by name
  std::vector<LossTotal> byComponent;  // by name
  MonthlyMotiveCounts monthly;
};

LossReportTotals TotalLosses(const std::vector<LossReportRow>& rows, const LossReportFilter& filter);

// "1,5 g; 20 ml".
std::string FormatQuantities(const std::vector<UnitQuantity>& quantities);
