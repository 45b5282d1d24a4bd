#include "app/login.h"

#include "app/password_encoding.h"
#include "domain/session.h"
#include "app/shell_view.h"
#include "app/station_binding.h"
#include "store/data_module.h"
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

Outcome CheckCredentials(DataModule& dm, Session& session, ShellView& view) {
  const std::string name = view.LoginNameText();
  CachedDataSet& usuarios = dm.users.list();
  usuarios.open();
  session.loginName = UpperAscii(name);
  // The key is compared whole: a name whose encoding is longer than the column is no user.
  const std::string key = EncodePassword(UpperAscii(name));
  if (!usuarios.locate("USUARIO", {Value::MakeText(key)})) {
    ShowMessage(NotAuthorized(name));
    return Outcome::Refused;
  }
  const std::string stored = CutTo(usuarios.fieldByName("SENHA").asText(), 20);
  if (stored != EncodePassword(UpperAscii(view.PasswordText()))) {
    ShowMessage("Senha incorreta. Tente novamente.");
    return Outcome::Refused;
  }
  session.userAccess = usuarios.fieldByName("ACESSO").asText();
  usuarios.close();
  if (!AdmitsThisModule(session.userAccess, session.loginName)) {
    ShowMessage(NotAuthorized(name));
    return Outcome::Refused;
  }
  return Outcome::Admitted;
}

}  // namespace

void CheckLogin(DataModule& dm, Session& session, ShellView& view) {
  if (view.LoginNameText().empty()) {
    ShowMessage("N\343o foi informado o Nome do Usu\341rio.");
    view.FocusLoginName();
    return;
  }
  Outcome outcome = Outcome::Refused;
  try {
    outcome = CheckCredentials(dm, session, view);
  } catch (const std::exception& error) {
    // A database failure is told on the login panel; the user may try again.
    ShowMessage(std::string("N\343o foi poss\355vel consultar os usu\341rios.\r") + error.what());
  }
  if (outcome == Outcome::Refused) {
    view.FocusLoginName();
    dm.users.list().close();
    return;
  }

  view.EnterLossPanel();
  session.userName = session.loginName;
  if (BindWorkstation(dm, session, view).empty()) {
    ShowMessage("N\343o foi identificada uma \341rea de trabalho para o usu\341ro " + UpperAscii(view.LoginNameText()));
    view.CloseMainWindow();
  }
  dm.users.list().close();
}
