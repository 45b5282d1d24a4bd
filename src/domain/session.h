#pragma once
// Who works at this program and where: what the login and the workstation binding
// establish, and what the loss rules stamp on every loss. One per main window; empty at
// start. Texts are cut to their width when stored.
#include "platform/bounded_text.h"

struct Session {
  BoundedText<60> userName;    // the log-on name proposed at the login, then the name that logged in
  BoundedText<60> loginName;   // upper-cased name typed at the login
  BoundedText<50> userAccess;  // ACESSO of the user who logged in
  BoundedText<2> station;      // station code of the bound workstation, into PERDAS.ESTACAO
  BoundedText<14> storeCnpj;   // store of the bound workstation, into PERDAS.LOJA
};
