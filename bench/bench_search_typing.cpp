// Typing in the component edit of the search panel over the whole loss list: how long a key
// waits before the edit shows it (key-to-echo, median and worst), and how long after the
// last key of a word the list stands on the word (last-key-to-positioned), beside one
// re-read of the list (the median of one made before each word). Words are typed at a
// fast typist's pace, so keys arrive while reads run; and how long the user-interface
// thread takes to put a list read apart in place (landing). Prints each figure as
// bench/figure.h does. A first argument is appended to the figures' names (run.sh runs it
// again with "_busy_core" while another process keeps one core busy).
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

// The search panel's view, timing the work the reader posts to the user-interface thread
// when it puts a list in place (posted work that finds its read replaced is not counted).
class TimedSearchView : public LossSearchView {
 public:
  explicit TimedSearchView(LossSearchView& screen) : screen_(screen) {}
  LossSearch* search = nullptr;
  std::vector<double> landings;

  std::string DateSearchText() override { return screen_.DateSearchText(); }
  std::string ComponentSearchText() override { return screen_.ComponentSearchText(); }
  void SetComponentSearchText(const std::string& text) override { screen_.SetComponentSearchText(text); }
  std::string SupplierSearchText() override { return screen_.SupplierSearchText(); }
  void Focus(SearchControl control) override { screen_.Focus(control); }
  void ShowSearchPanel() override { screen_.ShowSearchPanel(); }
  void HideSearchPanel() override { screen_.HideSearchPanel(); }
  void PostToScreen(std::function<void()> work) override {
    screen_.PostToScreen([this, work = std::move(work)] {
      const bool awaited = search && search->readPending();
      const auto start = Clock::now();
      work();
      if (awaited && !search->readPending()) landings.push_back(Ms(start, Clock::now()));
    });
  }

 private:
  LossSearchView& screen_;
};

// The panel's screen with the search's view timed.
class TimedPanelScreen : public PanelScreen {
 public:
  explicit TimedPanelScreen(DataModule& dm) : PanelScreen(dm), timedSearch(parts->views().search) {}
  WorkstationViews views() override {
    WorkstationViews views = parts->views();
    return {views.loss, views.writeDown, views.component, views.units, views.lot, views.supplier, views.location,
            timedSearch};
  }
  TimedSearchView timedSearch;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string suffix = argc > 1 ? argv[1] : "";
  const int keyIntervalMs = 80;
  const int words = 12;

  TimedPanelScreen* screen = nullptr;
  Workstation workstation(SuiteFolder::FromEnvironment(), [&screen](DataModule& data, Session&) {
    auto made = std::make_unique<TimedPanelScreen>(data);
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
  screen->timedSearch.search = &search;
  dm.losses.list().open();
  window.show();
  QApplication::setActiveWindow(&window);
  if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "window not active\n");
  panel->searchButton->click();

  // One re-read of the list in component order, on this thread: the median of one before
  // each word, so that the words are set beside re-reads made over the same seconds (the
  // machine's speed drifts over seconds when it is shared).
  auto timedReload = [&] {
    const auto start = Clock::now();
    rules.ReloadLossList(LossOrder::Component);
    return Ms(start, Clock::now());
  };
  for (int i = 0; i < 2; ++i) timedReload();  // the engine's and the allocator's first rounds
  std::vector<double> reloads;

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
    reloads.push_back(timedReload());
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

  const double reload = Median(reloads);
  const std::string reread = "one re-read " + bench::Format(reload, 0, "ms");
  const std::vector<double>& landings = screen->timedSearch.landings;
  bench::Figure("search_reload_ms" + suffix, reload, "ms", 0).note("(one re-read in component order)").print();
  bench::Figure("key_to_echo_median_ms" + suffix, Median(echo), "ms").below(16).print();
  bench::Figure("key_to_echo_worst_ms" + suffix, *std::max_element(echo.begin(), echo.end()), "ms").below(16).print();
  if (!landings.empty()) {
    bench::Figure("landing_ms" + suffix, Median(landings), "ms", 2)
        .below(5)
        .anchor(std::to_string(landings.size()) + " lists of " + std::to_string(dm.losses.list().recordCount()) +
                " losses put in place, worst " + bench::Format(*std::max_element(landings.begin(), landings.end()), 2, "ms"))
        .print();
  }
  const double positionedMedian = Median(positioned),
               positionedWorst = *std::max_element(positioned.begin(), positioned.end());
  bench::Figure("last_key_to_positioned_median_x" + suffix, positionedMedian / reload, "x", 2)
      .below(1.2)
      .targetNote("re-read")
      .anchor(reread + " (measured " + bench::Format(positionedMedian, 0, "ms") + ")")
      .print();
  bench::Figure("last_key_to_positioned_worst_x" + suffix, positionedWorst / reload, "x", 2)
      .below(1.2)
      .targetNote("re-read")
      .anchor(reread + " (measured " + bench::Format(positionedWorst, 0, "ms") + ")")
      .print();
  return 0;
}
