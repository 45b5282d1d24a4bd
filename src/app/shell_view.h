#pragma once
// What the start-up, login and workstation rules need from the main window. The window
// implements it.
#include <string>

class ShellView {
 public:
  virtual ~ShellView() = default;
  // The login panel's name edit (EditNome) and password edit (EditSenhaU).
  virtual std::string LoginNameText() = 0;
  virtual void SetLoginNameText(const std::string& text) = 0;
  virtual std::string PasswordText() = 0;
  virtual void FocusLoginName() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // A successful login, in this order: enable the main buttons, hide the login panel, empty
  // both login edits, make "Sair" the cancel button instead of "Cancela", show the loss
  // panel, focus "Sair" (a failure is ignored).
  virtual void EnterLossPanel() = 0;
  // Closes the main window, which ends the program.
  virtual void CloseMainWindow() = 0;
};
