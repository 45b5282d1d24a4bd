#pragma once
// The main window FormPerdas: the login panel first, then the loss panel until the end.
// Creating it sizes and centres it; its first showing activates it (locations, colours,
// the entry datasets, the login panel); closing it tidies the database and hands over to
// Pormundel.exe.
#include <QWidget>

#include <functional>
#include <string>

#include "app/shell_view.h"

class QAbstractButton;
class DataModule;
class LossEntryPanel;
class LossRules;
class LoginPanel;
class SuiteSettings;
struct Session;

class MainWindow : public QWidget, public ShellView {
  Q_OBJECT

 public:
  // The data module, the session and the settings must outlive the window.
  MainWindow(DataModule& dm, Session& session, const SuiteSettings& settings, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The rules of the loss list, built over the loss panel once the window exists.
  void setLossRules(LossRules* rules);
  // What "Ajuda" opens: the manual on a subject.
  void setManualOpener(std::function<void(const std::string& subject)> open) { openManual_ = std::move(open); }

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

  LossEntryPanel* lossPanel = nullptr;
  LoginPanel* loginPanel = nullptr;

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

  DataModule& dm_;
  Session& session_;
  const SuiteSettings& settings_;
  LossRules* lossRules_ = nullptr;
  std::function<void(const std::string&)> openManual_;
  bool activationQueued_ = false;
  bool closed_ = false;
  QAbstractButton* cancelButton_ = nullptr;
};
