#include "ui/program.h"

#include <QApplication>
#include <QSocketNotifier>

#include "app/connect_data_module.h"
#include "data/component_lookup.h"
#include "data/location_check.h"
#include "data/loss_rules.h"
#include "data/loss_search.h"
#include "data/loss_units.h"
#include "data/lot_selection.h"
#include "data/supplier_selection.h"
#include "platform/error_handler.h"
#include "platform/termination_signals.h"
#include "ui/losses/component_picker.h"
#include "stock/stock_write_down.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/location_field.h"
#include "ui/losses/lot_picker.h"
#include "ui/losses/main_window.h"
#include "ui/losses/search_panel.h"
#include "ui/losses/supplier_picker.h"
#include "ui/losses/unit_picker.h"
#include "ui/manual/manual_window.h"
#include "ui/report/loss_report_window.h"
#include "ui/widgets/widget_support.h"

namespace {

// A termination request closes the windows and ends the message loop, as closing the main
// window does; the normal release below then detaches from the database. A request made
// during start-up waits until the window is up, then closes it the same way. The database
// engine installs its own SIGTERM and SIGINT handlers when it loads; they never run, the
// signals being blocked in every thread (platform/termination_signals.h says why).
void QuitOnTermination(int terminationSignals) {
  if (terminationSignals < 0) return;
  auto* notifier = new QSocketNotifier(terminationSignals, QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [terminationSignals] {
    TakeTerminationSignals(terminationSignals);
    QApplication::quit();
  });
}

}  // namespace

Program::Program(const SuiteFolder& suite, SuiteSettings settings) : settings_(std::move(settings)), dm_(suite) {
  window_ = std::make_unique<MainWindow>(dm_, session_, settings_);
  lossRules_ = std::make_unique<LossRules>(dm_, session_, *window_->lossPanel, component_);
  window_->setLossRules(lossRules_.get());
  writeDown_ = std::make_unique<StockWriteDown>(*window_->lossPanel, dm_.suite());
  lossRules_->posting().setWriteDown(writeDown_.get());
  componentPicker_ = new ComponentPicker(*window_->lossPanel, dm_);
  componentLookup_ = std::make_unique<ComponentLookup>(dm_, component_, *componentPicker_);
  componentPicker_->setLookup(componentLookup_.get());
  unitPicker_ = new UnitPicker(*window_->lossPanel, dm_);
  lossUnits_ = std::make_unique<LossUnits>(dm_, component_, *unitPicker_);
  unitPicker_->setUnits(lossUnits_.get());
  lotPicker_ = new LotPicker(*window_, dm_);
  lotSelection_ = std::make_unique<LotSelection>(dm_, *lotPicker_);
  lotPicker_->setSelection(lotSelection_.get());
  supplierPicker_ = new SupplierPicker(*window_, dm_);
  supplierSelection_ = std::make_unique<SupplierSelection>(dm_, *supplierPicker_);
  supplierPicker_->setSelection(supplierSelection_.get());
  locationField_ = new LocationField(*window_->lossPanel);
  locationCheck_ = std::make_unique<LocationCheck>(dm_, *locationField_);
  locationField_->setCheck(locationCheck_.get());
  searchPanel_ = new LossSearchPanel(*window_->lossPanel, dm_);
  lossSearch_ = std::make_unique<LossSearch>(dm_, *lossRules_, component_, *searchPanel_);
  searchPanel_->setSearch(lossSearch_.get());
  // After a post or a delete the list is re-read apart: other stations' losses come in
  // without the user waiting for them.
  lossRules_->posting().setListChanged([this] { lossSearch_->RefreshList(); });
  // The losses report (F9 on the loss panel, "Relatório" in the search): a window of its own
  // for each opening, shown modally; it reads on a connection of its own.
  const auto openReport = [this] {
    RunHandler([&] {
      LossReportWindow report(dm_, session_.storeCnpj.str(), window_.get());
      report.exec();
    });
  };
  QObject::connect(window_->lossPanel, &LossEntryPanel::reportRequested, window_.get(), openReport);
  QObject::connect(searchPanel_, &LossSearchPanel::reportRequested, window_.get(), openReport);
  // "Ajuda": a manual window of its own on the subject, shown modally and released when it
  // closes. Nothing of it is kept between two openings but its pages and Tutorial.ini, so
  // no manual window is made at start-up.
  window_->setManualOpener([this](const std::string& subject) {
    RunHandler([&] {
      ManualWindow manual(dm_, subject, window_.get());
      manual.exec();
    });
  });
}

Program::~Program() {
  lossRules_->posting().setListChanged(nullptr);
  searchPanel_->setSearch(nullptr);
  lossSearch_.reset();
  lotPicker_->setSelection(nullptr);
  supplierPicker_->setSelection(nullptr);
  locationField_->setCheck(nullptr);
  locationCheck_.reset();
  supplierSelection_.reset();
  lotSelection_.reset();
  unitPicker_->setUnits(nullptr);
  lossUnits_.reset();
  componentPicker_->setLookup(nullptr);
  componentLookup_.reset();
  lossRules_->posting().setWriteDown(nullptr);
  writeDown_.reset();
  lossRules_.reset();
  window_.reset();
}

int RunProgram(int terminationSignals) {
  // The suite folder is found once, here, and handed down.
  const SuiteFolder suite = SuiteFolder::FromEnvironment();
  SetErrorLogFolder(&suite);
  std::optional<SuiteSettings> settings = LoadSuiteSettings(suite);
  if (!settings) return 0;
  Program program(suite, std::move(*settings));
  if (!ConnectDataModule(program.dataModule(), program.settings())) return 0;
  QuitOnTermination(terminationSignals);
  program.window().show();
  return QApplication::exec();
}
