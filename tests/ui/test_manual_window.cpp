// The manual window over a real manual database and a real Tutorial.ini: placement, the
// subject's pages, paging, the length warning, adding and deleting pages, and "Ajuda" on
// the loss panel opening it on the field's subject.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "app/manual_placement.h"
#include "store/data_module.h"
#include "platform/suite_paths.h"
#include "platform/system.h"
#include "ui/manual/manual_window.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/qt_text.h"
#include "shell_fixture.h"
#include "support/headless_workstation.h"

namespace {

// Most tests use this subject's pages. It is also the subject that help on the loss panel's
// quantity field opens in the last test.
const char* const kSubject = "QUANTIDADE - Perdas";

// The pages of the manual database and one manual window at a time over them.
class ManualFixture {
 public:
  // Each fixture creates a fresh manual database and keeps its connection parameters for the
  // direct SQL below.
  ManualFixture() { params = suite.createManualDatabase(); }
  // The window is released first because it was built on dm, which belongs to station.
  ~ManualFixture() { manual.reset(); }

  // Writes a row directly, bypassing the window, with subject and text escaped by Quoted. Tests
  // use it to seed pages and to play another workstation storing a page.
  void AddPage(const std::string& subject, int page, const std::string& text) const {
    ExecSql(params, "insert into TUTORIAL (ASSUNTO, PAGINA, TEXTO) values ('" + Quoted(subject) + "', " +
                        std::to_string(page) + ", '" + Quoted(text) + "')");
  }

  // Pages 1, 2, ... with these texts.
  void AddPages(const std::string& subject, const std::vector<std::string>& texts) const {
    // Index 0 becomes page 1. For example, {"um", "dois"} gives pages 1 and 2.
    for (std::size_t i = 0; i < texts.size(); ++i) AddPage(subject, int(i) + 1, texts[i]);
  }

  // Page number and text (UTF-8, "<null>" for none) of the subject's stored pages.
  std::vector<QStringList> Pages(const std::string& subject) const {
    // Rows are ordered by PAGINA, so index 0 is always the subject's lowest stored page.
    return QueryRows(params, "select PAGINA, TEXTO from TUTORIAL where ASSUNTO = '" + Quoted(subject) +
                                 "' order by PAGINA");
  }
  QList<int> PageNumbers(const std::string& subject) const {
    QList<int> numbers;
    for (const QStringList& row : Pages(subject)) numbers << row[0].toInt();
    return numbers;
  }

  // Shows a new window on the subject and waits until it has opened its pages.
  bool Open(const std::string& subject) {
    // Any earlier window is destroyed by the assignment. The method returns false if the window is
    // never exposed or its pages data set never opens before the wait times out.
    manual = std::make_unique<ManualWindow>(dm, subject);
    manual->show();
    if (!QTest::qWaitForWindowExposed(manual.get())) return false;
    return QTest::qWaitFor([this] { return dm.manualPages.list().active(); });
  }
  void Close() {
    // Closing is what stores a pending page, closes the pages data set and writes Tutorial.ini.
    // Only after that is the window destroyed.
    manual->close();
    manual.reset();
  }

  // Plain text as the edit holds it. A stored CR LF reads back here as a single "\n".
  QString Text() const { return manual->pageEdit->toPlainText(); }
  // Gives 0 when the pages data set is closed, as before opening or after closing, so a call at
  // those times still returns a value.
  int Page() const { return dm.manualPages.list().active() ? int(dm.manualPages.list().fieldByName("PAGINA").asInteger()) : 0; }

  // Doubles every apostrophe for an SQL string literal. For example, D'A becomes D''A.
  static std::string Quoted(const std::string& text) {
    std::string out;
    for (char c : text) {
      out += c;
      if (c == '\'') out += '\'';
    }
    return out;
  }

