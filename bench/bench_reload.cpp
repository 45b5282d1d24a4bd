// Re-reading the loss list: the cached dataset against a plain driver fetch and against
// Qt's QIBASE driver, on the same rows in one run; find-nearest on the loaded list; the
// memory the cached rows take. Prints one "name: value (target ...)" line per figure.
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
#include <vector>

#include "data/data_module.h"
#include "platform/suite_paths.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

template <typename F>
double Median(int runs, F&& body) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    body();
    times.push_back(Seconds(start));
  }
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
  const int runs = 5;
  const std::string database = ":C:\\kestroda\\dados\\kestroda.bd";

  DataModule dm;
  dm.SQLConnection1.setParam("DataBase", database);
  dm.SQLConnection1.open();
  Connection& connection = dm.SQLConnection1.connection();

  // The memory the cached rows take: the first open of the process, so no memory that an
  // earlier fetch freed is reused.
  const long before = ResidentKb();
  dm.Perdas.open();
  const long after = ResidentKb();
  dm.Perdas.close();

  // The same SELECT, fetched by the driver into a vector of rows.
  std::size_t driverRows = 0;
  const double driver = Median(runs, [&] {
    std::vector<std::vector<Value>> rows;
    Transaction t(connection);
    Statement s(connection, t, StandardLossListSelect());
    s.open();
    std::vector<Value> row;
    while (s.fetch(row)) rows.push_back(std::move(row));
    driverRows = rows.size();
  });

  const double cached = Median(runs, [&] {
    dm.Perdas.close();
    dm.Perdas.open();
  });

  // Qt's QIBASE driver on the same file, rows into QVariants.
  double qibase = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "bench");
    db.setDatabaseName(QString::fromStdString(MapSuitePath("c:\\kestroda\\dados\\kestroda.bd")));
    db.setUserName("SYSDBA");
    db.setPassword("tamberlot");
    if (db.open()) {
      qibase = Median(runs, [&] {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QString::fromStdString(StandardLossListSelect()));
        std::vector<std::vector<QVariant>> rows;
        while (q.next()) {
          std::vector<QVariant> row(14);
          for (int i = 0; i < 14; ++i) row[i] = q.value(i);
          rows.push_back(std::move(row));
        }
      });
    } else {
      std::fprintf(stderr, "QIBASE: %s\n", db.lastError().text().toUtf8().constData());
    }
  }
  QSqlDatabase::removeDatabase("bench");

  // Nearest-key searches on the loaded list (key DATA, COMPONENTE).
  dm.Perdas.open();
  std::mt19937 random(7);
  const int rowsLoaded = dm.Perdas.recordCount();
  std::vector<std::vector<Value>> keys;
  for (int i = 0; i < 1000; ++i) {
    const int row = int(random() % std::max(1, rowsLoaded));
    keys.push_back({dm.Perdas.valueAt(row, 3), dm.Perdas.valueAt(row, 6)});
  }
  const auto start = Clock::now();
  for (const auto& key : keys) dm.Perdas.findNearest(key);
  const double nearestMs = Seconds(start) * 1000.0 / keys.size();

  std::printf("rows: %zu (driver) %d (cached)\n", driverRows, rowsLoaded);
  std::printf("reload_vs_driver: %.2fx (target <= 1.3x)\n", cached / driver);
  if (qibase > 0) std::printf("reload_vs_qibase: %.2fx faster (target >= 3x)\n", qibase / cached);
  std::printf("find_nearest_ms: %.4f (target < 1 ms)\n", nearestMs);
  std::printf("reload_rss_mb: %.1f (report)\n", (after - before) / 1024.0);
  std::printf("reload_ms: %.1f driver_ms: %.1f qibase_ms: %.1f\n", cached * 1000, driver * 1000, qibase * 1000);
  return 0;
}
