// Re-reading the loss list: the cached dataset against the engine's own sorted fetch, a
// plain driver fetch and Qt's QIBASE driver, on the same rows in one run; find-nearest on
// the loaded list; the memory the cached rows take beside the bytes of their values.
// Prints each figure as bench/figure.h does.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "store/data_module.h"
#include "platform/suite_paths.h"
#include "support/headless_workstation.h"
#include "figure.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * 4;  // pages of 4 KiB
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = 15;  // rounds: single times vary by 20-40% on a shared machine
  const std::string database = ":C:\\kestroda\\dados\\kestroda.bd";

  const std::string kPerdasSelect = StandardLossListSelect();
  HeadlessWorkstation station(SuiteFolder::FromEnvironment());
  DataModule& dm = station.workstation.data;
  dm.stockDb.setParam("DataBase", database);
  dm.stockDb.open();
  Connection& connection = dm.stockDb.connection();

  // The memory the cached rows take: the first open of the process, so no memory that an
  // earlier fetch freed is reused. The engine reads the table once before, so its page
  // cache (memory of this process with the embedded engine) is full already and does not
  // count as the rows'.
  {
    Transaction t(connection);
    Statement s(connection, t, kPerdasSelect);
    s.open();
    while (s.skip()) {
    }
  }
  const long before = ResidentKb();
  dm.losses.list().open();
  const long after = ResidentKb();
  // The bytes of the values themselves: a text its length, a number or a timestamp 8, a
  // date 4, a null nothing.
  double valueBytes = 0;
  for (int row = 0; row < dm.losses.list().recordCount(); ++row)
    for (int field = 0; field < dm.losses.list().fieldCount(); ++field) {
      const Value& v = dm.losses.list().valueAt(row, field);
      valueBytes += v.kind == Value::Text || v.kind == Value::Blob ? double(v.bytes.size())
                    : v.kind == Value::Date                       ? 4.0
                    : v.isNull()                                  ? 0.0
                                                                  : 8.0;
    }
  dm.losses.list().close();

  // The engine's own work on the same SELECT: the rows fetched, not a value read.
  auto engineFetch = [&](const std::string& text) {
    Transaction t(connection);
    Statement s(connection, t, text);
    s.open();
    while (s.skip()) {
    }
  };
  const std::string unsortedText = kPerdasSelect.substr(0, kPerdasSelect.find(" ORDER BY"));

  // The same SELECT, fetched by the driver into a vector of rows.
  std::size_t driverRows = 0;
  auto driverFetch = [&] {
    std::vector<std::vector<Value>> rows;
    Transaction t(connection);
    Statement s(connection, t, kPerdasSelect);
    s.open();
    std::vector<Value> row;
    while (s.fetch(row)) rows.push_back(std::move(row));
    driverRows = rows.size();
  };

  // Qt's QIBASE driver on the same file, rows into QVariants.
  QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "bench");
  db.setDatabaseName(QString::fromStdString(dm.suite().map("c:\\kestroda\\dados\\kestroda.bd")));
  db.setUserName("SYSDBA");
  db.setPassword("tamberlot");
  const bool qibaseOpen = db.open();
  if (!qibaseOpen) std::fprintf(stderr, "QIBASE: %s\n", db.lastError().text().toUtf8().constData());
  auto qibaseFetch = [&] {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QString::fromStdString(kPerdasSelect));
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
      std::vector<QVariant> row(14);
      for (int i = 0; i < 14; ++i) row[i] = q.value(i);
      rows.push_back(std::move(row));
    }
  };

  // Each round runs every contender once, so a machine busy with other work slows them
  // alike; the median of the rounds is the figure.
  std::vector<double> engineSortedTimes, engineUnsortedTimes, driverTimes, cachedTimes, qibaseTimes;
  auto timed = [](std::vector<double>& times, auto&& body) {
    const auto start = Clock::now();
    body();
    times.push_back(Seconds(start));
  };
  for (int round = 0; round < runs; ++round) {
    timed(engineSortedTimes, [&] { engineFetch(kPerdasSelect); });
    timed(cachedTimes, [&] {
      dm.losses.list().close();
      dm.losses.list().open();
    });
    timed(engineUnsortedTimes, [&] { engineFetch(unsortedText); });
    timed(driverTimes, driverFetch);
    if (qibaseOpen) timed(qibaseTimes, qibaseFetch);
  }
  const double engineSorted = Median(engineSortedTimes), engineUnsorted = Median(engineUnsortedTimes);
  const double driver = Median(driverTimes), cached = Median(cachedTimes);
  const double qibase = qibaseOpen ? Median(qibaseTimes) : 0;
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase("bench");

  // Nearest-key searches on the loaded list (key DATA, COMPONENTE).
  dm.losses.list().open();
  std::mt19937 random(7);
  const int rowsLoaded = dm.losses.list().recordCount();
  std::vector<std::vector<Value>> keys;
  for (int i = 0; i < 1000; ++i) {
    const int row = int(random() % std::max(1, rowsLoaded));
    keys.push_back({dm.losses.list().valueAt(row, 3), dm.losses.list().valueAt(row, 6)});
  }
  const auto start = Clock::now();
  for (const auto& key : keys) dm.losses.list().findNearest(key);
  const double nearestMs = Seconds(start) * 1000.0 / keys.size();

  std::printf("rows: %zu (driver) %d (cached)\n", driverRows, rowsLoaded);
  const double rssMb = (after - before) / 1024.0, valuesMb = valueBytes / (1024.0 * 1024.0);
  const auto ms = [](const char* what, double seconds) { return what + bench::Format(seconds * 1000, 0, "ms"); };
  bench::Figure("reload_ms", cached * 1000, "ms", 0)
      .anchor(ms("engine sorted fetch ", engineSorted) + ", unsorted " + bench::Format(engineUnsorted * 1000, 0, "ms"))
      .print();
  bench::Figure("reload_vs_engine_sorted", cached / engineSorted, "x", 2)
      .atMost(0.7)
      .anchor(ms("engine sorted fetch ", engineSorted))
      .print();
  if (qibase > 0)
    bench::Figure("reload_vs_qibase", qibase / cached, "x", 2)
        .atLeast(4.5)
        .targetNote("faster")
        .anchor(ms("QIBASE ", qibase))
        .print();
  bench::Figure("reload_vs_driver", cached / driver, "x", 2)
      .atMost(1.3)
      .anchor(ms("plain driver fetch ", driver))
      .print();
  bench::Figure("find_nearest_ms", nearestMs, "ms", 3).below(1).print();
  bench::Figure("reload_rss_mb", rssMb, "MB")
      .atMost(1.5 * valuesMb)
      .targetNote("(1.5x values)")
      .anchor("values themselves " + bench::Format(valuesMb, 1, "MB") + " (" + bench::Format(rssMb / valuesMb, 2, "x") +
              ")")
      .print();
  return 0;
}
