// Typing in the component edit of the search panel over the whole loss list: how long a key
// waits before the edit shows it (key-to-echo, median and worst), and how long after the
// last key of a word the list stands on the word (last-key-to-positioned), beside one
// re-read of the list. Words are typed at a fast typist's pace, so keys arrive while reads
// run. Prints each figure as bench/figure.h does.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "domain/session.h"
#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "data/loss_search.h"
#include "support/panel_screen.h"
#include "ui/losses/loss_entry_flow.h"
#include "data/loss_view.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/search_panel.h"
#include "ui/widgets/plain_edit.h"
#include "ui/widgets/qt_text.h"
#include "figure.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double, std::milli>(to - from).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int keyIntervalMs = 80;
  const int words = 12;

  PanelScreen* screen = nullptr;
  Workstation workstation(SuiteFolder::FromEnvironment(), [&screen](DataModule& data, Session&) {
    auto made = std::make_unique<PanelScreen>(data);
    screen = made.get();
    return made;
  });
  // The list's and the search's parts of the entry flow, as the program connects them.
  LossEntryFlow flow(*screen->parts, workstation, nullptr, LossEntryFlow::List | LossEntryFlow::Search);
  DataModule& dm = workstation.data;
  dm.stockDb.setParam("DataBase", ":C:\\kestroda\\dados\\kestroda.bd");
  dm.stockDb.open();
  QWidget& window = *screen->window;
  LossEntryPanel* panel = screen->panel;
  LossRules& rules = workstation.lossRules;
  LossSearchPanel* searchPanel = screen->parts->searchPanel;
  LossSearch& search = workstation.lossSearch;
  dm.losses.list().open();
  window.show();
  QApplication::setActiveWindow(&window);
  if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "window not active\n");
  panel->searchButton->click();

  // One re-read of the list in component order, on this thread.
  std::vector<double> reloads;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    rules.ReloadLossList(LossOrder::Component);
    reloads.push_back(Ms(start, Clock::now()));
  }
  const double reload = Median(reloads);

  // Words: the first six letters of the names of random losses.
  std::mt19937 random(11);
  std::vector<std::string> wordList;
  for (int i = 0; i < words; ++i) {
    const int row = int(random() % unsigned(dm.losses.list().recordCount()));
    wordList.push_back(dm.losses.list().valueAt(row, dm.losses.list().fieldByName("COMPONENTE").index()).bytes.substr(0, 6));
  }

  PlainEdit* edit = searchPanel->componentEdit;
  std::vector<double> echo, positioned;
  for (const std::string& word : wordList) {
    edit->setFocus(Qt::TabFocusReason);  // entering re-reads the list in component order
    edit->clear();
    QApplication::processEvents();
    const auto start = Clock::now();
    Clock::time_point lastEcho;
    for (std::size_t k = 0; k < word.size(); ++k) {
      // The key is due at its moment; it waits while the thread is busy (putting rows in place).
      const auto due = start + std::chrono::milliseconds(keyIntervalMs * int(k));
      // Sleeps in the event loop (no spinning: the reader needs the other core).
      while (Clock::now() < due) {
        QTimer::singleShot(std::max(0, int(Ms(Clock::now(), due))), Qt::PreciseTimer, [] {});
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      }
      const QString text = ToQString(word.substr(k, 1));
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
      QApplication::sendEvent(edit, &press);
      lastEcho = Clock::now();
      echo.push_back(Ms(due, lastEcho));
    }
    while (search.readPending()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    positioned.push_back(Ms(lastEcho, Clock::now()));
    if (FromQString(edit->text()) != word) std::fprintf(stderr, "typed text differs\n");
  }

  const double positionedMedian = Median(positioned),
               positionedWorst = *std::max_element(positioned.begin(), positioned.end());
  const std::string reread = "one re-read " + bench::Format(reload, 0, "ms");
  bench::Figure("search_reload_ms", reload, "ms", 0).note("(one re-read in component order)").print();
  bench::Figure("key_to_echo_median_ms", Median(echo), "ms").below(16).print();
  bench::Figure("key_to_echo_worst_ms", *std::max_element(echo.begin(), echo.end()), "ms").below(16).print();
  bench::Figure("last_key_to_positioned_median_x", positionedMedian / reload, "x", 2)
      .below(1.2)
      .targetNote("re-read")
      .anchor(reread + " (measured " + bench::Format(positionedMedian, 0, "ms") + ")")
      .print();
  bench::Figure("last_key_to_positioned_worst_x", positionedWorst / reload, "x", 2)
      .below(1.2)
      .targetNote("re-read")
      .anchor(reread + " (measured " + bench::Format(positionedWorst, 0, "ms") + ")")
      .print();
  return 0;
}
