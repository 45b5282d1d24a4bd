#pragma once
// The loss search: re-reads the loss list in the order of the column searched and moves
// its one cursor to the nearest loss of a date, a component name (a synonym stands for its
// component) or a supplier name. Nothing is filtered out, so leaving the search leaves the
// loss panel on the loss found, in the order chosen last.
//
// Typing in the component edit re-reads the list on every change of its text. Those reads
// run on a reader of their own (LossListReader) so the keys echo at once; keys typed while
// a read runs replace it, and the newest text is read next. The rows are put in place on
// the user-interface thread, where opening the list and moving to the text raise the
// list's events (and with them the completeness checks) as a read made there would.
#include <cstdint>
#include <memory>
#include <string>

#include "data/loss_list_reader.h"
#include "data/loss_rules.h"
#include "data/loss_search_view.h"

class DataModule;
class LossSearchView;
struct ComponentChoice;

// "... não é uma data válida." and the other texts of the search.
extern const char* const kTypeSearchDate;       // "Digite uma data para a pesquisa."
extern const char* const kNotADate;             // appended to the text typed
extern const char* const kTypeComponentName;    // "Digite o nome de um produto ou componente."
extern const char* const kTypeSupplierName;     // "Digite o nome de um Fornecedor."
std::string SearchFailedMessage(const std::string& text);

class LossSearch {
 public:
  // All must outlive the object. Typing reads through a connection of its own, made with
  // the parameters of dm's suite database connection at the first key.
  LossSearch(DataModule& dm, LossRules& rules, ComponentChoice& component, LossSearchView& view);
  ~LossSearch();
  LossSearch(const LossSearch&) = delete;
  LossSearch& operator=(const LossSearch&) = delete;

  // "Pesquisa" and "Sair" (or Esc): nothing is re-read or moved.
  void OpenSearch();
  void CloseSearch();
  // A header button or a speed button: the list re-read in that order (the header buttons
  // then focus their grid, which the screen does).
  void OrderBy(LossOrder order);
  // An edit received the focus: the list re-read in its column's order.
  void EnterEdit(LossOrder order);
  // The component edit was left: a read for its typing that has not been put in place yet
  // is dropped (the user moved on).
  void LeaveComponentEdit();
  // Enter in an edit.
  void SearchDate();
  void SearchComponent();
  void SearchSupplier();
  // The text of an edit changed by the user's typing.
  void ComponentTyped();
  void SupplierTyped();

  // Re-reads the list apart, in its present text, to show what other stations stored; it
  // lands without moving the cursor off the loss it stands on and without the checks of a
  // scroll, and not at all while a loss is being typed or a typing read is awaited.
  void RefreshList();

  // A read for typing or a refresh is waiting or under way (for tests and the benchmark).
  bool readPending() const { return pending_ != 0 || refreshPending_ != 0; }

 private:
  // Moves the list to the nearest loss of `text` (cut to `width`) and the focus to `grid`;
  // a search the list refuses is told and the focus goes back to `edit`.
  void PositionOn(const std::string& text, std::size_t width, SearchControl edit, SearchControl grid);
  void CancelTypingRead();
  void PutInPlace(LossListReader::Result& result);
  LossListReader& Reader();

  DataModule& dm_;
  LossRules& rules_;
  ComponentChoice& component_;
  LossSearchView& view_;
  std::unique_ptr<LossListReader> reader_;
  uint64_t lastRequest_ = 0;
  uint64_t pending_ = 0;  // the request whose rows are awaited; 0: none
  uint64_t refreshPending_ = 0;  // the refresh whose rows are awaited; 0: none
  std::string pendingText_;
  // Work posted to the screen checks it: the object may be gone when it runs.
  std::shared_ptr<LossSearch*> self_;
};
