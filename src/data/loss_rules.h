#pragma once
// The rules of the loss list: numbering and defaults of a new loss, the completeness check
// of a loss of a controlled component, the return to an incomplete loss, and the hand-over
// of every stored loss to the stock write-down. They are the handlers of DM->Perdas.
#include <string>

class TDM;
class LossView;

enum class LossOrder { Date, Component, Supplier };

// Binds the eight handlers of Perdas; `view` may be null (no screen).
void BindLossRules(TDM& dm, LossView* view);

void PerdasBeforeInsert();
void PerdasAfterInsert();
void PerdasBeforePost();
void PerdasAfterPost();
void PerdasAfterCancel();
void PerdasAfterDelete();
void PerdasBeforeScroll();
void PerdasAfterScroll();

// The numbered messages of the check.
extern const char* const kMessage2;
extern const char* const kMessage3;
extern const char* const kMessage4;
extern const char* const kMessage5;

// Checks the current loss while the last component looked up is a controlled one;
// an incomplete loss shows `message` and is remembered for the return.
void CheckLossComplete(const std::string& message);
// Reloads the list in date order and goes back to the remembered incomplete loss.
void ReturnToIncompleteLoss();
// Re-reads the list in one of its three orders; the first row becomes current.
void ReloadLossList(LossOrder order);
// The list text for an order.
std::string LossListSelect(LossOrder order);

// The exit button's rule: true when the window may close (the datasets Unidades, Perdas
// and Componentes are then closed); false when the user was taken back to an incomplete loss.
bool LeaveLosses();
