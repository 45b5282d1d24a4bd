#pragma once
// The loss panel lossPanel: one data-aware field per column of the current loss, the
// navigator, the three main buttons (Sair, Tabela, Pesquisa), the hidden table of all
// losses, the busy label, the quantity hint and the places of the pickers. Every field
// writes straight into the current row of the data module's Perdas (through DS_Perdas).
// The members are named by what they are; each control's objectName is the one the suite
// and the help subjects know it by (DBEditData, BotSairPerdas, ...).
#include <QFrame>
#include <QPointer>
#include <string>
#include <vector>

#include "data/loss_view.h"
#include "stock/write_down_view.h"
#include "store/loss_list.h"

class QAction;
class DataModule;
class QKeyEvent;
class DataSource;
class QLabel;
class QMenu;
class QPushButton;
class QShortcut;
class QToolButton;
class DBEdit;
class DBDateEdit;
class DBComboBox;
class DBGrid;
class DBNavigator;

class LossEntryPanel : public QFrame, public LossView, public WriteDownView {
  Q_OBJECT

 public:
  // The fields are bound to dm's loss list while the panel lives.
  explicit LossEntryPanel(DataModule& dm, QWidget* parent = nullptr);
  ~LossEntryPanel() override;

  // The manual subject of the control last right-clicked (CP1252).
  const std::string& manualSubject() const { return manualSubject_; }

  // The three main buttons off and on, in the order Sair, Tabela, Pesquisa.
  void DisableMainButtons();
  void EnableMainButtons();
  // Paints the panel and the unit field in the screen colour (a Windows colour number).
  void SetScreenColor(int color);
  // The location list (locationBox): replaces its items, first one selected.
  void SetLocations(const std::vector<std::string>& locations);

  // LossView
  std::string DateEditText() override;
  std::string ComponentEditText() override;
  void FocusDateEdit() override;

  // WriteDownView: the busy state of the stock write-down (writeDownLabel, the navigator
  // and the three main buttons).
  void SetWriteDownBusy(bool busy) override;
  void SetWriteDownCaption(const std::string& caption) override;
  void HideWriteDownLabel() override;
  void RepaintWriteDown() override;

  // The controls.
  DBDateEdit* dateEdit = nullptr;
  DBEdit* componentEdit = nullptr;
  DBEdit* quantityEdit = nullptr;
  DBEdit* unitEdit = nullptr;
  DBEdit* lotEdit = nullptr;
  DBEdit* supplierEdit = nullptr;
  DBComboBox* locationBox = nullptr;
  DBEdit* dcbEdit = nullptr;
  DBComboBox* motiveBox = nullptr;
  DBEdit* justificationEdit = nullptr;
  DBEdit* responsibleEdit = nullptr;
  DBEdit* stationEdit = nullptr;
  DBEdit* codeEdit = nullptr;
  DBEdit* storeCnpjEdit = nullptr;
  DBNavigator* navigator = nullptr;
  QPushButton* exitButton = nullptr;
  QPushButton* tableButton = nullptr;
  QPushButton* searchButton = nullptr;
  QToolButton* orderByDateButton = nullptr;
  QToolButton* orderByComponentButton = nullptr;
  QToolButton* orderBySupplierButton = nullptr;
  DBGrid* lossTable = nullptr;
  QLabel* writeDownLabel = nullptr;
  QFrame* quantityHint = nullptr;
  QLabel* quantityHintLabel = nullptr;
  QMenu* helpMenu = nullptr;

 signals:
  // "Sair" was pressed: the loss rules decide whether the losses may be left.
  void exitRequested();
  // A header's order button was pressed: the list is to be re-read in that order.
  void orderRequested(LossOrder order);
  // "Sair" found the loss complete (or not controlled) and closed the datasets: the window
  // hides the panel, stops treating Esc as "Sair" and closes.
  void exitConfirmed();
  // "Ajuda" of the context menu: open the manual on manualSubject().
  void helpRequested();
  // "Pesquisa": the search panel opens (it comes with the search).
  void searchRequested();
  // F9: the losses report opens.
  void reportRequested();

 private:
  void buildFields();
  void buildTopRow();
  void buildOtherParts();
  void wireKeyboard();
  void wireContextHelp();

  void tableClicked();
  void motiveLeft();
  void responsibleLeft();
  void motiveKeyPressed(QKeyEvent* event, bool* swallow);

  void setFieldSource(DataSource* source);
  void followInTable();
  // The panel fills its window, whatever geometry it is given.
  void fillParent();

  // Context help: the subject of a control of the panel (nullptr: it has none, and a right
  // click there opens no menu), then helpMenu at the mouse.
  const char* subjectOf(QWidget* control) const;
  void openContextHelp(const char* subject, const QPoint& globalPos);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

  QAction* helpAction = nullptr;
  QShortcut* reportShortcut_ = nullptr;  // F9: the losses report
  DataModule& dm_;
  std::string manualSubject_;
  // The controls whose right click stores a subject, with that subject (CP1252).
  std::vector<std::pair<QWidget*, const char*>> subjects_;
  bool filling_ = false;
};
