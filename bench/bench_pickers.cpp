// Leaving the lot edit until the lot list is shown, and leaving the supplier edit until
// the register list is shown, on the real loss panel (offscreen), beside the engine's own
// time for the same SELECT fetched by the driver. Tops the suite up to 50,000 lots (500 of
// them of one component) and 5,000 suppliers first. Prints each figure as bench/figure.h does.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/connect_data_module.h"
#include "app/suite_settings.h"
#include "store/data_module.h"
#include "data/lot_selection.h"
#include "store/schema.h"
#include "data/supplier_selection.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/login_panel.h"
#include "ui/losses/main_window.h"
#include "ui/program.h"
#include "ui/widgets/db_edit.h"
#include "figure.h"

namespace {

using Clock = std::chrono::steady_clock;

// The one component that gets 500 lots: TopUp checks for this name so its lots are inserted only
// once, and main puts it on the loss row so the lot list is of these rows.
constexpr char kComponent[] = "Componente de bancada 500 lotes";

// Runs `setup` untimed before each timed `body`, with no warm-up round; `runs` must be at least 1,
// and with 15 runs the figure is the sorted time at index 7, the 8th fastest.
template <typename Setup, typename F>
double MedianMs(int runs, Setup&& setup, F&& body) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    setup();
    const auto start = Clock::now();
    body();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// `table` is pasted into the SQL as it stands, so a where clause may follow the name, as TopUp's
// first count does.
int64_t Count(Connection& connection, const std::string& table) {
  return connection.queryScalar("select count(*) from " + table).number;
}

// Rows added on the server in one statement each.
void TopUp(Connection& connection) {
  // The 500 lots are named BL0 to BL499, with 37 supplier names cycling by `mod(:i, 37)`.
  if (Count(connection, "ESTLOTE where DESCRICAO = '" + std::string(kComponent) + "'") == 0)
    connection.executeDirect(
        "execute block as declare i integer = 0; begin while (i < 500) do begin "
        "insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, VALIDADE) values ('" +
        std::string(kComponent) +
        "', 'BL' || :i, 'Fornecedor ' || mod(:i, 37), 'LAB CENTRAL', dateadd(:i day to date '2026-01-01')); "
        "i = i + 1; end end");
  // Counted after the 500 above, so the total is raised to 50,000: with 30,000 rows already there,
  // 20,000 are added, spread over 3,000 descriptions. A table already at or over the mark gets
  // nothing, and no row is ever removed.
  const int64_t lots = Count(connection, "ESTLOTE");
  if (lots < 50000)
    connection.executeDirect("execute block as declare i integer = 0; begin while (i < " +
                             std::to_string(50000 - lots) +
                             ") do begin insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, LABORATORIO) values "
                             "('Bancada ' || mod(:i, 3000), 'BX' || :i, 'Fornecedor ' || mod(:i, 37), "
                             "'Almoxarifado'); i = i + 1; end end");
  const int64_t suppliers = Count(connection, "FORNECED");
  // The same for suppliers up to 5,000; codes are `:i + 1000` padded to four characters, so the
  // first added is '1000'.
  if (suppliers < 5000)
    connection.executeDirect("execute block as declare i integer = 0; begin while (i < " +
                             std::to_string(5000 - suppliers) +
                             ") do begin insert into FORNECED (CODIGO, NOME, NOMEFANTASIA) values "
                             "(lpad(:i + 1000, 4, '0'), 'Fornecedor de bancada ' || :i, 'Bancada ' || :i); "
                             "i = i + 1; end end");
}

// The SELECT fetched by the driver into a vector of rows.
double DriverMs(Connection& connection, const std::string& sql, const std::vector<Value>& params, int runs,
                std::size_t* rows) {
  // Each run opens its own transaction and statement and keeps every row in memory; `*rows` ends
  // with the count of the last run.
  return MedianMs(runs, [] {}, [&] {
    std::vector<std::vector<Value>> all;
    Transaction t(connection);
    Statement s(connection, t, sql);
    s.open(params);
    std::vector<Value> row;
    while (s.fetch(row)) all.push_back(std::move(row));
    *rows = all.size();
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Set before the QApplication is made, so the offscreen platform is the one it loads.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = 15;
  const SuiteFolder suite = SuiteFolder::FromEnvironment();
  std::optional<SuiteSettings> settings = LoadSuiteSettings(suite);
  if (!settings) return 1;
  Program program(suite, std::move(*settings));
  DataModule& dm = program.dataModule();
  if (!ConnectDataModule(dm, program.settings())) return 1;
  Connection& connection = dm.stockDb.connection();
  // Topped up before any screen opens, so the lists read the added rows.
  TopUp(connection);

  MainWindow& window = program.window();
  window.show();
  while (!window.loginPanel->isVisible()) app.processEvents();
  window.EnterLossPanel();
  app.processEvents();
  LossEntryPanel& panel = *window.lossPanel;
  // The loss row is put in edit with the benchmark component, so leaving the lot edit lists that
  // component's lots.
  dm.losses.list().edit();
  dm.losses.list().fieldByName("COMPONENTE").setText(kComponent);
  app.processEvents();

  LotSelection& lots = program.workstation().lotSelection;
  // Untimed: any open list given up, the lot edit emptied and entered; timed: leaving it and the
  // events that show the list.
  const double lotMs = MedianMs(
      runs,
      [&] {
        if (lots.listing()) lots.GiveUpLots();
        panel.lotEdit->setText(QString());
        lots.LotEntered();
      },
      [&] {
        lots.LotLeft();
        app.processEvents();
      });
  // Read after the last run, for the note beside the figure.
  const int lotRows = dm.lots.list().recordCount();
  lots.GiveUpLots();
  std::size_t lotDriverRows = 0;
  // The anchor: the same lot SELECT for the component, bound as a parameter.
  const double lotDriver = DriverMs(connection, "Select " + LotColumnList() + " from ESTLOTE where DESCRICAO = ?",
                                    {Value::MakeText(kComponent)}, runs, &lotDriverRows);

  SupplierSelection& suppliers = program.workstation().supplierSelection;
  // Untimed: the field first holds "Antigo" while the edit is entered, then both edit and field
  // hold a name no supplier starts with; timed: leaving the edit and the events that show the
  // register list.
  const double supplierMs = MedianMs(
      runs,
      [&] {
        if (suppliers.listing()) suppliers.GiveUpSuppliers();
        dm.losses.list().edit();
        dm.losses.list().fieldByName("FORNECEDOR").setText("Antigo");
        suppliers.SupplierEntered();
        panel.supplierEdit->setText(QStringLiteral("Nenhum fornecedor assim"));
        dm.losses.list().edit();
        dm.losses.list().fieldByName("FORNECEDOR").setText("Nenhum fornecedor assim");
      },
      [&] {
        suppliers.SupplierLeft();
        app.processEvents();
      });
  const int supplierRows = dm.suppliers.list().recordCount();
  suppliers.GiveUpSuppliers();
  std::size_t prefixRows = 0, registerRows = 0;
  // The prefix search for that name, which finds no supplier, and the whole register in name
  // order; their sum is the supplier anchor.
  const double prefixDriver =
      DriverMs(connection, "Select " + SupplierColumnList() +
                               " from FORNECED where NOMEFANTASIA starting with ? order by NOMEFANTASIA",
               {Value::MakeText("Nenhum fornecedor assim")}, runs, &prefixRows);
  const double registerDriver = DriverMs(
      connection, "Select " + SupplierColumnList() + " from FORNECED order by NOMEFANTASIA", {}, runs, &registerRows);

  bench::Figure("lot_list_ms", lotMs, "ms")
      .below(100)
      .anchor("driver fetch of the SELECT " + bench::Format(lotDriver, 1, "ms"))
      .note(std::to_string(lotRows) + " lots listed (driver " + std::to_string(lotDriverRows) + " rows)")
      .print();
  bench::Figure("supplier_list_ms", supplierMs, "ms")
      .below(100)
      .anchor("driver fetch of the two SELECTs " + bench::Format(prefixDriver + registerDriver, 1, "ms"))
      .note(std::to_string(supplierRows) + " suppliers listed (driver: prefix " + bench::Format(prefixDriver, 1, "ms") +
            ", " + std::to_string(prefixRows) + " rows + register " + bench::Format(registerDriver, 1, "ms") + ", " +
            std::to_string(registerRows) + " rows)")
      .print();
  return 0;
}