  TempSuite suite;
  ConnectParams params;
  ScopedRecorder messages;
  // Must come after suite, since it is built on the suite's folder. dm then refers into it, which
  // is why members are declared in this order.
  HeadlessWorkstation station{suite.folder()};
  DataModule& dm = station.workstation.data;
  std::unique_ptr<ManualWindow> manual;
};

// The page menu is opened by emitting the edit's context-menu signal at its centre instead of a
// right-click. The helper waits for the menu, clicks the action's centre, then waits for the menu
// to close. A failed QVERIFY here only returns from the helper, not from the test.
void ClickMenuItem(ManualWindow& window, QAction* action) {
  window.pageEdit->setFocus();
  emit window.pageEdit->customContextMenuRequested(window.pageEdit->rect().center());
  QVERIFY(QTest::qWaitFor([&] { return window.pageMenu->isVisible(); }));
  QTest::mouseClick(window.pageMenu, Qt::LeftButton, {}, window.pageMenu->actionGeometry(action).center());
  QVERIFY(QTest::qWaitFor([&] { return !window.pageMenu->isVisible(); }));
}

// Counts the workstation's beeps while it lives.
struct BeepCounter {
  // Every beep increments the counter while the object lives. The destructor removes the handler
  // so no beep reaches a destroyed counter.
  BeepCounter() { SetBeepHandler([this] { ++beeps; }); }
  ~BeepCounter() { SetBeepHandler(nullptr); }
  int beeps = 0;
};

}  // namespace

class ManualWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void firstUseCreatesThePlacementFileAndOpensAtTheDefaults();
  void placementComesFromTheFile_data();
  void placementComesFromTheFile();
  void movedAndResizedWindowReopensAtItsNewPlace();
  void placementOffTheScreenIsBroughtBack_data();
  void placementOffTheScreenIsBroughtBack();
  void controlsAreNamedForAssistiveTechnology();
  void opensOnTheLowestPageOfTheSubject();
  void pagingStoresAChangedPageAndDropsAnUnchangedEdit();
  void emptySubjectOpensOnAnUnstoredPageOne_data();
  void emptySubjectOpensOnAnUnstoredPageOne();
  void typingPastTheLimitBeepsAndWarns();
  void linesAreStoredWithWindowsLineEnds();
  void addingTakesTheHighestPagePlusOne();
  void deletingMovesToTheNextOrPreviousPage();
  void deletingTheOnlyPageEmptiesTheSubject();
  void subjectsWithAccentsAndQuotes_data();
  void subjectsWithAccentsAndQuotes();
  void aPageThatCannotBeStoredOnClosingIsReported();
  void helpOnQuantityOpensItsManualPages();
};

void ManualWindowTest::firstUseCreatesThePlacementFileAndOpensAtTheDefaults() {
  ManualFixture f;
  f.AddPage(kSubject, 1, "um");
  // No placement file exists before the first opening. The opening writes one with the default
  // values.
  QVERIFY(!FileExists(f.suite.file("Tutorial.ini")));
  QVERIFY(f.Open(kSubject));
  ManualWindow& w = *f.manual;
  QCOMPARE(w.windowTitle(), QString("Manual do KESTRODA"));
  QCOMPARE(w.objectName(), QString("Form2"));
  QVERIFY(w.isModal());
  QCOMPARE(QByteArray::fromStdString(f.suite.read("Tutorial.ini")), QByteArray::fromStdString(ManualPlacementText({})));
  // Default frame 300,200 at 513 x 272. The page edit below is 24 narrower and 130 lower, 489 x
  // 142, the same relation checked for any size.
  QCOMPARE(w.frameGeometry(), QRect(300, 200, 513, 272));
  // The layout for 513 x 272: half the width is 256 (256.5 to the even neighbour).
  QCOMPARE(w.pageEdit->geometry(), QRect(6, 64, 489, 142));
  QCOMPARE(w.subjectEdit->geometry(), QRect(6, 6, 489, 51));
  // The buttons sit 60 above the bottom: 272 - 60 = 212. The next button starts at half the width
  // less 8: 256 - 8 = 248.
  QCOMPARE(w.previousButton->x(), 2);
  QCOMPARE(w.previousButton->y(), 212);
  QCOMPARE(w.previousButton->width(), 245);
  QCOMPARE(w.nextButton->x(), 248);
  QCOMPARE(w.nextButton->y(), 212);
  QCOMPARE(w.nextButton->width(), 245);
}

