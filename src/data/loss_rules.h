#pragma once
// The rules of the loss list: numbering and defaults of a new loss, the completeness check
// of a loss of a controlled component, the return to an incomplete loss, and the storing of
// every post and delete with its stock (LossPosting). They are the handlers of the data
// module's Perdas, bound while the object lives.
#include <cstdint>
#include <functional>
#include <string>

#include "data/component_choice.h"
#include "db/select.h"
#include "platform/bounded_text.h"
#include "stock/loss_posting.h"

class DataModule;
class LossView;
struct Session;

enum class LossOrder { Date, Component, Supplier };

// The texts of the completeness check, named by the action that left the loss.
extern const char* const kIncompleteLossOnExit;    // "(2) ..." the exit button
extern const char* const kIncompleteLossReached;   // "(3) ..." after a move, on the row reached
extern const char* const kIncompleteLossOnInsert;  // "(4) ..." before an insert
extern const char* const kIncompleteLossLeft;      // "(5) ..." before a move, on the row left
// A post the server refused; the reasons and a last line follow it.
extern const char* const kLossNotStored;
// A post of a loss without its date (or with one that is no date): refused, the focus goes
// to the date.
extern const char* const kLossWithoutDate;
// A deletion the server refused; the reasons follow it.
extern const char* const kLossNotDeleted;
// A change written with a post, not the posted loss's own, that the server refused.
extern const char* const kEarlierChangeNotStored;

// The loss list in an order, and its text.
Select LossListQuery(LossOrder order);
std::string LossListSelect(LossOrder order);

class LossRules {
 public:
  // Binds the handlers of dm.Perdas; the destructor unbinds them. The data module, the
  // session, the view and the component choice must outlive the object.
  LossRules(DataModule& dm, Session& session, LossView& view, ComponentChoice& component);
  ~LossRules();
  LossRules(const LossRules&) = delete;
  LossRules& operator=(const LossRules&) = delete;

  // How posts and deletes reach the server: the write-down they carry, the list's re-read.
  LossPosting& posting() { return posting_; }

  // Checks the current loss while the last component looked up is a controlled one; an
  // incomplete loss shows `message` and is remembered for the return.
  void CheckLossComplete(const std::string& message);
  // Reloads the list in date order and goes back to the remembered incomplete loss.
  void ReturnToIncompleteLoss();
  // Re-reads the list in one of its three orders; the first row becomes current. A loss
  // being typed is posted first (FinishTypedLoss); when it stays on the screen nothing is
  // re-read and the result is false; else it is checked as a move checks the loss left.
  bool ReloadLossList(LossOrder order);
  // Before the list is re-read or left: a loss being typed is posted as a move to another
  // loss posts it. False when it stays on the screen in edit (its post refused, or no
  // date), the user told why; cancelling first is the way to drop it.
  bool FinishTypedLoss();
  // The exit button's rule: true when the window may close (the datasets Unidades, Perdas
  // and Componentes are then closed); false when a loss being typed could not be posted or
  // the user was taken back to an incomplete loss.
  bool LeaveLosses();

  // The number given to the most recent new loss (0 before the first).
  int32_t newLossCode() const { return newLossCode_; }
  bool incompleteFound() const { return incompleteFound_; }
  // A delete or a cancel suspends the check until the next insert; the main window's
  // activation clears it.
  void setRecordDiscarded(bool discarded) { recordDiscarded_ = discarded; }

 private:
  void BeforeInsert();
  void AfterInsert();
  void BeforePost();
  void AfterPost();
  void AfterCancel();
  void AfterDelete();
  int64_t HighestLossCode();
  void ReadList(LossOrder order);
  void TellRefusedPost(const std::string& reason);

  DataModule& dm_;
  Session& session_;
  LossView& view_;
  ComponentChoice& component_;
  LossPosting posting_;

  int32_t newLossCode_ = 0;
  bool recordDiscarded_ = false;
  bool incompleteFound_ = false;
  BoundedText<60> returnDate_;
  BoundedText<60> returnComponent_;
};
