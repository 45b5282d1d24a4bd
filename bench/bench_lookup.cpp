// The component look-up of the loss screen on a large register: leaving the component edit
// with an exact name until the loss row is filled, and with a name that opens the list of
// the nearest names until the list is shown on its row; each beside the time the database
// engine takes for the same SELECTs fetched plainly. Prints each figure as bench/figure.h
// does.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/component_choice.h"
#include "data/component_lookup.h"
#include "support/panel_screen.h"
#include "ui/losses/loss_entry_flow.h"
#include "data/component_name.h"
#include "store/data_module.h"
#include "db/data_source.h"
#include "db/sql_quote.h"
#include "ui/losses/component_picker.h"
#include "ui/losses/entry_panel.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/qt_text.h"
#include "figure.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// `prepare` runs before each run of `body` and is not timed.
template <typename P, typename F>
double Median(int runs, P&& prepare, F&& body) {
  prepare();
  body();  // warm-up
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const auto start = Clock::now();
    body();
    times.push_back(Ms(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

template <typename F>
double Median(int runs, F&& body) {
  return Median(runs, [] {}, std::forward<F>(body));
}

std::string Text(const Value& v) { return v.kind == Value::Text ? v.bytes : std::string(); }

// Every row of a SELECT, fetched plainly in its own transaction; the number of rows.
std::size_t Fetch(Connection& connection, const std::string& sql, const std::vector<Value>& params = {}) {
  Transaction transaction(connection);
  Statement statement(connection, transaction, sql);
  statement.open(params);
  std::vector<std::vector<Value>> rows;
  std::vector<Value> row;
  while (statement.fetch(row)) rows.push_back(std::move(row));
  transaction.commit();
  return rows.size();
}

std::vector<std::string> ColumnValues(Connection& connection, const std::string& sql) {
  Transaction transaction(connection);
  Statement statement(connection, transaction, sql);
  statement.open();
  std::vector<std::string> values;
  std::vector<Value> row;
  while (statement.fetch(row)) values.push_back(Text(row[0]));
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const int runs = 15;

  PanelScreen* screen = nullptr;
  Workstation workstation(SuiteFolder::FromEnvironment(), [&screen](DataModule& data, Session&) {
    auto made = std::make_unique<PanelScreen>(data);
    screen = made.get();
    return made;
  });
  // The component's part of the entry flow, as the program connects it.
  LossEntryFlow flow(*screen->parts, workstation, nullptr, LossEntryFlow::Component);
  DataModule& dm = workstation.data;
  dm.stockDb.setParam("DataBase", ":C:\\kestroda\\dados\\kestroda.bd");
  dm.stockDb.open();
  Connection& connection = dm.stockDb.connection();

  const std::vector<std::string> names = ColumnValues(connection, "select COMPONENTE from COMPONEN order by COMPONENTE");
  const std::size_t synonyms = Fetch(connection, "select APELIDO from SINONIMO");
  std::printf("components: %zu, synonyms: %zu\n", names.size(), synonyms);
  if (names.size() < 2) return 1;
  // A name from the middle of the list that the screen capitalises as it stands, and a
  // part of it that is no name of its own (it opens the list there).
  std::string exact;
  for (std::size_t i = names.size() / 2; i < names.size() && exact.empty(); ++i)
    if (!names[i].empty() && NormalizeComponentName(names[i]) == names[i]) exact = names[i];
  std::string prefix = exact.substr(0, std::min<std::size_t>(exact.size() - 1, 12));
  while (std::binary_search(names.begin(), names.end(), prefix)) prefix.pop_back();
  const std::string nickname = Text(connection.queryScalar("select first 1 APELIDO from SINONIMO order by APELIDO desc"));

  QWidget& window = *screen->window;
  LossEntryPanel* panel = screen->panel;
  ComponentPicker* picker = screen->parts->componentPicker;
  ComponentChoice& choice = workstation.component;
  ComponentLookup& lookup = workstation.componentLookup;
  dm.components.record().open();
  dm.losses.list().open();
  window.show();
  panel->show();
  QApplication::setActiveWindow(&window);
  QApplication::processEvents();
  dm.losses.list().insert();

  // The name typed into the component edit, which has the focus (not timed)...
  const auto typeName = [&](const std::string& typed) {
    return [&, typed] {
      choice.resolvedName = std::string();  // set again by the look-up
      panel->lotEdit->clear();
      panel->componentEdit->setFocus(Qt::MouseFocusReason);
      panel->componentEdit->setText(ToQString(typed));
      QApplication::processEvents();
    };
  };
  // ... and the edit left for the next field, as Tab leaves it: its leave handler runs the
  // look-up once.
  const auto leave = [&] {
    panel->quantityEdit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();  // the panel as the user sees it, painted
  };
  bool left = true;

  bool filled = true;
  const double exactMs = Median(runs, typeName(exact), [&] {
    leave();
    left = left && !panel->componentEdit->hasFocus();
    filled = filled && !lookup.choosing() && choice.resolvedName.str() == exact &&
             dm.losses.list().fieldByName("COMPONENTE").asText() == exact;
  });
  const double synonymMs = Median(runs, typeName(nickname), [&] {
    leave();
    filled = filled && !lookup.choosing() && !choice.resolvedName.str().empty();
  });
  // Each leave must read the list once, not once more when the list takes the focus.
  int listReads = 0;
  const int readsSubscription = dm.components.namesSource().subscribe([&](const DataEvent& event) {
    if (event.kind == DataChange::Opened) ++listReads;
  });
  bool onRow = true;
  const double listMs = Median(runs, typeName(prefix), [&] {
    leave();
    onRow = onRow && picker->isVisible() &&
            dm.components.names().fieldByName("COMPONENTE").asText().compare(0, prefix.size(), prefix) == 0 &&
            picker->grid->currentIndex().row() == dm.components.names().recNo() - 1;
    lookup.LeaveChoices();
  });

  dm.components.namesSource().unsubscribe(readsSubscription);

  // The part of it that is the cached list's own re-read.
  const double listOpenMs = Median(runs, [&] {
    dm.components.names().close();
    dm.components.names().open();
  });
  dm.components.names().close();

  // The engine alone: the same SELECTs, fetched without a cache or a screen.
  const std::string synonymSql = "select APELIDO, CODIGO from SINONIMO where APELIDO = ?";
  const auto exactSelects = [&](const std::string& name) {
    Fetch(connection, synonymSql, {Value::MakeText(name)});
    Fetch(connection, "select * from COMPONEN where COMPONENTE = " + SqlQuote(name));
  };
  const double exactRawMs = Median(runs, [&] { exactSelects(exact); });
  const double listRawMs = Median(runs, [&] {
    exactSelects(prefix);
    Fetch(connection, dm.components.names().commandText());
  });

  if (!left) std::printf("THE COMPONENT EDIT KEPT THE FOCUS: nothing was looked up\n");
  std::printf("exact name: \"%s\", list opened by: \"%s\", synonym: \"%s\"\n", Cp1252ToUtf8(exact).c_str(),
              Cp1252ToUtf8(prefix).c_str(), Cp1252ToUtf8(nickname).c_str());
  bench::Figure("exact_name_to_filled_row_ms", exactMs, "ms")
      .below(50)
      .anchor("engine alone " + bench::Format(exactRawMs, 1, "ms"))
      .note(filled ? "" : "NOT FILLED")
      .print();
  bench::Figure("synonym_to_filled_row_ms", synonymMs, "ms").print();
  bench::Figure("list_shown_on_row_ms", listMs, "ms")
      .below(100)
      .anchor("engine alone " + bench::Format(listRawMs, 1, "ms"))
      .note(onRow ? "" : "NOT ON ITS ROW")
      .print();
  bench::Figure("list_reads_per_leave", double(listReads) / (runs + 1), "", 2).exactly(1).print();
  bench::Figure("list_reread_ms", listOpenMs, "ms").note("(close + open of CompNome alone)").print();
  return 0;
}
