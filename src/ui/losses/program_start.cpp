#include "ui/losses/program_start.h"

#include <QApplication>

#include "app/data_module_create.h"
#include "data/UDM.h"
#include "data/loss_rules.h"
#include "ui/losses/UPerdas.h"
#include "ui/losses/entry_panel.h"

namespace {

void ReleaseTopLevelObjects() {
  delete FormPerdas;  // the window's fields hold the data module's data sources
  FormPerdas = nullptr;
  if (DM) BindLossRules(*DM, nullptr);
  delete DM;
  DM = nullptr;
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
  // The manual window Form2 is not part of this program yet.
  FormPerdas->show();
  const int code = QApplication::exec();
  ReleaseTopLevelObjects();
  return code;
}
