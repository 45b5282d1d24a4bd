/*
 * Builds the navigator's ten buttons, keeps their enabled states in step with the bound dataset,
 * and turns clicks and keys into dataset calls. Every press goes through click(), which checks
 * that the button and the navigator are enabled, runs the dataset action in run(), sets the button
 * states again and then emits clicked. The subscription taken in setDataSource calls updateButtons
 * on every data event, so moves made by other controls update the buttons too; a rebind and the
 * destructor drop that subscription first. focusedButton_ is the button chosen by the keyboard,
 * framed only while the navigator has the focus.
 */
#include "ui/widgets/db_navigator.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <exception>

#include "db/cached_dataset.h"
#include "db/data_source.h"
#include "platform/error_handler.h"
#include "platform/messages.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

// The hints (CP1252), which also name the buttons for screen readers.
const char* const kHints[DBNavigator::kButtonCount] = {
    "Primeiro", "Anterior", "Pr\xF3ximo", "\xDAltimo", "Inserir",
    "Excluir",  "Editar",   "Gravar",     "Cancelar",  "Atualizar"};

// The small pictures of the buttons, drawn in the palette's text colour; the disabled
// look comes from the icon itself.
QIcon ButtonIcon(DBNavigator::Button which, const QColor& ink) {
  const int s = 16;
  QPixmap pixmap(s, s);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  // The tip sits at (tipX, 8) and the base is a vertical edge at baseX from y 3 to 13, so a tip
  // left of its base points left (First, Prior) and a tip right of it points right (Next, Last).
  auto triangle = [&](qreal tipX, qreal baseX) {
    QPainterPath path;
    path.moveTo(tipX, 8);
    path.lineTo(baseX, 3);
    path.lineTo(baseX, 13);
    path.closeSubpath();
    p.drawPath(path);
  };
  // Post and Cancel stroke this pen; every other picture is filled with the ink brush and no pen.
  QPen line(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  switch (which) {
    case DBNavigator::First:
      p.drawRect(QRectF(3, 3, 2, 10));
      triangle(5, 12);
      break;
    case DBNavigator::Prior:
      triangle(4, 11);
      break;
    case DBNavigator::Next:
      triangle(12, 5);
      break;
    case DBNavigator::Last:
      triangle(11, 4);
      p.drawRect(QRectF(11, 3, 2, 10));
      break;
    case DBNavigator::Insert:
      p.drawRect(QRectF(7, 3, 2, 10));
      p.drawRect(QRectF(3, 7, 10, 2));
      break;
    case DBNavigator::Delete:
      p.drawRect(QRectF(3, 7, 10, 2));
      break;
    case DBNavigator::Edit: {
      QPainterPath path;
      path.moveTo(8, 3);
      path.lineTo(13, 12);
      path.lineTo(3, 12);
      path.closeSubpath();
      p.drawPath(path);
      break;
    }
    case DBNavigator::Post:
      p.setPen(line);
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
      break;
    case DBNavigator::Cancel:
      // Lines ignore the brush, so unlike Post this case does not clear it.
      p.setPen(line);
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    case DBNavigator::Refresh: {
      p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::FlatCap));
      p.setBrush(Qt::NoBrush);
      // Angles are in sixteenths of a degree: the arc starts at 100° and runs 280° anticlockwise
      // to 380° (20°), leaving the gap from 20° to 100° at the top right, where the arrow head
      // below sits on the circle's top point (8, 3).
      p.drawArc(QRectF(3, 3, 10, 10), 100 * 16, 280 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      QPainterPath head;
      head.moveTo(8, 0.8);
      head.lineTo(11.5, 3.2);
      head.lineTo(8, 5.6);
      head.closeSubpath();
      p.drawPath(head);
      break;
    }
  }
  return QIcon(pixmap);
}

// A navigator button; the one chosen by the arrow keys shows a focus frame while the
// navigator has the focus.
class NavButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  void setMarked(bool marked) {
    // markFocused calls this for every button on each key and focus change; only a real change
    // repaints.
    if (marked == marked_) return;
    marked_ = marked;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QToolButton::paintEvent(event);
    if (!marked_) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Inset by 3 pixels so the frame is drawn inside the button's own edge.
    option.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }

 private:
  bool marked_ = false;
};

}  // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent) {
  // Tab only, so a mouse click on a button does not make the navigator the focused control.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(QStringLiteral("Navegador"));
  for (int i = 0; i < kButtonCount; ++i) {
    auto* button = new NavButton(this);
    // The enum order matches kHints and buttons_, so the index doubles as the Button value.
    const Button which = Button(i);
    const QString hint = ToQString(kHints[i]);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    // The pixmap holds this colour fixed; changeEvent draws the icons again when the palette
    // changes.
    button->setIcon(ButtonIcon(which, palette().color(QPalette::ButtonText)));
    button->setFocusPolicy(Qt::NoFocus);  // the navigator is the tab stop, not each button
    button->setAutoRaise(false);
    // Mouse clicks, the Space key and outside callers all pass through click(), so they share its
    // enabled check and the clicked signal.
    connect(button, &QToolButton::clicked, this, [this, which] { click(which); });
    buttons_[std::size_t(i)] = button;
  }
  // Each button gets at least 16 pixels, the size of its icon.
  setMinimumSize(kButtonCount * 16, 16);
  // With no data source bound every button starts disabled.
  updateButtons();
}

DBNavigator::~DBNavigator() {
  // Without this the source would go on calling a lambda that holds this destroyed navigator.
  if (source_) source_->unsubscribe(subscription_);
}

