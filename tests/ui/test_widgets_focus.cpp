// The key, focus and menu behaviour every data-aware control shares, on a plain control
// built over it (as a page editor or a picker's edit is), and a grid destroyed while it
// holds the focus.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "test_widgets_chain.h"
#include "ui/widgets/data_control.h"
#include "ui/widgets/db_grid.h"

// A text editor with no field behind it.
class PlainEditor : public DataControl<PlainEditor, QPlainTextEdit> {
  Q_OBJECT
 public:
  using DataControl::DataControl;

 signals:
  void keyPressed(QKeyEvent* event, bool* swallow);
  void focusEntered();
  void focusLeft();
  void contextPopup(const QPoint& pos);
};

namespace {

struct Window {
  QWidget window;
  PlainEditor* editor = new PlainEditor(&window);
  QLineEdit* other = new QLineEdit(&window);
  QStringList events;

  Window() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(editor);
    layout->addWidget(other);
    QObject::connect(editor, &PlainEditor::focusEntered, [this] { events << "entered"; });
    QObject::connect(editor, &PlainEditor::focusLeft, [this] { events << "left"; });
    window.show();
    QApplication::setActiveWindow(&window);
  }
  // The window active, the focus on the other control, nothing recorded yet.
  bool ready() {
    if (!QTest::qWaitForWindowActive(&window)) return false;
    other->setFocus(Qt::TabFocusReason);
    events.clear();
    return QApplication::focusWidget() == other;
  }
};

}  // namespace

class WidgetsFocusTest : public QObject {
  Q_OBJECT

 private slots:
  void aSwallowedKeyGoesNoFurther();
  void entersAndLeavesForAnotherControlOnly_data();
  void entersAndLeavesForAnotherControlOnly();
  void rightClickTellsTheScreenThenOpensItsMenu();
  void aFocusedGridGoesQuietly();
};

void WidgetsFocusTest::aSwallowedKeyGoesNoFurther() {
  Window w;
  QVERIFY(w.ready());
  w.editor->setFocus(Qt::TabFocusReason);
  QObject::connect(w.editor, &PlainEditor::keyPressed, [](QKeyEvent* event, bool* swallow) {
    *swallow = event->text() == "x";
  });
  QTest::keyClicks(w.editor, "axb");
  QCOMPARE(w.editor->toPlainText(), QString("ab"));
}

void WidgetsFocusTest::entersAndLeavesForAnotherControlOnly_data() {
  QTest::addColumn<int>("reason");
  QTest::addColumn<QString>("events");
  QTest::newRow("tab") << int(Qt::TabFocusReason) << "entered left entered";
  QTest::newRow("mouse") << int(Qt::MouseFocusReason) << "entered left entered";
  QTest::newRow("a menu over the window") << int(Qt::PopupFocusReason) << "entered";
  QTest::newRow("another window") << int(Qt::ActiveWindowFocusReason) << "entered";
}

// The editor is entered, the focus goes away for `reason` and comes back for it.
void WidgetsFocusTest::entersAndLeavesForAnotherControlOnly() {
  QFETCH(int, reason);
  QFETCH(QString, events);
  Window w;
  QVERIFY(w.ready());
  w.editor->setFocus(Qt::TabFocusReason);
  w.other->setFocus(Qt::FocusReason(reason));
  QCOMPARE(QApplication::focusWidget(), w.other);
  w.editor->setFocus(Qt::FocusReason(reason));
  QCOMPARE(w.events.join(' '), events);
}

void WidgetsFocusTest::rightClickTellsTheScreenThenOpensItsMenu() {
  Window w;
  QVERIFY(w.ready());
  QMenu menu(&w.window);
  menu.addAction("Copiar");
  w.editor->setPopupMenu(&menu);
  QCOMPARE(w.editor->popupMenu(), &menu);
  QStringList order;
  QPoint told;
  QObject::connect(w.editor, &PlainEditor::contextPopup, [&](const QPoint& pos) {
    told = pos;
    order << "contextPopup";
  });
  QObject::connect(&menu, &QMenu::aboutToShow, [&] {
    order << "menu";
    QTimer::singleShot(0, &menu, &QMenu::close);
  });
  QWidget* area = w.editor->viewport();  // where a scroll area gets its clicks
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 6), area->mapToGlobal(QPoint(5, 6)));
  QApplication::sendEvent(area, &event);
  QCOMPARE(order.join(' '), QString("contextPopup menu"));
  QCOMPARE(told, QPoint(5, 6));
  QVERIFY(event.isAccepted());
}

// The grid goes while it holds the focus (its cell editor open): the focus moves on, and
// no handler of the grid runs on the half-destroyed object.
void WidgetsFocusTest::aFocusedGridGoesQuietly() {
  WidgetDatabase db;
  db.addLocation("Manipula\xE7\xE3o");
  WidgetChain chain(db.connection, kLocationsSelect);
  QWidget window;
  auto* grid = new DBGrid(&window);
  grid->setDataSource(&chain.source);
  chain.data.open();
  auto* other = new QLineEdit(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(grid);
  layout->addWidget(other);
  window.show();
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  other->setFocus(Qt::TabFocusReason);
  QStringList events;
  QObject::connect(grid, &DBGrid::focusEntered, [&] { events << "entered"; });
  QObject::connect(grid, &DBGrid::focusLeft, [&] { events << "left"; });
  grid->setFocus(Qt::TabFocusReason);
  grid->edit(grid->model()->index(0, 0));
  QVERIFY(QApplication::focusWidget() != grid);
  QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
  QCOMPARE(events.join(' '), QString("entered"));
  delete grid;
  QCOMPARE(events.join(' '), QString("entered"));
}

QTEST_MAIN(WidgetsFocusTest)
#include "test_widgets_focus.moc"