void ManualWindowTest::placementComesFromTheFile_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QRect>("frame");
  // All four values are read whatever their order, and leading zeros are ignored, so 0300 gives a
  // height of 300.
  QTest::newRow("lines in another order")
      << QByteArray("LARGURA...............: 600\r\nALTURA................: 0300\r\n"
                    "MARGEM ESQUERDA.......: 040\r\nMARGEM SUPERIOR.......: 030\r\n")
      << QRect(40, 30, 600, 300);
  // Unknown lines are skipped, and missing labels keep their defaults: left 300 and height 272.
  QTest::newRow("extra lines, a label missing")
      << QByteArray("POSICAO E FORMATO DO TUTORIAL\r\n=============================\r\nOUTRA LINHA\r\n"
                    "MARGEM SUPERIOR.......: 050\r\nLARGURA...............: 640\r\n")
      << QRect(300, 50, 640, 272);
  // A value that is no number falls back to its default, here a height of 272.
  QTest::newRow("a value that is no number") << QByteArray("ALTURA................: alto\r\nLARGURA...............: 600\r\n")
                                              << QRect(300, 200, 600, 272);
}

void ManualWindowTest::placementComesFromTheFile() {
  QFETCH(QByteArray, file);
  QFETCH(QRect, frame);
  ManualFixture f;
  f.suite.write("Tutorial.ini", file.toStdString());
  QVERIFY(f.Open(kSubject));
  QCOMPARE(f.manual->frameGeometry(), frame);
  QCOMPARE(f.manual->pageEdit->size(), QSize(frame.width() - 24, frame.height() - 130));
  // Opening reads the file without rewriting it, so the bytes are unchanged while the window is
  // open.
  QCOMPARE(QByteArray::fromStdString(f.suite.read("Tutorial.ini")), file);  // read, not rewritten
  f.Close();
  // The fields go top, left, height, width. Closing rewrites the file in its canonical form, with
  // no extra lines and in fixed order.
  const ManualPlacement written{frame.top(), frame.left(), frame.height(), frame.width()};
  QCOMPARE(QByteArray::fromStdString(f.suite.read("Tutorial.ini")), QByteArray::fromStdString(ManualPlacementText(written)));
}

void ManualWindowTest::movedAndResizedWindowReopensAtItsNewPlace() {
  ManualFixture f;
  QVERIFY(f.Open(kSubject));
  // Dragged partly off the left of the screen and made larger.
  f.manual->move(-8, 95);
  // 513 + 102 = 615 wide and 272 + 128 = 400 high.
  f.manual->resize(f.manual->width() + 102, f.manual->height() + 128);
  QCOMPARE(f.manual->frameGeometry(), QRect(-8, 95, 615, 400));
  QCOMPARE(f.manual->nextButton->x(), 300);  // half of 615 is 307.5, to the even 308
  // 400 - 60 = 340, keeping the buttons 60 above the bottom.
  QCOMPARE(f.manual->nextButton->y(), 340);
  f.Close();
  const std::string file = f.suite.read("Tutorial.ini");
  // A negative margin is written with its sign and three digits, as -008.
  QVERIFY(file.find("MARGEM ESQUERDA.......: -008\r\n") != std::string::npos);
  QVERIFY(file.find("MARGEM SUPERIOR.......: 095\r\n") != std::string::npos);
  // Whether a window may stay off the screen is the window system's choice; size and top
  // come back as they were.
  QVERIFY(f.Open(kSubject));
  // Only size and top are asserted here, because the window system may move the window back from
  // the left edge.
  QCOMPARE(f.manual->frameGeometry().size(), QSize(615, 400));
  QCOMPARE(f.manual->frameGeometry().top(), 95);
  // A move to an ordinary place comes back exactly on the next opening.
  f.manual->move(40, 60);
  f.Close();
  QVERIFY(f.Open(kSubject));
  QCOMPARE(f.manual->frameGeometry(), QRect(40, 60, 615, 400));
}

