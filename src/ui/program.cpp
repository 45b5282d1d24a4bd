#include "ui/program.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/connect_data_module.h"
#include "data/loss_rules.h"
#include "stock/stock_write_down.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/main_window.h"
#include "ui/manual/manual_window.h"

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
  manual_ = std::make_unique<ManualWindow>();  // hidden until the manual opens
}

Program::~Program() {
  manual_.reset();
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
