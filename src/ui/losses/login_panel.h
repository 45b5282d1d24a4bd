#pragma once
// The login panel loginPanel: user name and password of a registered user of the suite.
// Hidden until the main window's activation shows it; a successful login hides it again.
#include <QFrame>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class DataModule;
class ShellView;
struct Session;

class LoginPanel : public QFrame {
  Q_OBJECT

 public:
  // `shell` is the main window the login reads, shows and closes; the login looks the user
  // up in `dm` and records who logged in, and where, in `session`.
  LoginPanel(DataModule& dm, Session& session, ShellView& shell, QWidget* parent = nullptr);

  QLabel* titleBar = nullptr;  // title bar
  QLabel* nameLabel = nullptr;
  QLineEdit* nameEdit = nullptr;
  QLabel* passwordLabel = nullptr;
  QLineEdit* passwordEdit = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  bool nameKeyPressed(const QKeyEvent* key);
  void nameLeft();
  bool passwordKeyPressed(const QKeyEvent* key);
  void okClicked();
  void cancelClicked();

  DataModule& dm_;
  Session& session_;
  ShellView& shell_;
};
