#pragma once
// The loss panel in a window of its own over a fresh suite database: the data module
// connected to it with the embedded engine, a workstation over the panel and its parts
// built as the program builds it (the write-down left out), the entry flow, the entry
// datasets open, the station and the store in the session, messages recorded.
#include <QApplication>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "domain/session.h"
#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "db/connection.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "support/fixtures.h"
#include "app/workstation.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/loss_entry_flow.h"
#include "support/panel_screen.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/db_date_edit.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/db_navigator.h"

// A text as the core holds it (CP1252), from a UTF-8 literal.
inline std::string Cp(const char* utf8) { return Utf8ToCp1252(utf8); }

inline QStringList Shown(const RecordingSink& sink) {
  QStringList texts;
  for (const std::string& text : sink.shown) texts << QString::fromStdString(Cp1252ToUtf8(text));
  return texts;
}

inline QString Utf8Of(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// One PERDAS row for the seed; empty texts are stored as null.
struct LossRow {
  std::string estacao, codigo, data, componente, lote, fornecedor, quantidade, unidade, motivo, dcb;
};

inline std::string SqlText(const std::string& text) { return text.empty() ? "null" : "'" + text + "'"; }

inline std::string InsertSql(const LossRow& r) {
  return "insert into PERDAS (ESTACAO, CODIGO, LOJA, DATA, LOTE, FORNECEDOR, COMPONENTE, QUANTIDADE, UNIDADE, "
         "MOTIVO, DCB) values ('" +
         r.estacao + "', " + r.codigo + ", '11222333000181', " + SqlText(r.data) + ", " + SqlText(r.lote) + ", " +
         SqlText(r.fornecedor) + ", " + SqlText(r.componente) + ", " +
         (r.quantidade.empty() ? "null" : r.quantidade) + ", " + SqlText(r.unidade) + ", " + SqlText(r.motivo) +
         ", " + SqlText(r.dcb) + ")";
}

// A complete loss of a component on a date (yyyy-mm-dd); `dcb` empty makes it incomplete.
inline LossRow Complete(const std::string& station, int code, const std::string& date, const std::string& component,
                        const std::string& dcb = "DCB01") {
  return {station, std::to_string(code), date, component, "L1", "FORN", "1.5", "g", "Avaria", dcb};
}

class LossPanelFixture {
 public:
  // `flowParts`: the parts of the entry flow connected (the panel's own tests: the list's).
  explicit LossPanelFixture(const std::vector<LossRow>& rows = {}, int flowParts = LossEntryFlow::List)
      : flow(*screen_->parts, workstation, nullptr, flowParts) {
    params = suite.createMainDatabase();
    for (const LossRow& row : rows) Exec(InsertSql(row));
    session.station = "01";
    session.storeCnpj = "11222333000181";
    dm.stockDb.setParam("Database", ":C:\\kestroda\\dados\\kestroda.bd");
    dm.stockDb.open();
    // The panel's own rules: the write-down is the write-down screen's tests' concern.
    rules->posting().setWriteDown(nullptr);
    dm.components.record().open();
    dm.units.list().open();
    dm.losses.list().open();
    window->show();
    QApplication::setActiveWindow(window);
  }

  bool active() const { return QTest::qWaitForWindowActive(window); }

  void Exec(const std::string& sql) const { ExecSql(params, sql); }
  std::vector<QStringList> Rows(const std::string& sql) const { return QueryRows(params, sql); }

  CachedDataSet& perdas() { return dm.losses.list(); }
  QString field(const char* name) const { return Utf8Of(dm.losses.list().fieldByName(name).asText()); }
  void press(DBNavigator::Button which) const { panel->navigator->click(which); }
  // The lists and the search made over the panel.
  LossScreen& panelParts() { return *screen_->parts; }

  // Types into a field the keyboard way, after giving it the focus.
  static void Type(QWidget* control, const QString& text) {
    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(control, text);
  }

  TempSuite suite;
  ConnectParams params;
  ScopedRecorder messages;

 private:
  PanelScreen* screen_ = nullptr;

 public:
  Workstation workstation{suite.folder(), [this](DataModule& dm, Session&) {
                            auto screen = std::make_unique<PanelScreen>(dm);
                            screen_ = screen.get();
                            return screen;
                          }};
  LossEntryFlow flow;
  Session& session = workstation.session;
  ComponentChoice& component = workstation.component;
  DataModule& dm = workstation.data;
  LossRules* rules = &workstation.lossRules;
  QWidget* window = screen_->window.get();
  LossEntryPanel* panel = screen_->panel;
};
