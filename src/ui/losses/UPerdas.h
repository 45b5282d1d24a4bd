#pragma once
// The main window FormPerdas: the login panel first, then the loss panel until the end.
// Creating it sizes and centres it and reads KESTRODA.INI; its first showing activates it
// (locations, colours, the entry datasets, the login panel); closing it tidies the
// database and hands over to Pormundel.exe.
#include <QWidget>

#include "app/shell_view.h"

class QAbstractButton;
class LossEntryPanel;
class LoginPanel;

class TFormPerdas : public QWidget, public ShellView {
  Q_OBJECT

 public:
  explicit TFormPerdas(QWidget* parent = nullptr);
  ~TFormPerdas() override;

  // False when KESTRODA.INI was missing: the message has been shown and the program must
  // end at once, without showing the window.
  bool settingsLoaded() const { return settingsLoaded_; }

  // The button that Esc presses while it is enabled and visible (none: Esc does nothing).
  QAbstractButton* cancelButton() const { return cancelButton_; }
  void setCancelButton(QAbstractButton* button) { cancelButton_ = button; }

  void DisableMainButtons();
  void EnableMainButtons();

  // ShellView
  std::string LoginNameText() override;
  void SetLoginNameText(const std::string& text) override;
  std::string PasswordText() override;
  void FocusLoginName() override;
  void SetCaption(const std::string& caption) override;
  void EnterLossPanel() override;
  void CloseMainWindow() override;

  LossEntryPanel* PainelPerdas = nullptr;
  LoginPanel* PainelLogin = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void FormActivate();
  void PaintScreenColor();
  void LeaveProgram();
  void OpenManual();

  bool settingsLoaded_ = false;
  bool activationQueued_ = false;
  bool closed_ = false;
  QAbstractButton* cancelButton_ = nullptr;
};

// The single main window; created by the program's start-up.
extern TFormPerdas* FormPerdas;
