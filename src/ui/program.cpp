#include "ui/program.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/connect_data_module.h"
#include "data/component_lookup.h"
#include "data/location_check.h"
#include "data/loss_rules.h"
#include "data/loss_search.h"
#include "data/loss_units.h"
#include "data/lot_selection.h"
#include "data/supplier_selection.h"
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
#include "ui/widgets/widget_support.h"

namespace {

// The database engine takes over SIGTERM and SIGINT for its own shutdown and then lets the
// process run on. Once it is loaded, the program takes them back: a termination request
// ends the message loop, and the normal release below detaches from the database.
int terminationPipe[2] = {-1, -1};

void OnTermination(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t written = write(terminationPipe[1], &byte, 1);
}

void QuitOnTermination() {
  if (terminationPipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0) return;
  auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] { QApplication::quit(); });
  struct sigaction action {};
  action.sa_handler = OnTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

Program::Program(SuiteSettings settings) : settings_(std::move(settings)) {
  window_ = std::make_unique<MainWindow>(dm_, session_, settings_);
  lossRules_ = std::make_unique<LossRules>(dm_, session_, *window_->lossPanel, component_);
  window_->setLossRules(lossRules_.get());
  writeDown_ = std::make_unique<StockWriteDown>(dm_, *lossRules_, *window_->lossPanel);
  lossRules_->setWriteDown([this] { writeDown_->RegisterLossInStock(); });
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
  lossRules_->setWriteDown(nullptr);
  writeDown_.reset();
  lossRules_.reset();
  window_.reset();
}

int RunProgram() {
  std::optional<SuiteSettings> settings = LoadSuiteSettings();
  if (!settings) return 0;
  Program program(std::move(*settings));
  if (!ConnectDataModule(program.dataModule(), program.settings())) return 0;
  QuitOnTermination();
  program.window().show();
  return QApplication::exec();
}
