#pragma once
// The login panel PainelLogin: user name and password of a registered user of the suite.
// Hidden until the main window's activation shows it; a successful login hides it again.
#include <QFrame>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class ShellView;

class LoginPanel : public QFrame {
  Q_OBJECT

 public:
  // `shell` is the main window the login reads, shows and closes.
  explicit LoginPanel(ShellView& shell, QWidget* parent = nullptr);

  QLabel* Panel48 = nullptr;  // title bar
  QLabel* Label216 = nullptr;
  QLineEdit* EditNome = nullptr;
  QLabel* Label217 = nullptr;
  QLineEdit* EditSenhaU = nullptr;
  QPushButton* BotOkSenha = nullptr;
  QPushButton* BotCancSenha = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  bool EditNomeKeyPress(const QKeyEvent* key);
  void EditNomeExit();
  bool EditSenhaUKeyPress(const QKeyEvent* key);
  void BotOkSenhaClick();
  void BotCancSenhaClick();

  ShellView& shell_;
};
