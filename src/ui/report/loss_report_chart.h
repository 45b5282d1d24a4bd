#pragma once
// The report's bar chart: the number of losses per motive in each month of the period, one
// bar set per motive that has losses.
#include <QChart>

#include "data/loss_report_totals.h"

// A new chart (the caller owns it) with one QBarSet per motive of `counts`, labelled with
// the motive, over a category axis of the months.
QChart* MakeLossChart(const MonthlyMotiveCounts& counts);