void ManualWindowTest::placementOffTheScreenIsBroughtBack_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QRect>("frame");  // on the offscreen platform's screen, 800 x 800
  // The width is limited to the screen's 800, and the frame ends 160 high, as asserted.
  QTest::newRow("huge width, negative height")
      << QByteArray("ALTURA................: -99999999\r\nLARGURA...............: 2147483647\r\n")
      << QRect(300, 200, 800, 160);
  // The window ends with its top-left corner at 700,700, that is 100 pixels inside the right and
  // bottom edges of the 800 x 800 screen.
  QTest::newRow("far past the bottom right")
      << QByteArray("MARGEM SUPERIOR.......: 99999\r\nMARGEM ESQUERDA.......: 99999\r\n") << QRect(700, 700, 513, 272);
  // A top far above the screen is brought to 0, while the left of 40 is kept.
  QTest::newRow("far above")
      << QByteArray("MARGEM SUPERIOR.......: -99999\r\nMARGEM ESQUERDA.......: 040\r\n") << QRect(40, 0, 513, 272);
}

// Values that would put the window where it cannot be seen or reached are brought onto the
// screen, and what is written back is the window as it was shown.
void ManualWindowTest::placementOffTheScreenIsBroughtBack() {
  QFETCH(QByteArray, file);
  QFETCH(QRect, frame);
  // The expected frames hold only for this screen, so the test fails first if the screen differs.
  QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
  ManualFixture f;
  f.suite.write("Tutorial.ini", file.toStdString());
  QVERIFY(f.Open(kSubject));
  QCOMPARE(f.manual->frameGeometry(), frame);
  f.Close();
  const ManualPlacement written{frame.top(), frame.left(), frame.height(), frame.width()};
  QCOMPARE(QByteArray::fromStdString(f.suite.read("Tutorial.ini")), QByteArray::fromStdString(ManualPlacementText(written)));
}

void ManualWindowTest::controlsAreNamedForAssistiveTechnology() {
  ManualFixture f;
  QVERIFY(f.Open(kSubject));
  ManualWindow& w = *f.manual;
  QCOMPARE(w.subjectEdit->objectName(), QString("DBEdit1"));
  QCOMPARE(w.pageEdit->objectName(), QString("DBRichEdit1"));
  QCOMPARE(w.previousButton->objectName(), QString("BitBtn2"));
  QCOMPARE(w.nextButton->objectName(), QString("BitBtn1"));
  QCOMPARE(w.warningPanel->objectName(), QString("Aviso"));
  // Each of the five controls must have a non-empty accessible name. On failure the message names
  // the control by its objectName.
  for (QWidget* control : {static_cast<QWidget*>(w.subjectEdit), static_cast<QWidget*>(w.pageEdit),
                           static_cast<QWidget*>(w.previousButton), static_cast<QWidget*>(w.nextButton),
                           static_cast<QWidget*>(w.warningPanel)})
    QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
  QCOMPARE(w.pageMenu->objectName(), QString("PopupMenu1"));
  QCOMPARE(w.addPageAction->objectName(), QString("Incluirnovapgina1"));
  QCOMPARE(w.addPageAction->text(), QString::fromUtf8("Incluir nova página"));
  QCOMPARE(w.deletePageAction->objectName(), QString("Excluirpginacorrente1"));
  QCOMPARE(w.deletePageAction->text(), QString::fromUtf8("Excluir página corrente"));
  QStringList labels;
  for (QLabel* label : w.warningPanel->findChildren<QLabel*>()) labels << label->text();
  // The labels are compared in child order, spelling included.
  QCOMPARE(labels, QStringList({"PROBLEMA:", "Foi ultrapassado o limite de", QString::fromUtf8("1000 caracteres por página."),
                                QString::fromUtf8("O texto excedente não será"), "gravado no tutorial.",
                                QString::fromUtf8("SOLUÇAO:"), QString::fromUtf8("Crie uma nova página e "),
                                "cole nela o texto excedente."}));
  QCOMPARE(w.warningPanel->geometry(), QRect(5, 4, 242, 173));
  // The warning stays hidden until a page goes past its length limit.
  QVERIFY(!w.warningPanel->isVisible());
}

