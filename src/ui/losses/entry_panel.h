#pragma once
// The loss panel PainelPerdas: one data-aware field per column of the current loss, the
// navigator, the three main buttons (Sair, Tabela, Pesquisa), the hidden table of all
// losses, the busy label, the quantity hint and the places of the pickers. Every field
// writes straight into the current row of DM->Perdas (through DM->DS_Perdas).
#include <QFrame>
#include <QPointer>
#include <string>
#include <vector>

#include "data/loss_view.h"

class QAction;
class QKeyEvent;
class DataSource;
class QLabel;
class QMenu;
class TDM;
class QPushButton;
class QToolButton;
class DBEdit;
class DBDateEdit;
class DBComboBox;
class DBGrid;
class DBNavigator;

class LossEntryPanel : public QFrame, public LossView {
  Q_OBJECT

 public:
  explicit LossEntryPanel(QWidget* parent = nullptr);
  ~LossEntryPanel() override;

  // The three main buttons off and on, in the order Sair, Tabela, Pesquisa.
  void DisableMainButtons();
  void EnableMainButtons();
  // Paints the panel and the unit field in the screen colour (a Windows colour number).
  void SetScreenColor(int color);
  // The location list (DBComboBox2): replaces its items, first one selected.
  void SetLocations(const std::vector<std::string>& locations);

  // LossView
  std::string DateEditText() override;
  std::string ComponentEditText() override;
  void FocusDateEdit() override;

  // The controls, named as the window knows them.
  DBDateEdit* DBEditData = nullptr;
  DBEdit* DBEditComponente = nullptr;
  DBEdit* DBEdit67 = nullptr;        // QUANTIDADE
  DBEdit* DBEditUnidade = nullptr;   // UNIDADE
  DBEdit* DBEditLoteC = nullptr;     // LOTE
  DBEdit* DBEdit1 = nullptr;         // FORNECEDOR
  DBComboBox* DBComboBox2 = nullptr; // LABORATORIO (Local)
  DBEdit* DBEdit4 = nullptr;         // DCB
  DBComboBox* DBComboBox1 = nullptr; // MOTIVO
  DBEdit* DBEdit2 = nullptr;         // JUSTIFICATIVA
  DBEdit* DBEdit3 = nullptr;         // RESPONSAVEL
  DBEdit* DBEdit7 = nullptr;         // ESTACAO
  DBEdit* DBEdit8 = nullptr;         // CODIGO
  DBEdit* DBEdit9 = nullptr;         // LOJA
  DBNavigator* DBNavigator5 = nullptr;
  QPushButton* BotSairPerdas = nullptr;
  QPushButton* BotTabPerdas = nullptr;
  QPushButton* BotPesquisaPerdas = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  DBGrid* TabelaPerdas = nullptr;
  QLabel* MsgBaixandoEstoque = nullptr;
  QFrame* PainelAlertaCusto = nullptr;
  QLabel* PainelAlertaCustoLabel = nullptr;
  QMenu* PopupMenu1 = nullptr;

 signals:
  // "Sair" found the loss complete (or not controlled) and closed the datasets: the window
  // hides the panel, stops treating Esc as "Sair" and closes.
  void exitConfirmed();
  // "Ajuda" of the context menu: open the manual on AppState.ManualSubject.
  void helpRequested();
  // "Pesquisa": the search panel opens (it comes with the search).
  void searchRequested();

 private:
  void buildFields();
  void buildTopRow();
  void buildOtherParts();
  void wireKeyboard();
  void wireContextHelp();

  void BotSairPerdasClick();
  void BotTabPerdasClick();
  void DBComboBox1Exit();
  void DBEdit3Exit();
  void DBComboBox1KeyPress(QKeyEvent* event, bool* swallow);

  // The fields, grid and navigator follow DM->DS_Perdas of the data module that exists.
  void bindData();
  void unbindData();
  void setFieldSource(DataSource* source);
  void followInTable();
  // The panel fills its window, whatever geometry it is given.
  void fillParent();

  // Context help: the subject of a control of the panel (nullptr: it has none, and a right
  // click there opens no menu), then PopupMenu1 at the mouse.
  const char* subjectOf(QWidget* control) const;
  void openContextHelp(const char* subject, const QPoint& globalPos);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

  QAction* ManualdeOperao1 = nullptr;
  TDM* boundDm_ = nullptr;
  // The controls whose right click stores a subject, with that subject (CP1252).
  std::vector<std::pair<QWidget*, const char*>> subjects_;
  bool filling_ = false;
};
