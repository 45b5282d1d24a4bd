/*
 * Builds the login panel's controls at fixed positions and sends their events to the login. Enter
 * in the name edit moves on to the password. Enter in the password, or "OK", runs CheckLogin with
 * the data module, session and shell. Leaving the name edit upper-cases it, and "Cancela" closes
 * the main window. Key presses and focus changes reach the edits' handlers through eventFilter.
 * Every handler runs inside RunHandler.
 */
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
  // Only the password-character hint is changed; every other hint comes from the base style.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '#';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

LoginPanel::LoginPanel(DataModule& dm, Session& session, ShellView& shell, QWidget* parent)
    : QFrame(parent), dm_(dm), session_(session), shell_(shell) {
  setObjectName("PainelLogin");
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Its own face colour: the window's screen colour does not reach it.
  setAutoFillBackground(true);
  // Fills the panel's background with the palette's button colour.
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  buildControls();
  hide();
}

void LoginPanel::buildControls() {
  titleBar = new QLabel(ToQString("Identifica\347\343o do Usu\341rio"), this);
  titleBar->setObjectName("Panel48");
  titleBar->setGeometry(2, 2, 327, 22);
  titleBar->setAlignment(Qt::AlignCenter);
  titleBar->setAutoFillBackground(true);
  QPalette titlePalette = titleBar->palette();
  titlePalette.setColor(QPalette::Window, QColor(0, 0, 128));
  titlePalette.setColor(QPalette::WindowText, Qt::white);
  titleBar->setPalette(titlePalette);
  QFont titleFont("Arial");
  titleFont.setPixelSize(13);
  titleFont.setBold(true);
  titleBar->setFont(titleFont);

  nameLabel = new QLabel("Nome", this);
  nameLabel->setObjectName("Label216");
  nameLabel->setGeometry(16, 38, 44, 16);
  nameEdit = new QLineEdit(this);
  nameEdit->setObjectName("EditNome");
  nameEdit->setGeometry(64, 35, 250, 21);
  BindLabel(nameLabel, nameEdit);

  passwordLabel = new QLabel("Senha", this);
  passwordLabel->setObjectName("Label217");
  passwordLabel->setGeometry(16, 66, 44, 16);
  passwordEdit = new QLineEdit(this);
  passwordEdit->setObjectName("EditSenhaU");
  passwordEdit->setGeometry(64, 63, 250, 21);
  passwordEdit->setEchoMode(QLineEdit::Password);
  // The style is made a child of the edit so that it is deleted with it; setStyle does not take
  // ownership.
  auto* echo = new HashEchoStyle;
  echo->setParent(passwordEdit);
  passwordEdit->setStyle(echo);
  BindLabel(passwordLabel, passwordEdit);

  okButton = new QPushButton("OK", this);
  okButton->setObjectName("BotOkSenha");
  okButton->setGeometry(158, 96, 75, 25);
  cancelButton = new QPushButton("Cancela", this);
  cancelButton->setObjectName("BotCancSenha");
  cancelButton->setGeometry(239, 96, 75, 25);

  // Name, password, OK, Cancela; nameKeyPressed relies on this chain so that Enter in the name
  // moves on to the password.
  setTabOrder(nameEdit, passwordEdit);
  setTabOrder(passwordEdit, okButton);
  setTabOrder(okButton, cancelButton);

  // Both edits send their events through eventFilter, which routes them to the key and focus
  // handlers.
  nameEdit->installEventFilter(this);
  passwordEdit->installEventFilter(this);
  // Clicks run through RunHandler, so a failing check goes to the general handler and not into
  // Qt's signal dispatch.
  connect(okButton, &QPushButton::clicked, this, [this] { RunHandler([this] { okClicked(); }); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { RunHandler([this] { cancelClicked(); }); });
}

bool LoginPanel::eventFilter(QObject* watched, QEvent* event) {
  bool swallowed = false;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the watched edit's own handler decides swallowed, and a key that is not Enter leaves it
    // false.
    if (watched == nameEdit) swallowed = nameKeyPressed(key);
    if (watched == passwordEdit) swallowed = passwordKeyPressed(key);
  } else if (event->type() == QEvent::FocusOut && watched == nameEdit &&
             LeavesControl(static_cast<QFocusEvent*>(event)->reason())) {
    RunHandler([this] { nameLeft(); });
  }
  // A swallowed key stops here; every other event goes on to the frame's own filter.
  return swallowed || QFrame::eventFilter(watched, event);
}

bool LoginPanel::nameKeyPressed(const QKeyEvent* key) {
  // Returns true so that the Enter, once used, goes no further.
  if (!IsEnterKey(key)) return false;
  FocusNextInTabOrder(nameEdit);
  return true;
}

void LoginPanel::nameLeft() {
  // Upper-cases through the std::string form; setText runs only if the text changed, so a name
  // already in capitals is left as it is.
  const QString upper = ToQString(UpperAscii(FromQString(nameEdit->text())));
  if (upper != nameEdit->text()) nameEdit->setText(upper);
}

bool LoginPanel::passwordKeyPressed(const QKeyEvent* key) {
  if (!IsEnterKey(key)) return false;
  // Runs the same check as "OK", without moving the focus to the button.
  RunHandler([this] { CheckLogin(dm_, session_, shell_); });
  return true;
}

void LoginPanel::okClicked() { CheckLogin(dm_, session_, shell_); }

// Closes the whole main window, not only the panel.
void LoginPanel::cancelClicked() { shell_.CloseMainWindow(); }