void ManualWindowTest::opensOnTheLowestPageOfTheSubject() {
  ManualFixture f;
  // Pages are added out of order, and another subject also has a page 1. The window opens on this
  // subject's page 1.
  f.AddPage(kSubject, 3, "tres");
  f.AddPage(kSubject, 1, "um\r\nlinha dois");
  f.AddPage("OUTRO", 1, "outro");
  QVERIFY(f.Open(kSubject));
  QCOMPARE(f.manual->subjectEdit->text(), QString(kSubject));
  QCOMPARE(f.Page(), 1);
  QCOMPARE(f.Text(), QString("um\nlinha dois"));
  QCOMPARE(f.manual->pageEdit->toolTip(), QString("14"));  // the length as stored, CR LF counted
  QVERIFY(f.manual->nextButton->isEnabled());
  QVERIFY(f.manual->previousButton->isEnabled());
  // The page opens already in Edit. The count of 2 covers only this subject's pages.
  QCOMPARE(f.dm.manualPages.list().state(), DataSetState::Edit);
  QCOMPARE(f.dm.manualPages.list().recordCount(), 2);
}

void ManualWindowTest::pagingStoresAChangedPageAndDropsAnUnchangedEdit() {
  ManualFixture f;
  f.AddPages(kSubject, {"um", "dois", "tres"});
  QVERIFY(f.Open(kSubject));
  ManualWindow& w = *f.manual;
  // The "!" is appended to page 1. Moving to the next page stores it at once in the database and
  // leaves no pending change.
  w.pageEdit->moveCursor(QTextCursor::End);
  QTest::keyClicks(w.pageEdit, "!");
  QTest::mouseClick(w.nextButton, Qt::LeftButton);
  QCOMPARE(f.Page(), 2);
  QCOMPARE(f.Text(), QString("dois"));
  QCOMPARE(f.Pages(kSubject)[0][1], QString("um!"));
  QCOMPARE(f.dm.manualPages.list().changeCount(), 0);
  QTest::mouseClick(w.nextButton, Qt::LeftButton);
  QCOMPARE(f.Page(), 3);
  // Each page reached is put in Edit again.
  QCOMPARE(f.dm.manualPages.list().state(), DataSetState::Edit);
  // On the last page next does nothing; the button stays enabled.
  QTest::mouseClick(w.nextButton, Qt::LeftButton);
  QCOMPARE(f.Page(), 3);
  QVERIFY(w.nextButton->isEnabled());
  // Three clicks back from page 3 land on page 1. The third click does nothing, as next does on
  // the last page.
  QTest::mouseClick(w.previousButton, Qt::LeftButton);
  QTest::mouseClick(w.previousButton, Qt::LeftButton);
  QTest::mouseClick(w.previousButton, Qt::LeftButton);
  QCOMPARE(f.Page(), 1);
  QCOMPARE(f.Text(), QString("um!"));
  QCOMPARE(f.Pages(kSubject), (std::vector<QStringList>{{"1", "um!"}, {"2", "dois"}, {"3", "tres"}}));
  f.Close();
  // Closing the window closes the pages data set.
  QVERIFY(!f.dm.manualPages.list().active());
}

void ManualWindowTest::emptySubjectOpensOnAnUnstoredPageOne_data() {
  QTest::addColumn<bool>("byAdding");
  QTest::newRow("stored on closing") << false;
  QTest::newRow("stored before the added page") << true;
}

