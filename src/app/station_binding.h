#pragma once
// The binding of the workstation of the user who logged in: station code and store CNPJ
// into the session, user and station in the caption, the row marked in use.
#include <string>

class DataModule;
class ShellView;
struct Session;

// The log-on name of the current user (at most 49 characters; empty when unknown).
std::string GetWindowsUserName();
// The work-area name (ESTACOES.DATBASNAM) of the bound workstation; empty when none
// could be bound (the not-found message has then been shown) or the row names none.
std::string BindWorkstation(DataModule& dm, Session& session, ShellView& view);
