#pragma once
// The main window FormPerdas: the login panel first, then the loss panel until the end.
// Creating it sizes and centres it; its first showing activates it (locations, colours,
// the entry datasets, the login panel); closing it tidies the database and hands over to
// Pormundel.exe.
#include <QWidget>

#include <memory>
#include <string>

#include "app/shell_view.h"
#include "app/workstation.h"
#include "ui/losses/loss_screen.h"

class QAbstractButton;
class DataModule;
class LossEntryPanel;
class LoginPanel;
class SuiteSettings;
struct Session;

class MainWindow : public QWidget, public ShellView, public WorkstationScreen {
  Q_OBJECT

 public:
  // The data module, the session and the settings must outlive the window.
  MainWindow(DataModule& dm, Session& session, const SuiteSettings& settings, QWidget* parent = nullptr);
  ~MainWindow() override;


  // The button that Esc presses while it is enabled and visible (none: Esc does nothing).
  QAbstractButton* cancelButton() const { return cancelButton_; }
  void setCancelButton(QAbstractButton* button) { cancelButton_ = button; }

  void DisableMainButtons();
  void EnableMainButtons();

  // WorkstationScreen: the loss screen's parts.
  WorkstationViews views() override { return lossScreen->views(); }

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
  std::unique_ptr<LossScreen> lossScreen;

 signals:
  // The first showing activates the window: the rules forget a discarded loss.
  void activating();
  // "Ajuda": the manual on the subject (CP1252) opens.
  void manualRequested(const std::string& subject);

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
  bool activationQueued_ = false;
  bool closed_ = false;
  QAbstractButton* cancelButton_ = nullptr;
};
