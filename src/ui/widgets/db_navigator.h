#pragma once
// The record navigator of a data source (a TDBNavigator): ten picture buttons, first,
// prior, next, last, insert, delete, edit, post, cancel and refresh, each named by its
// hint for assistive technology and enabled as the dataset allows. Delete asks
// "Excluir o registro?" first. An error of any button goes to the general error handler.
// The navigator is one tab stop: Left and Right choose a button, Space presses it.
#include <QWidget>
#include <array>

class DataSource;
class QMenu;
class QToolButton;
struct DataEvent;

class DBNavigator : public QWidget {
  Q_OBJECT
 public:
  enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
  Q_ENUM(Button)
  static constexpr int kButtonCount = 10;

  explicit DBNavigator(QWidget* parent = nullptr);
  ~DBNavigator() override;

  // The data source must outlive the navigator, or be unbound first (nullptr).
  void setDataSource(DataSource* source);
  DataSource* dataSource() const { return source_; }
  void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }

  QToolButton* button(Button which) const { return buttons_[std::size_t(which)]; }
  // Runs a button's action as a click does.
  void click(Button which);

 signals:
  // After a button's action (also when it failed or was not confirmed).
  void clicked(DBNavigator::Button which);
  void contextPopup(const QPoint& pos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateButtons();
  void run(Button which);
  void markFocused();

  std::array<QToolButton*, kButtonCount> buttons_{};
  DataSource* source_ = nullptr;
  int subscription_ = 0;
  QMenu* popupMenu_ = nullptr;
  int focusedButton_ = 0;
};
