#pragma once
// Storing what the user did to the loss list, with its stock, as one unit of work: a post
// writes the loss (insert or update), its write-down (movement, lot balances, marks, a
// cut-down quantity) and, for a correction, the give-back of the earlier write-down; a
// delete writes the deletion and gives back what the loss's write-down took. All of it is
// committed together or not at all; a write-down that cannot be completed is undone to its
// own start and the loss is kept. Messages and the trace come after the commit. Only the
// posted row is read back at once; the whole list is re-read apart (listChanged).
#include <functional>

#include "db/unit_of_work.h"

class DataModule;
class StockWriteDown;

class LossPosting {
 public:
  // The data module must outlive the object; the write-down, when given, too.
  explicit LossPosting(DataModule& dm, StockWriteDown* writeDown = nullptr) : dm_(dm), writeDown_(writeDown) {}

  // Tests post without the write-down, or with another one.
  void setWriteDown(StockWriteDown* writeDown) { writeDown_ = writeDown; }
  // Runs after a post or a delete was stored: the list's re-read apart is asked for there.
  void setListChanged(std::function<void()> listChanged) { listChanged_ = std::move(listChanged); }
  // Tests stop the process between two statements of a unit here.
  void setStatementHook(UnitOfWork::StatementHook hook) { beforeStatement_ = std::move(hook); }

  // The list's current row was posted: its change (and any other in the log) is written
  // with the write-down of the current loss. A change the server refused stays in the log
  // and the current row's refusal is for the caller to tell; other errors go to the caller
  // with nothing written.
  void StorePost();
  // A row of the list was deleted: the deletion is written and its write-down given back.
  void StoreDelete();

  // How often a unit met another workstation on the same rows and was run again.
  int unitsRetried() const { return unitsRetried_; }

 private:
  DataModule& dm_;
  StockWriteDown* writeDown_ = nullptr;
  std::function<void()> listChanged_;
  UnitOfWork::StatementHook beforeStatement_;
  int unitsRetried_ = 0;
};