void ManualWindowTest::emptySubjectOpensOnAnUnstoredPageOne() {
  QFETCH(bool, byAdding);
  ManualFixture f;
  f.AddPage("OUTRO", 4, "outro");
  QVERIFY(f.Open(kSubject));
  ManualWindow& w = *f.manual;
  QCOMPARE(f.Page(), 1);
  // A subject with no pages opens on page 1 in Insert, not yet stored, with both paging buttons
  // disabled.
  QCOMPARE(f.dm.manualPages.list().state(), DataSetState::Insert);
  QCOMPARE(w.subjectEdit->text(), QString(kSubject));
  QVERIFY(!w.nextButton->isEnabled());
  QVERIFY(!w.previousButton->isEnabled());
  // QTRY is used because the focus may only reach the edit after pending events are processed.
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.pageEdit));
  QVERIFY(f.Pages(kSubject).empty());
  QTest::keyClicks(w.pageEdit, "primeira");
  if (byAdding) {
    // Adding stores the typed page 1 first. Page 2 is then stored at once with no text, shown as
    // "<null>".
    ClickMenuItem(w, w.addPageAction);
    QCOMPARE(f.Page(), 2);
    QCOMPARE(f.Text(), QString());
    QVERIFY(w.nextButton->isEnabled());
    QVERIFY(w.previousButton->isEnabled());
    QCOMPARE(f.Pages(kSubject), (std::vector<QStringList>{{"1", "primeira"}, {"2", "<null>"}}));
  }
  f.Close();
  QCOMPARE(f.Pages(kSubject)[0], QStringList({"1", "primeira"}));
  QCOMPARE(f.PageNumbers(kSubject), byAdding ? QList<int>({1, 2}) : QList<int>({1}));
}

void ManualWindowTest::typingPastTheLimitBeepsAndWarns() {
  ManualFixture f;
  // 998 characters, so typing "bc" reaches exactly the 1000-character limit without a beep.
  f.AddPage(kSubject, 1, std::string(998, 'a'));
  QVERIFY(f.Open(kSubject));
  ManualWindow& w = *f.manual;
  BeepCounter counter;
  w.pageEdit->moveCursor(QTextCursor::End);
  QTest::keyClicks(w.pageEdit, "bc");
  QCOMPARE(w.pageEdit->toolTip(), QString("1000"));
  QCOMPARE(counter.beeps, 0);
  QVERIFY(!w.warningPanel->isVisible());
  // The 1001st character beeps and shows the warning. The tooltip shows the current length.
  QTest::keyClicks(w.pageEdit, "d");
  QCOMPARE(w.pageEdit->toolTip(), QString("1001"));
  QCOMPARE(counter.beeps, 1);
  QVERIFY(w.warningPanel->isVisible());
  // Going back to 1000 hides the warning again.
  QTest::keyClick(w.pageEdit, Qt::Key_Backspace);
  QCOMPARE(w.pageEdit->toolTip(), QString("1000"));
  QVERIFY(!w.warningPanel->isVisible());
  QTest::keyClicks(w.pageEdit, "ef");
  // "ef" makes 1001 and 1002, two more beeps, for 1 + 2 = 3 in all.
  QCOMPARE(counter.beeps, 3);  // each character beyond the limit
  f.Close();
  // What goes beyond the limit is not stored; the rest is.
  QCOMPARE(f.Pages(kSubject)[0][1], QString(998, 'a') + "bc");
}

void ManualWindowTest::linesAreStoredWithWindowsLineEnds() {
  ManualFixture f;
  f.AddPage(kSubject, 1, "");
  QVERIFY(f.Open(kSubject));
  QTest::keyClicks(f.manual->pageEdit, "a");
  // Return is stored as CR LF, so "a", Return, "b" counts 4 in the tooltip.
  QTest::keyClick(f.manual->pageEdit, Qt::Key_Return);
  QTest::keyClicks(f.manual->pageEdit, "b");
  QCOMPARE(f.manual->pageEdit->toolTip(), QString("4"));
  f.Close();
  QCOMPARE(f.Pages(kSubject)[0][1], QString("a\r\nb"));
}

void ManualWindowTest::addingTakesTheHighestPagePlusOne() {
  ManualFixture f;
  f.AddPage(kSubject, 1, "um");
  f.AddPage(kSubject, 2, "dois");
  // Page 5 is the highest for this subject, so the new page is 6. Page 9 of the other subject is
  // ignored.
  f.AddPage(kSubject, 5, "cinco");
  f.AddPage("OUTRO", 9, "outro");
  QVERIFY(f.Open(kSubject));
  // The ">" goes at the start of page 1, since the cursor was not moved. That page is stored as
  // ">um" before the new one is added.
  QTest::keyClicks(f.manual->pageEdit, ">");
  ClickMenuItem(*f.manual, f.manual->addPageAction);
  QCOMPARE(f.Page(), 6);
  QCOMPARE(f.Text(), QString());
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.manual->pageEdit));
  QCOMPARE(f.PageNumbers(kSubject), QList<int>({1, 2, 5, 6}));
  QCOMPARE(f.Pages(kSubject)[0][1], QString(">um"));  // the edited page was stored first
  QTest::keyClicks(f.manual->pageEdit, "seis");
  f.Close();
  QCOMPARE(f.Pages(kSubject)[3], QStringList({"6", "seis"}));
}

