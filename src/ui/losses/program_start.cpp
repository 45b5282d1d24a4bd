#include "ui/losses/program_start.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/data_module_create.h"
#include "data/UDM.h"
#include "data/loss_rules.h"
#include "ui/losses/UPerdas.h"
#include "ui/losses/entry_panel.h"
#include "ui/manual/UnitDOC.h"

namespace {

void ReleaseTopLevelObjects() {
  delete Form2;
  Form2 = nullptr;
  delete FormPerdas;  // the window's fields hold the data module's data sources
  FormPerdas = nullptr;
  if (DM) BindLossRules(*DM, nullptr);
  delete DM;
  DM = nullptr;
}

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

int RunProgram() {
  // The data module object comes first so the loss panel's fields can be bound to its data
  // sources; it connects only after the window was created and the settings were read.
  DM = new TDM;
  FormPerdas = new TFormPerdas;
  if (!FormPerdas->settingsLoaded()) {
    ReleaseTopLevelObjects();
    return 0;
  }
  BindLossRules(*DM, FormPerdas->PainelPerdas);
  if (!DataModuleCreate(*DM)) {
    ReleaseTopLevelObjects();
    return 0;
  }
  QuitOnTermination();
  Form2 = new TForm2;  // hidden until the manual opens
  FormPerdas->show();
  const int code = QApplication::exec();
  ReleaseTopLevelObjects();
  return code;
}