void DBNavigator::setDataSource(DataSource* source) {
  if (source == source_) return;
  if (source_) source_->unsubscribe(subscription_);
  source_ = source;
  // The subscription id is set to 0 when unbound, and updateButtons runs at once so the states
  // match the new dataset before any event arrives.
  subscription_ = source_ ? source_->subscribe([this](const DataEvent&) { updateButtons(); }) : 0;
  updateButtons();
}

void DBNavigator::updateButtons() {
  CachedDataSet* data = source_ ? source_->dataSet() : nullptr;
  const bool active = data && data->active();
  // Post and Cancel need Edit or Insert state, and Edit is offered only outside them.
  const bool editing = active && (data->state() == DataSetState::Edit || data->state() == DataSetState::Insert);
  // For example, with bof() true and eof() false, First and Prior are disabled while Next and Last
  // stay enabled.
  const bool up = active && !data->bof();
  const bool down = active && !data->eof();
  button(First)->setEnabled(up);
  button(Prior)->setEnabled(up);
  button(Next)->setEnabled(down);
  button(Last)->setEnabled(down);
  button(Insert)->setEnabled(active);
  button(Delete)->setEnabled(active && !data->isEmpty());
  button(Edit)->setEnabled(active && !editing);
  button(Post)->setEnabled(editing);
  button(Cancel)->setEnabled(editing);
  button(Refresh)->setEnabled(active);
}

void DBNavigator::click(Button which) {
  // click is public and Space reaches it too, so the button may be disabled here, or the whole
  // navigator may be.
  if (!button(which)->isEnabled() || !isEnabled()) return;
  run(which);
  // The states are set again before clicked is emitted, so its handlers see buttons that match the
  // dataset after the action.
  updateButtons();
  // Emitted whether the action ran, failed, was refused at the confirmation or found no dataset.
  RunHandler([&] { emit clicked(which); });
}

void DBNavigator::run(Button which) {
  CachedDataSet* data = source_ ? source_->dataSet() : nullptr;
  // With no dataset nothing runs; click still updates the buttons and emits clicked.
  if (!data) return;
  try {
    switch (which) {
      case First: data->first(); break;
      case Prior: data->prior(); break;
      case Next: data->next(); break;
      case Last: data->last(); break;
      case Insert: data->insert(); break;
      case Delete:
        // Only a Yes deletes; a No leaves the row and the dataset state as they were.
        if (Messages().Confirm("Excluir o registro?")) data->deleteRecord();
        break;
      case Edit: data->edit(); break;
      case Post: data->post(); break;
      case Cancel: data->cancel(); break;
      case Refresh: data->refresh(); break;
    }
  } catch (const std::exception& error) {
    // A failing dataset call ends here instead of leaving run(), so click still goes on to update
    // and emit.
    HandleError(error);
  }
}

void DBNavigator::resizeEvent(QResizeEvent*) {
  // The buttons share the width evenly, the last ones taking the leftover pixels.
  const int w = width(), h = height();
  int x = 0;
  for (int i = 0; i < kButtonCount; ++i) {
    // For example, width 105 gives right edges 10, 21, 31, 42, 52, 63, 73, 84, 94, 105, so widths
    // alternate 10 and 11 and the last edge always equals the full width.
    const int right = w * (i + 1) / kButtonCount;
    buttons_[std::size_t(i)]->setGeometry(x, 0, right - x, h);
    x = right;
  }
}

void DBNavigator::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int step = event->key() == Qt::Key_Right ? 1 : -1;
      for (int i = 1; i <= kButtonCount; ++i) {
        // Adding kButtonCount keeps the sum non-negative: from button 0 Left gives (0 - 1 + 10) %
        // 10 = 9 (Refresh), then 8 if that one is disabled; the tenth step returns to the current
        // button, so with none enabled the choice stays put.
        const int candidate = (focusedButton_ + step * i + kButtonCount) % kButtonCount;
        if (buttons_[std::size_t(candidate)]->isEnabled()) {
          focusedButton_ = candidate;
          break;
        }
      }
      markFocused();
      event->accept();
      return;
    }
    case Qt::Key_Space:
      // The chosen button may have been disabled since it was chosen; click then does nothing.
      click(Button(focusedButton_));
      event->accept();
      return;
    default:
      // Other keys, Tab among them, go on to QWidget so they leave the navigator as usual.
      QWidget::keyPressEvent(event);
  }
}

void DBNavigator::markFocused() {
  for (int i = 0; i < kButtonCount; ++i)
    static_cast<NavButton*>(buttons_[std::size_t(i)])->setMarked(hasFocus() && i == focusedButton_);
  // Screen readers learn the chosen button through this description, which changes with every
  // arrow key.
  setAccessibleDescription(buttons_[std::size_t(focusedButton_)]->accessibleName());
}

void DBNavigator::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Called after the base handler so hasFocus already gives the new state and the frame shows.
  markFocused();
}

void DBNavigator::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // The frame is removed here, because hasFocus is now false.
  markFocused();
}

void DBNavigator::contextMenuEvent(QContextMenuEvent* event) {
  // The signal comes first, so a handler can prepare the menu before exec shows it and waits until
  // it closes.
  RunHandler([&] { emit contextPopup(event->pos()); });
  if (popupMenu_) popupMenu_->exec(event->globalPos());
  event->accept();
}

void DBNavigator::changeEvent(QEvent* event) {
  // The icons are pixmaps painted in the old text colour, so each one is drawn again in the new
  // one.
  if (event->type() == QEvent::PaletteChange)
    for (int i = 0; i < kButtonCount; ++i)
      buttons_[std::size_t(i)]->setIcon(ButtonIcon(Button(i), palette().color(QPalette::ButtonText)));
  QWidget::changeEvent(event);
}
