#include "data/loss_report_totals.h"

#include <cstdio>
#include <map>

#include "data/loss_motives.h"

namespace {

// Motives sort as the list does; typed ones after the nine, by their text.
struct MotiveKey {
  int order;  // 1 to 9, or kMotiveCount + 1 for a typed motive
  std::string text;
  friend bool operator<(const MotiveKey& a, const MotiveKey& b) {
    return a.order != b.order ? a.order < b.order : a.text < b.text;
  }
};

MotiveKey KeyOf(const LossReportRow& row) {
  return {row.motiveNumber ? row.motiveNumber : kMotiveCount + 1, row.motiveNumber ? std::string() : row.motive};
}

struct Sum {
  int losses = 0;
  std::map<std::string, int64_t> byUnit;
  void add(const LossReportRow& row) {
    ++losses;
    byUnit[row.unit] += row.quantity;
  }
  LossTotal total(std::string name, int motiveNumber) const {
    LossTotal t{std::move(name), motiveNumber, losses, {}};
    for (const auto& [unit, quantity] : byUnit) t.quantities.push_back({unit, quantity});
    return t;
  }
};

int MonthIndex(int32_t day, const CivilDate& first) {
  const CivilDate date = CivilFromDays(day);
  return (date.year - first.year) * 12 + (date.month - first.month);
}

std::string MonthCaption(int year, int month) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%04d", month, year);
  return text;
}

}  // namespace

LossReportTotals TotalLosses(const std::vector<LossReportRow>& rows, const LossReportFilter& filter) {
  std::map<MotiveKey, Sum> motives;
  std::map<std::string, Sum> components;
  for (const LossReportRow& row : rows) {
    motives[KeyOf(row)].add(row);
    components[row.component].add(row);
  }

  LossReportTotals totals;
  totals.losses = int(rows.size());
  for (const auto& [key, sum] : motives) {
    const std::string name = key.order <= kMotiveCount ? MotiveCaption(key.order, kLossMotives[key.order - 1]) : key.text;
    totals.byMotive.push_back(sum.total(name, key.order <= kMotiveCount ? key.order : 0));
  }
  for (const auto& [component, sum] : components) totals.byComponent.push_back(sum.total(component, 0));

  MonthlyMotiveCounts& monthly = totals.monthly;
  const CivilDate first = CivilFromDays(filter.from);
  const int monthCount = filter.to >= filter.from ? MonthIndex(filter.to, first) + 1 : 0;
  for (int i = 0; i < monthCount; ++i) {
    const int month0 = first.month - 1 + i;
    monthly.months.push_back(MonthCaption(first.year + month0 / 12, month0 % 12 + 1));
  }
  std::map<MotiveKey, int> seriesOf;
  for (const auto& [key, sum] : motives) {
    seriesOf[key] = int(monthly.motives.size());
    monthly.motives.push_back(key.order <= kMotiveCount ? MotiveCaption(key.order, kLossMotives[key.order - 1])
                                                        : key.text);
    monthly.counts.emplace_back(monthCount, 0);
  }
  for (const LossReportRow& row : rows) {
    const int month = MonthIndex(row.date.days, first);
    if (month >= 0 && month < monthCount) ++monthly.counts[seriesOf[KeyOf(row)]][month];
  }
  return totals;
}

std::string FormatQuantities(const std::vector<UnitQuantity>& quantities) {
  std::string text;
  for (const UnitQuantity& q : quantities) {
    if (!text.empty()) text += "; ";
    text += FormatReportQuantity(q.quantity);
    if (!q.unit.empty()) text += " " + q.unit;
  }
  return text;
}
