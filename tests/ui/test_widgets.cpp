// The data-aware edit, date edit, combo box and navigator over a real cached dataset, and
// Enter acting as Tab.
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "db/field.h"
#include "platform/messages.h"
#include "support/recording_sink.h"
#include "platform/text.h"
#include "test_widgets_chain.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/db_date_edit.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_navigator.h"
#include "ui/widgets/focus_chain.h"
#include "ui/widgets/qt_text.h"

namespace {

// Counts the keys that reach the window (where its cancel and default buttons live).
class KeyCounter : public QWidget {
 public:
  // Key codes in arrival order. Only keys that a child control leaves unaccepted propagate up to
  // this parent, so an empty list means every key was kept below.
  QList<int> keys;

 protected:
  // Records the key without calling the base class, so nothing else handles it at the window.
  void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// A window with the controls of one loss, over losses 1 (05/02/24) and 2 (no date).
struct Screen {
  WidgetDatabase db;
  // Created in the constructor only after the two losses exist, so the dataset's select sees them.
  std::unique_ptr<WidgetChain> chain;
  KeyCounter window;
  // Every control is parented to the window, which deletes them. Their construction order also
  // gives the default tab order: component, quantity, date, motive, then other.
  DBEdit* component = new DBEdit(&window);
  DBEdit* quantity = new DBEdit(&window);
  DBDateEdit* date = new DBDateEdit(&window);
  DBComboBox* motive = new DBComboBox(&window);
  QLineEdit* other = new QLineEdit(&window);

  Screen() {
    db.addLoss(1, 5, 2, 2024, "Avaria");
    // All-zero day, month and year give loss 2 no date.
    db.addLoss(2, 0, 0, 0);
    chain = std::make_unique<WidgetChain>(db.connection, kLossesSelect);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{component, quantity, date, motive, other}) layout->addWidget(w);
    // The edit binds with "Componente", yet the tests read the field as "COMPONENTE" and the edit
    // shows its value, so the lookup ignores case.
    component->setFieldName("Componente");
    quantity->setFieldName("QUANTIDADE");
    date->setFieldName("DATA");
    motive->setFieldName("MOTIVO");
    // Items are stored in Cp1252, hence the one accented item goes through Utf8ToCp1252.
    motive->setItems({"Furto / Roubo", "Avaria", "Vencimento", Utf8ToCp1252("Apreensão / Recolhim. ANVISA"),
                      "Perda no processo", "Coleta para controle de qualidade"});
    component->setDataSource(&chain->source);
    quantity->setDataSource(&chain->source);
    date->setDataSource(&chain->source);
    motive->setDataSource(&chain->source);
    // Opened after all four bindings, so every control shows row 1 as soon as the data opens.
    chain->data.open();
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();  // the tests enter the fields themselves
  }
  ~Screen() {
    // The body runs before any member is destroyed, so each control leaves the source while the
    // window, the controls and the chain all still exist.
    for (DBEdit* edit : {component, quantity, static_cast<DBEdit*>(date)}) edit->setDataSource(nullptr);
    motive->setDataSource(nullptr);
  }
  Field& field(const char* name) { return chain->data.fieldByName(name); }
  // Uses a tab reason and checks the focus really landed, so a refusing exit handler is caught at
  // once.
  void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w);
  }
};

}  // namespace

class WidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void typingEditsAndLeavingWritesTheField() {
    Screen s;
    QStringList order;
    // The exit handler records the field's value at the moment focusLeft fires. The expected
    // "exit:" entry with the new text shows the field is written before the signal.
    QObject::connect(s.component, &DBEdit::focusEntered, [&] { order << "enter"; });
    QObject::connect(s.component, &DBEdit::focusLeft, [&] {
      order << "exit:" + ToQString(s.field("COMPONENTE").asText());
    });
    QCOMPARE(s.component->text(), QStringLiteral("AGUA"));
    QCOMPARE(s.component->maxLength(), 70);
    s.focus(s.component);
    s.component->selectAll();
    QTest::keyClicks(s.component, QStringLiteral("Álcool"));
    // Typing alone moves the dataset into Edit, since the source's autoEdit is on by default.
    QVERIFY(s.chain->data.state() == DataSetState::Edit);
    QCOMPARE(s.field("COMPONENTE").asText(), std::string("AGUA"));  // not yet: written on leaving
    s.focus(s.other);
    QCOMPARE(s.field("COMPONENTE").asText(), std::string("\xC1lcool"));
    QCOMPARE(order, (QStringList{"enter", ToQString("exit:\xC1lcool")}));
  }

  void anExitHandlerMayGiveTheFocusBack() {
    Screen s;
    int enters = 0, exits = 0;
    QObject::connect(s.quantity, &DBEdit::focusEntered, [&] { ++enters; });
    QObject::connect(s.quantity, &DBEdit::focusLeft, [&] {
      // Taking the focus back inside the first focusLeft keeps the focus in the edit. The second
      // leave succeeds, and regaining the focus this way does not emit focusEntered again, so
      // enters stays 1.
      if (++exits == 1) s.quantity->setFocus();  // the first check fails
    });
    s.focus(s.quantity);
    s.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), s.quantity);
    s.other->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), s.other);
    QCOMPARE(enters, 1);
    QCOMPARE(exits, 2);
  }

  void aPostTakesTheTextOfTheFocusedEdit() {
    Screen s;
    s.focus(s.component);
    s.component->selectAll();
    QTest::keyClicks(s.component, "SAL");
    // The post happens while the edit still has the focus and was never left; it still writes the
    // edit's pending text.
    s.chain->data.post();
    QCOMPARE(s.chain->data.valueAt(0, s.field("COMPONENTE").index()).bytes, std::string("SAL"));
    // A screen's own setText counts as a change too, and waits in the edit for the post.
    s.chain->data.edit();
    s.component->setText(QStringLiteral("OUTRO"));
    QVERIFY(s.component->textModified());
    s.chain->data.post();
    QCOMPARE(s.chain->data.valueAt(0, s.field("COMPONENTE").index()).bytes, std::string("OUTRO"));
  }

  void aRefusedValueIsShownAndKeepsTheFocus() {
    Screen s;
    ScopedRecorder messages;
    int exits = 0;
    QObject::connect(s.quantity, &DBEdit::focusLeft, [&] { ++exits; });
    s.focus(s.quantity);
    // Leaving with "1x" by mouse shows the refusal, keeps the focus and the text, and emits no
    // focusLeft.
    QTest::keyClicks(s.quantity, "1x");
    s.other->setFocus(Qt::MouseFocusReason);
    QCOMPARE(messages.shown, std::vector<std::string>{"'1x' n\xE3o \xE9 um n\xFAmero v\xE1lido."});
    QCOMPARE(QApplication::focusWidget(), s.quantity);
    QCOMPARE(s.quantity->text(), QStringLiteral("1x"));
    QCOMPARE(exits, 0);

    // Enter on a refused value stops at the edit; corrected, it goes on to the window.
    QTest::keyClick(s.quantity, Qt::Key_Return);
    QCOMPARE(messages.shown.size(), std::size_t(2));
    QVERIFY(s.window.keys.isEmpty());
    s.quantity->selectAll();
    QTest::keyClicks(s.quantity, "2,5");
    QTest::keyClick(s.quantity, Qt::Key_Return);
    QCOMPARE(s.field("QUANTIDADE").asText(), std::string("2,5"));
    QCOMPARE(s.window.keys, QList<int>{Qt::Key_Return});
  }

  void withoutAutoEditTypingChangesNothing() {
    Screen s;
    // With autoEdit off, keys are dropped: the text is unchanged and the dataset stays in Browse.
    s.chain->source.autoEdit = false;
    s.focus(s.component);
    QTest::keyClicks(s.component, "X");
    QCOMPARE(s.component->text(), QStringLiteral("AGUA"));
    QVERIFY(s.chain->data.state() == DataSetState::Browse);
  }

  void keyHookMaySwallowAKey() {
    Screen s;
    // The hook gets each key and a flag. Setting the flag stops the edit's own handling, so this
    // Return never reaches the window and the hook moves the focus itself.
    QObject::connect(s.component, &DBEdit::keyPressed, [&](QKeyEvent* event, bool* swallow) {
      if (event->key() == Qt::Key_Return) {
        *swallow = true;
        FocusNextInTabOrder(s.component);
      }
    });
    s.focus(s.component);
    QTest::keyClick(s.component, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.quantity);
    QVERIFY(s.window.keys.isEmpty());
  }

  void dateEditTypesThroughItsMask_data() {
    QTest::addColumn<QString>("typed");
    // Holds either the field's text after leaving or the expected refusal message. The test tells
    // the two cases apart by whether a message was shown.
    QTest::addColumn<QByteArray>("stored");  // the field's text afterwards, or the message
    QTest::newRow("six digits") << QString("070324") << QByteArray("07/03/24");
    QTest::newRow("day and month of one digit") << QString("7/3/24") << QByteArray("07/03/24");
    QTest::newRow("blank clears") << QString() << QByteArray();
    QTest::newRow("year missing") << QString("0703") << QByteArray("'07/03/' n\xE3o \xE9 uma data v\xE1lida.");
    QTest::newRow("no such day") << QString("310224") << QByteArray("'31/02/24' n\xE3o \xE9 uma data v\xE1lida.");
  }
  void dateEditTypesThroughItsMask() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    Screen s;
    ScopedRecorder messages;
    QCOMPARE(s.date->text(), QStringLiteral("05/02/24"));
    s.focus(s.date);
    s.date->selectAll();
    // Select-all plus Delete leaves only the mask's placeholders. The cursor is then put back at 0
    // so typing fills the mask from its start.
    QTest::keyClick(s.date, Qt::Key_Delete);
    QCOMPARE(s.date->displayText(), QStringLiteral("__/__/__"));
    s.date->setCursorPosition(0);
    QTest::keyClicks(s.date, typed);
    s.other->setFocus(Qt::TabFocusReason);
    if (messages.shown.empty()) {
      QCOMPARE(s.field("DATA").asText(), stored.toStdString());
      QCOMPARE(QApplication::focusWidget(), s.other);
    } else {
      QCOMPARE(messages.shown.front(), stored.toStdString());
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.date));
      QVERIFY(s.field("DATA").asText() == "05/02/24");
    }
  }

  void escInTheDateEditRestoresThenGoesToTheWindow() {
    Screen s;
    s.focus(s.date);
    s.date->setCursorPosition(0);
    // Two digits typed at position 0 overwrite only the day. The first Esc restores the field's
    // text and is kept by the edit; the second, with nothing to restore, passes to the window.
    QTest::keyClicks(s.date, "11");
    QCOMPARE(s.date->text(), QStringLiteral("11/02/24"));
    QTest::keyClick(s.date, Qt::Key_Escape);
    QCOMPARE(s.date->text(), QStringLiteral("05/02/24"));
    QVERIFY(s.window.keys.isEmpty());
    QTest::keyClick(s.date, Qt::Key_Escape);
    QCOMPARE(s.window.keys, QList<int>{Qt::Key_Escape});
    // A plain edit never keeps Esc.
    s.focus(s.component);
    QTest::keyClicks(s.component, "X");
    // Even after a change, Esc in a plain edit is passed on, which makes two keys at the window.
    QTest::keyClick(s.component, Qt::Key_Escape);
    QCOMPARE(s.window.keys.size(), 2);
  }

  void comboBoxSearchesTheListAsLettersAreTyped_data() {
    QTest::addColumn<QString>("keys");
    // When true, a hook clears the text before each key, so every letter starts a new search: "av"
    // ends on the item for "v". Without it the letters add up, and "av" finds "Avaria".
    QTest::addColumn<bool>("emptiedBeforeEachKey");  // the motive box's own key handler
    QTest::addColumn<QString>("shown");
    QTest::newRow("v") << "v" << false << "Vencimento";
    QTest::newRow("p: the first of several") << "p" << false << "Perda no processo";
    QTest::newRow("accent ignores case") << "APREENS\u00C3" << false << "Apreensão / Recolhim. ANVISA";
    QTest::newRow("co") << "co" << false << "Coleta para controle de qualidade";
    QTest::newRow("no item: as typed") << "xy" << false << "xy";
    QTest::newRow("a then v, emptied") << "av" << true << "Vencimento";
    QTest::newRow("a then v: a search for av") << "av" << false << "Avaria";
  }
  void comboBoxSearchesTheListAsLettersAreTyped() {
    QFETCH(QString, keys);
    QFETCH(bool, emptiedBeforeEachKey);
    QFETCH(QString, shown);
    Screen s;
    if (emptiedBeforeEachKey)
      QObject::connect(s.motive, &DBComboBox::keyPressed, [&](QKeyEvent*, bool*) { s.motive->setText({}); });
    QCOMPARE(s.motive->text(), QStringLiteral("Avaria"));
    s.focus(s.motive);
    // Emptied first, so the search starts from no text rather than from the row's motive.
    s.motive->setText({});
    QTest::keyClicks(s.motive, keys);
    QCOMPARE(s.motive->text(), shown);
    s.focus(s.other);
    // Leaving writes the shown text to the field as it stands, including unmatched text such as
    // "xy".
    QCOMPARE(ToQString(s.field("MOTIVO").asText()), shown);
  }

  void navigatorButtonsAreNamedAndFollowTheDataset() {
    Screen s;
    DBNavigator nav(&s.window);
    nav.setDataSource(&s.chain->source);
    const QStringList hints = {"Primeiro", "Anterior", "Próximo", "Último", "Inserir",
                               "Excluir",  "Editar",   "Gravar",  "Cancelar", "Atualizar"};
    // Returns "names" if any button's accessible name or tool tip differs from its hint, or if the
    // button shows text. Otherwise it returns one '1' or '0' per button, in button order.
    auto enabled = [&] {
      QString states;
      for (int i = 0; i < DBNavigator::kButtonCount; ++i) {
        QToolButton* b = nav.button(DBNavigator::Button(i));
        if (b->accessibleName() != hints[i] || b->toolTip() != hints[i] || !b->text().isEmpty()) return QString("names");
        states += b->isEnabled() ? '1' : '0';
      }
      return states;
    };
    //                      first prior next last ins del edit post cancel refresh
    QCOMPARE(enabled(), QString("0011111001"));  // just opened: on the first row
    nav.click(DBNavigator::Last);
    QCOMPARE(enabled(), QString("1100111001"));
    nav.click(DBNavigator::Edit);
    QCOMPARE(enabled(), QString("1100110111"));
    nav.click(DBNavigator::Cancel);
    s.chain->data.close();
    QCOMPARE(enabled(), QString("0000000000"));
  }

  void navigatorAsksBeforeDeletingAndReportsErrors() {
    Screen s;
    ScopedRecorder messages;
    DBNavigator nav(&s.window);
    nav.setDataSource(&s.chain->source);
    // A refused question leaves both records, and an accepted one deletes the current record. The
    // same question is asked each time.
    messages.answer = false;
    nav.click(DBNavigator::Delete);
    QCOMPARE(s.chain->data.recordCount(), 2);
    messages.answer = true;
    nav.click(DBNavigator::Delete);
    QCOMPARE(s.chain->data.recordCount(), 1);
    QCOMPARE(messages.asked, (std::vector<std::string>{"Excluir o registro?", "Excluir o registro?"}));
    // Refresh with a change not written back: the engine's error is shown, nothing breaks.
    nav.click(DBNavigator::Refresh);
    QCOMPARE(messages.shown, std::vector<std::string>{"Must apply updates before refreshing data"});
  }

  void enterMovesLikeTab() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* disabled = new QLineEdit;
    auto* hidden = new QLineEdit;
    auto* box = new DBComboBox;
    auto* label = new QLabel(QStringLiteral("&Local"));
    auto* last = new QLineEdit;
    for (QWidget* w : std::initializer_list<QWidget*>{first, disabled, hidden, label, box, last}) layout->addWidget(w);
    disabled->setEnabled(false);
    window.show();
    hidden->hide();
    box->setLabel(label);
    // The box takes its accessible name from the label's text without the '&' mnemonic.
    QCOMPARE(box->accessibleName(), QStringLiteral("Local"));
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    // Each call skips the disabled edit, the hidden edit and the label, which takes no focus, and
    // returns true when it moved. From the last control it wraps round to the first.
    QVERIFY(FocusNextInTabOrder(first));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    QVERIFY(FocusNextInTabOrder(box));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(last));
    QVERIFY(FocusNextInTabOrder(last));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(first));
  }
};

// Generates main(), which creates the application and runs every slot of WidgetsTest.
QTEST_MAIN(WidgetsTest)
#include "test_widgets.moc"
