#include "app/login.h"

#include "app/UChKProt.h"
#include "app/app_state.h"
#include "app/shell_view.h"
#include "app/workstation.h"
#include "data/UDM.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {

// The second character of ACESSO, its code lowered by 3, must be the first letter of the
// name that logged in.
bool AdmitsThisModule(const std::string& access, const std::string& loginName) {
  if (access.size() < 2 || loginName.empty()) return false;
  return static_cast<unsigned char>(access[1] - 3) == static_cast<unsigned char>(loginName[0]);
}

// One text for an unknown user and for one without access, so it does not tell which.
std::string NotAuthorized(const std::string& name) { return "Usu\341rio " + name + " n\343o autorizado"; }

enum class Outcome { Admitted, Refused };

Outcome CheckCredentials(ShellView& view) {
  const std::string name = view.LoginNameText();
  CachedDataSet& usuarios = DM->Usuarios;
  usuarios.open();
  AppState.LoginName = UpperAscii(name);
  const std::string key = CutTo(EncodePassword(UpperAscii(name)), 60);
  if (!usuarios.locate("USUARIO", {Value::MakeText(key)})) {
    ShowMessage(NotAuthorized(name));
    return Outcome::Refused;
  }
  const std::string stored = CutTo(usuarios.fieldByName("SENHA").asText(), 20);
  if (stored != EncodePassword(UpperAscii(view.PasswordText()))) {
    ShowMessage("Senha incorreta. Tente novamente.");
    return Outcome::Refused;
  }
  AppState.UserAccess = usuarios.fieldByName("ACESSO").asText();
  usuarios.close();
  if (!AdmitsThisModule(AppState.UserAccess, AppState.LoginName)) {
    ShowMessage(NotAuthorized(name));
    return Outcome::Refused;
  }
  return Outcome::Admitted;
}

}  // namespace

void CheckLogin(ShellView& view) {
  if (view.LoginNameText().empty()) {
    ShowMessage("N\343o foi informado o Nome do Usu\341rio.");
    view.FocusLoginName();
    return;
  }
  Outcome outcome = Outcome::Refused;
  try {
    outcome = CheckCredentials(view);
  } catch (const std::exception& error) {
    // A database failure is told on the login panel; the user may try again.
    ShowMessage(std::string("N\343o foi poss\355vel consultar os usu\341rios.\r") + error.what());
  }
  if (outcome == Outcome::Refused) {
    view.FocusLoginName();
    DM->Usuarios.close();
    return;
  }

  view.EnterLossPanel();
  AppState.UserName = AppState.LoginName;
  if (BindWorkstation(view).empty()) {
    ShowMessage("N\343o foi identificada uma \341rea de trabalho para o usu\341ro " + UpperAscii(view.LoginNameText()));
    view.CloseMainWindow();
  }
  DM->Usuarios.close();
}