void ManualWindowTest::deletingMovesToTheNextOrPreviousPage() {
  ManualFixture f;
  f.AddPages(kSubject, {"um", "dois", "tres"});
  QVERIFY(f.Open(kSubject));
  ManualWindow& w = *f.manual;
  // Deleting page 2 moves on to the next page, 3. Deleting page 3, the last, moves back to page 1.
  // Neither delete asks for confirmation.
  QTest::mouseClick(w.nextButton, Qt::LeftButton);
  ClickMenuItem(w, w.deletePageAction);
  QVERIFY(f.messages.asked.empty());  // without asking
  QCOMPARE(f.Page(), 3);
  QCOMPARE(f.Text(), QString("tres"));
  QCOMPARE(f.PageNumbers(kSubject), QList<int>({1, 3}));
  QVERIFY(w.nextButton->isEnabled());
  ClickMenuItem(w, w.deletePageAction);
  QCOMPARE(f.Page(), 1);
  QCOMPARE(f.Text(), QString("um"));
  QCOMPARE(f.PageNumbers(kSubject), QList<int>({1}));
  // With a single page left, both paging buttons are disabled.
  QVERIFY(!w.nextButton->isEnabled());
  QVERIFY(!w.previousButton->isEnabled());
  QVERIFY(f.messages.shown.empty());
}

void ManualWindowTest::deletingTheOnlyPageEmptiesTheSubject() {
  ManualFixture f;
  f.AddPage(kSubject, 1, "unica");
  QVERIFY(f.Open(kSubject));
  // Deleting the only page leaves no stored page and makes the edit read-only.
  ClickMenuItem(*f.manual, f.manual->deletePageAction);
  QVERIFY(f.Pages(kSubject).empty());
  QCOMPARE(f.Text(), QString());
  QVERIFY(f.manual->pageEdit->isReadOnly());  // no page to write on until one is added
  QVERIFY(!f.manual->nextButton->isEnabled());
  f.Close();
  QVERIFY(f.Pages(kSubject).empty());
  QVERIFY(f.messages.shown.empty());
  // The next opening starts a fresh page 1, stored on closing.
  QVERIFY(f.Open(kSubject));
  QCOMPARE(f.Page(), 1);
  QVERIFY(!f.manual->pageEdit->isReadOnly());
  f.Close();
  QCOMPARE(f.PageNumbers(kSubject), QList<int>({1}));
}

void ManualWindowTest::subjectsWithAccentsAndQuotes_data() {
  QTest::addColumn<QString>("subject");
  QTest::newRow("accent") << QString::fromUtf8("CÓDIGO - Perdas");
  // Apostrophes and SQL-like text check the quoting in the window's own queries as well as in
  // Quoted. The other subject's page 7 must come through unchanged.
  QTest::newRow("apostrophe") << QString::fromUtf8("D'ÁVILA ' or ''='");
}

void ManualWindowTest::subjectsWithAccentsAndQuotes() {
  QFETCH(QString, subject);
  // The subject is converted with FromQString for the SQL and for the window. The edit must still
  // show the original QString.
  const std::string cp = FromQString(subject);
  ManualFixture f;
  f.AddPage(cp, 1, "primeira");
  f.AddPage("OUTRO", 7, "outro");
  QVERIFY(f.Open(cp));
  QCOMPARE(f.manual->subjectEdit->text(), subject);
  QCOMPARE(f.Text(), QString("primeira"));
  ClickMenuItem(*f.manual, f.manual->addPageAction);
  QCOMPARE(f.Page(), 2);
  f.Close();
  QCOMPARE(f.PageNumbers(cp), QList<int>({1, 2}));
  QCOMPARE(f.PageNumbers("OUTRO"), QList<int>({7}));
  QVERIFY(f.messages.shown.empty());
}

