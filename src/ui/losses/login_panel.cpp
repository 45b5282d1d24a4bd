#include "ui/losses/login_panel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

#include "app/login.h"
#include "app/shell_view.h"
#include "platform/text.h"
#include "ui/widgets/focus_chain.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

// The password edit shows '#' for every character typed, as the suite's other screens do.
class HashEchoStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '#';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

LoginPanel::LoginPanel(ShellView& shell, QWidget* parent) : QFrame(parent), shell_(shell) {
  setObjectName("PainelLogin");
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Its own face colour: the window's screen colour does not reach it.
  setAutoFillBackground(true);
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  buildControls();
  hide();
}

void LoginPanel::buildControls() {
  Panel48 = new QLabel(ToQString("Identifica\347\343o do Usu\341rio"), this);
  Panel48->setObjectName("Panel48");
  Panel48->setGeometry(2, 2, 327, 22);
  Panel48->setAlignment(Qt::AlignCenter);
  Panel48->setAutoFillBackground(true);
  QPalette titlePalette = Panel48->palette();
  titlePalette.setColor(QPalette::Window, QColor(0, 0, 128));
  titlePalette.setColor(QPalette::WindowText, Qt::white);
  Panel48->setPalette(titlePalette);
  QFont titleFont("Arial");
  titleFont.setPixelSize(13);
  titleFont.setBold(true);
  Panel48->setFont(titleFont);

  Label216 = new QLabel("Nome", this);
  Label216->setObjectName("Label216");
  Label216->setGeometry(16, 38, 44, 16);
  EditNome = new QLineEdit(this);
  EditNome->setObjectName("EditNome");
  EditNome->setGeometry(64, 35, 250, 21);
  BindLabel(Label216, EditNome);

  Label217 = new QLabel("Senha", this);
  Label217->setObjectName("Label217");
  Label217->setGeometry(16, 66, 44, 16);
  EditSenhaU = new QLineEdit(this);
  EditSenhaU->setObjectName("EditSenhaU");
  EditSenhaU->setGeometry(64, 63, 250, 21);
  EditSenhaU->setEchoMode(QLineEdit::Password);
  auto* echo = new HashEchoStyle;
  echo->setParent(EditSenhaU);
  EditSenhaU->setStyle(echo);
  BindLabel(Label217, EditSenhaU);

  BotOkSenha = new QPushButton("OK", this);
  BotOkSenha->setObjectName("BotOkSenha");
  BotOkSenha->setGeometry(158, 96, 75, 25);
  BotCancSenha = new QPushButton("Cancela", this);
  BotCancSenha->setObjectName("BotCancSenha");
  BotCancSenha->setGeometry(239, 96, 75, 25);

  setTabOrder(EditNome, EditSenhaU);
  setTabOrder(EditSenhaU, BotOkSenha);
  setTabOrder(BotOkSenha, BotCancSenha);

  EditNome->installEventFilter(this);
  EditSenhaU->installEventFilter(this);
  connect(BotOkSenha, &QPushButton::clicked, this, [this] { RunHandler([this] { BotOkSenhaClick(); }); });
  connect(BotCancSenha, &QPushButton::clicked, this, [this] { RunHandler([this] { BotCancSenhaClick(); }); });
}

bool LoginPanel::eventFilter(QObject* watched, QEvent* event) {
  bool swallowed = false;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == EditNome) swallowed = EditNomeKeyPress(key);
    if (watched == EditSenhaU) swallowed = EditSenhaUKeyPress(key);
  } else if (event->type() == QEvent::FocusOut && watched == EditNome &&
             LeavesControl(static_cast<QFocusEvent*>(event)->reason())) {
    RunHandler([this] { EditNomeExit(); });
  }
  return swallowed || QFrame::eventFilter(watched, event);
}

bool LoginPanel::EditNomeKeyPress(const QKeyEvent* key) {
  if (!IsEnterKey(key)) return false;
  FocusNextInTabOrder(EditNome);
  return true;
}

void LoginPanel::EditNomeExit() {
  const QString upper = ToQString(UpperAscii(FromQString(EditNome->text())));
  if (upper != EditNome->text()) EditNome->setText(upper);
}

bool LoginPanel::EditSenhaUKeyPress(const QKeyEvent* key) {
  if (!IsEnterKey(key)) return false;
  RunHandler([this] { CheckLogin(shell_); });
  return true;
}

void LoginPanel::BotOkSenhaClick() { CheckLogin(shell_); }

void LoginPanel::BotCancSenhaClick() { shell_.CloseMainWindow(); }
