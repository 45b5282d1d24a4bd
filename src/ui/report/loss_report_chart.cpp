/*
 * Builds the report's bar chart from MonthlyMotiveCounts. counts.counts[m] holds the values for
 * counts.motives[m], one per month in counts.months order. The largest value sets the range of the
 * vertical axis.
 */
#include "ui/report/loss_report_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QValueAxis>

#include <algorithm>

#include "ui/widgets/qt_text.h"

QChart* MakeLossChart(const MonthlyMotiveCounts& counts) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Perdas por motivo e m\u00EAs"));
  chart->setAnimationOptions(QChart::NoAnimation);
  auto* series = new QBarSeries;
  int highest = 0;
  for (std::size_t m = 0; m < counts.motives.size(); ++m) {
    auto* set = new QBarSet(ToQString(counts.motives[m]));
    for (int n : counts.counts[m]) {
      *set << n;
      highest = std::max(highest, n);
    }
    series->append(set);
  }
  chart->addSeries(series);
  auto* months = new QBarCategoryAxis;
  for (const std::string& month : counts.months) months->append(ToQString(month));
  chart->addAxis(months, Qt::AlignBottom);
  series->attachAxis(months);
  auto* number = new QValueAxis;
  number->setLabelFormat(QStringLiteral("%d"));
  // Whole numbers on the axis: one tick per loss while they are few.
  number->setRange(0, std::max(highest, 1));
  // Up to 10, one tick per whole number: a highest value of 4 gives the range 0–4 and 5 ticks, and
  // no losses give 0–1 and 2 ticks. Above 10, Qt picks the ticks.
  if (highest <= 10)
    number->setTickCount(std::max(highest, 1) + 1);
  else
    number->applyNiceNumbers();
  chart->addAxis(number, Qt::AlignLeft);
  series->attachAxis(number);
  chart->legend()->setAlignment(Qt::AlignRight);
  return chart;
}
