#pragma once
// The search panel PainelPesquisaPerdas over the loss panel: three columns (date,
// component, supplier), each with a header button that orders the loss list by it, a search
// edit and a one-column grid on DS_Perdas, so that the three grids scroll together; and
// "Sair", its cancel button. The loss screen as the loss search sees it.
#include "data/loss_rules.h"
#include "data/loss_search_view.h"
#include "ui/losses/picker_frame.h"

class DataModule;
class DBGrid;
class LossEntryPanel;
class PlainEdit;

class LossSearchPanel : public PickerFrame, public LossSearchView {
  Q_OBJECT
 public:
  // A hidden child of the loss panel; its grids show dm's Perdas while the panel lives. The
  // loss panel's "Pesquisa" opens it.
  LossSearchPanel(LossEntryPanel& panel, DataModule& dm);
  ~LossSearchPanel() override;

  QPushButton* orderByDateButton = nullptr;       // BotOrdData
  QPushButton* orderByComponentButton = nullptr;  // BotProdcomp
  QPushButton* orderBySupplierButton = nullptr;   // BotFornec
  PlainEdit* dateEdit = nullptr;                  // PesqData
  PlainEdit* componentEdit = nullptr;             // EditComponente
  PlainEdit* supplierEdit = nullptr;              // EditFornecedor
  DBGrid* dateGrid = nullptr;                     // GradeData
  DBGrid* componentGrid = nullptr;                // GradeComp
  DBGrid* supplierGrid = nullptr;                 // GradeForn
  QPushButton* exitButton = nullptr;              // BotSairPesquisa
  QPushButton* reportButton = nullptr;            // BotRelatorio: the losses report

 signals:
  // "Relatório": the losses report opens.
  void reportRequested();
  // The order button of a column was pressed (the grid takes the focus after it).
  void orderRequested(LossOrder column);
  // The search edit of a column was entered.
  void editEntered(LossOrder column);
  // Enter in the search edit of a column.
  void searchRequested(LossOrder column);

 public:
  // LossSearchView
  std::string DateSearchText() override;
  std::string ComponentSearchText() override;
  void SetComponentSearchText(const std::string& text) override;
  std::string SupplierSearchText() override;
  void Focus(SearchControl control) override;
  void ShowSearchPanel() override;
  void HideSearchPanel() override;
  void PostToScreen(std::function<void()> work) override;

 private:
  void buildColumn(int left, int width, const char* title, const char* field, LossOrder order, QPushButton*& button,
                   PlainEdit*& edit, DBGrid*& grid, const char* buttonName, const char* editName, const char* gridName);
  bool eventFilter(QObject* watched, QEvent* event) override;

  LossEntryPanel& panel_;
};
