#include "ui/program.h"

#include <QApplication>
#include <QSocketNotifier>

#include "app/connect_data_module.h"
#include "platform/error_handler.h"
#include "platform/termination_signals.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/loss_entry_flow.h"
#include "ui/losses/main_window.h"
#include "ui/losses/search_panel.h"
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

Program::Program(const SuiteFolder& suite, SuiteSettings settings)
    : settings_(std::move(settings)),
      workstation_(suite, [this](DataModule& dm, Session& session) {
        auto window = std::make_unique<MainWindow>(dm, session, settings_);
        window_ = window.get();
        return window;
      }),
      flow_(std::make_unique<LossEntryFlow>(*window_->lossScreen, workstation_, window_)) {
  // The losses report (F9 on the loss panel, "Relatório" in the search): a window of its own
  // for each opening, shown modally; it reads on a connection of its own.
  const auto openReport = [this] {
    RunHandler([&] {
      LossReportWindow report(workstation_.data, workstation_.session.storeCnpj.str(), window_);
      report.exec();
    });
  };
  QObject::connect(window_->lossPanel, &LossEntryPanel::reportRequested, window_, openReport);
  QObject::connect(window_->lossScreen->searchPanel, &LossSearchPanel::reportRequested, window_, openReport);
  // "Ajuda": a manual window of its own on the subject, shown modally and released when it
  // closes. Nothing of it is kept between two openings but its pages and Tutorial.ini, so
  // no manual window is made at start-up.
  QObject::connect(window_, &MainWindow::manualRequested, window_, [this](const std::string& subject) {
    RunHandler([&] {
      ManualWindow manual(workstation_.data, subject, window_);
      manual.exec();
    });
  });
}

Program::~Program() = default;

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