void ManualWindowTest::aPageThatCannotBeStoredOnClosingIsReported() {
  ManualFixture f;
  QVERIFY(f.Open(kSubject));
  // The window's unstored page 1 conflicts with the row inserted directly just below. Closing
  // raises exactly one message, still closes the window and the pages data set, and keeps the
  // other row.
  QTest::keyClicks(f.manual->pageEdit, "minha");
  // Meanwhile another workstation stored the subject's page 1.
  f.AddPage(kSubject, 1, "de outro");
  f.manual->close();
  QVERIFY(!f.manual->isVisible());
  QCOMPARE(f.messages.shown.size(), std::size_t(1));
  QVERIFY(!f.dm.manualPages.list().active());
  QCOMPARE(f.Pages(kSubject), (std::vector<QStringList>{{"1", "de outro"}}));
}

void ManualWindowTest::helpOnQuantityOpensItsManualPages() {
  ShellFixture shell;
  const ConnectParams manualDb = shell.suite.createManualDatabase();
  // The page is inserted into the shell's manual database before Start, so help finds it on first
  // use.
  ExecSql(manualDb, "insert into TUTORIAL (ASSUNTO, PAGINA, TEXTO) values ('QUANTIDADE - Perdas', 1, 'Quanto se perdeu')");
  QVERIFY(shell.Start());
  shell.Login("MARIA", "abc123");
  LossEntryPanel& panel = *shell.form->lossPanel;
  QTRY_VERIFY(panel.isVisible());

  // What the modal window showed, read while it is open, then closed by its close box.
  QString subject, text, title;
  // Clicking the help item opens a modal window, so the click does not return until that window
  // closes. A 20 ms timer therefore polls for the modal window, copies what it shows once its page
  // text is loaded, and closes it.
  bool overMainWindow = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* manual = qobject_cast<ManualWindow*>(QApplication::activeModalWidget());
    // Waits until the window has built its buttons and loaded the page. An empty page text means
    // the window is not ready yet.
    if (!manual || !manual->nextButton || manual->pageEdit->toPlainText().isEmpty()) return;
    subject = manual->subjectEdit->text();
    text = manual->pageEdit->toPlainText();
    title = manual->windowTitle();
    overMainWindow = manual->parentWidget() == shell.form;
    poll.stop();
    manual->close();
  });
  poll.start();

  // The right-click goes to the form's window handle at the quantity edit's centre, mapped into
  // form coordinates. This opens the panel's help menu, whose first action is the help item.
  QWidget* quantity = panel.quantityEdit;
  QTest::mouseClick(shell.form->windowHandle(), Qt::RightButton, {},
                    quantity->mapTo(shell.form, quantity->rect().center()));
  QTRY_VERIFY(panel.helpMenu->isVisible());
  QTest::mouseClick(panel.helpMenu, Qt::LeftButton, {},
                    panel.helpMenu->actionGeometry(panel.helpMenu->actions().first()).center());
  // Back from the modal window: it is gone, its pages closed.
  QCOMPARE(subject, QString("QUANTIDADE - Perdas"));
  // The subject shown is the quantity field's subject. The window's parent is the main form.
  QCOMPARE(text, QString("Quanto se perdeu"));
  QCOMPARE(title, QString("Manual do KESTRODA"));
  QVERIFY(overMainWindow);
  // After returning, no manual window remains under the form, its pages data set is closed, and
  // this opening has written Tutorial.ini.
  QVERIFY(shell.form->findChildren<ManualWindow*>().isEmpty());
  QVERIFY(!shell.program->dataModule().manualPages.list().active());
  QVERIFY(FileExists(shell.suite.file("Tutorial.ini")));
  QVERIFY(panel.isVisible());
}

QTEST_MAIN(ManualWindowTest)
#include "test_manual_window.moc"
