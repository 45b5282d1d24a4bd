/*
 * One pass over the rows fills the motive sums (nine listed slots, with typed motives appended as
 * met), each group's monthly counts and the component sums. The groups with losses are then
 * ordered and turned into the totals and the chart.
 */
#include "data/loss_report_totals.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "data/loss_motives.h"

namespace {

// The losses of one group and their quantities per unit (few units: a short list).
struct Sum {
  int losses = 0;
  std::vector<UnitQuantity> byUnit;
  // A unit not yet met gets its own entry; e.g. 1 g, 2 ml and 0,5 g give g 150000000 and ml
  // 200000000 at scale -8.
  void add(const LossReportRow& row) {
    ++losses;
    for (UnitQuantity& q : byUnit)
      if (q.unit == row.unit) {
        q.quantity += row.quantity;
        return;
      }
    byUnit.push_back({row.unit, row.quantity});
  }
  LossTotal total(std::string name, int motiveNumber) const {
    LossTotal t{std::move(name), motiveNumber, losses, byUnit};
    std::sort(t.quantities.begin(), t.quantities.end(),
              [](const UnitQuantity& a, const UnitQuantity& b) { return a.unit < b.unit; });
    return t;
  }
};

int MonthIndex(int32_t day, const CivilDate& first) {
  const CivilDate date = CivilFromDays(day);
  // Months are counted from the period's first: with first 05/2026, a day in 02/2027 gives 12 + (2
  // - 5) = 9; earlier days are negative.
  return (date.year - first.year) * 12 + (date.month - first.month);
}

std::string MonthCaption(int year, int month) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%04d", month, year);
  return text;
}

}  // namespace

LossReportTotals TotalLosses(const std::vector<LossReportRow>& rows, const LossReportFilter& filter) {
  const CivilDate first = CivilFromDays(filter.from);
  // From 15/05 to 03/07 gives index 2, so three months; a period ending before it starts gets
  // none.
  const int monthCount = filter.to >= filter.from ? MonthIndex(filter.to, first) + 1 : 0;

  // Groups: the nine motives of the list by number, typed ones by their text (numbered on
  // from 10 in the order met, put in name order below); components by name.
  std::vector<Sum> motives(kMotiveCount);
  std::vector<std::vector<int>> monthly(kMotiveCount, std::vector<int>(monthCount, 0));
  std::unordered_map<std::string, std::size_t> typedMotive;
  std::vector<std::string> typedNames;
  std::unordered_map<std::string, Sum> components;
  for (const LossReportRow& row : rows) {
    std::size_t group = std::size_t(row.motiveNumber - 1);
    if (!row.motiveNumber) {
      // A typed text met first takes the next slot (9, 10, ...) and a month row; the same text met
      // again reuses it.
      const auto [at, added] = typedMotive.try_emplace(row.motive, motives.size());
      if (added) {
        motives.emplace_back();
        monthly.emplace_back(monthCount, 0);
        typedNames.push_back(row.motive);
      }
      group = at->second;
    }
    motives[group].add(row);
    const int month = MonthIndex(row.date.days, first);
    // Rows outside the period's months still count in the sums, but not in the chart.
    if (month >= 0 && month < monthCount) ++monthly[group][month];
    components[row.component].add(row);
  }

  std::vector<std::size_t> order;
  for (std::size_t g = 0; g < motives.size(); ++g)
    if (motives[g].losses) order.push_back(g);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const bool typedA = a >= std::size_t(kMotiveCount), typedB = b >= std::size_t(kMotiveCount);
    // Listed motives come first, by number, then typed ones by name compared byte by byte.
    if (typedA != typedB) return typedB;
    return typedA ? typedNames[a - kMotiveCount] < typedNames[b - kMotiveCount] : a < b;
  });

  LossReportTotals totals;
  totals.losses = int(rows.size());
  MonthlyMotiveCounts& chart = totals.monthly;
  for (int i = 0; i < monthCount; ++i) {
    // Months are counted from January of the first year: with first 11/2026, i = 3 gives 13, so
    // 02/2027.
    const int month0 = first.month - 1 + i;
    chart.months.push_back(MonthCaption(first.year + month0 / 12, month0 % 12 + 1));
  }
  for (std::size_t g : order) {
    const bool listed = g < std::size_t(kMotiveCount);
    const std::string name = listed ? MotiveCaption(int(g) + 1, kLossMotives[g]) : typedNames[g - kMotiveCount];
    totals.byMotive.push_back(motives[g].total(name, listed ? int(g) + 1 : 0));
    chart.motives.push_back(name);
    chart.counts.push_back(std::move(monthly[g]));
  }
  // The map has no order, so pointers to its entries are sorted by name and the sums are not
  // copied.
  std::vector<const std::pair<const std::string, Sum>*> byName;
  byName.reserve(components.size());
  for (const auto& entry : components) byName.push_back(&entry);
  std::sort(byName.begin(), byName.end(), [](auto* a, auto* b) { return a->first < b->first; });
  for (const auto* entry : byName) totals.byComponent.push_back(entry->second.total(entry->first, 0));
  return totals;
}

std::string FormatQuantities(const std::vector<UnitQuantity>& quantities) {
  std::string text;
  for (const UnitQuantity& q : quantities) {
    if (!text.empty()) text += "; ";
    text += FormatReportQuantity(q.quantity);
    // A quantity with an empty unit is written bare.
    if (!q.unit.empty()) text += " " + q.unit;
  }
  return text;
}
