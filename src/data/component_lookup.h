#pragma once
// The component look-up of the loss screen: the name typed into the component edit is
// capitalised, resolved through the synonyms and fetched exactly from the register into
// Componentes; an exact name is copied into the current loss (name, unit, lot, supplier,
// DCB or MS registration) and remembered in the component choice (controlled, unit,
// density, resolved name), except that a stored loss whose own component is fetched again
// keeps its unit, quantity, lot, supplier and DCB; any other name opens the list of the register's names (CompNome)
// on the first one that begins with it, from which the user takes one or gives up.
#include <string>

class ComponentLookupView;
class DataModule;
struct ComponentChoice;

// "Erro nos dados. ..." for a synonym whose code has no component.
std::string SynonymWithoutComponentMessage(const std::string& code, const std::string& nickname);

// The name of the component a synonym stands for, into `resolved` (the register's name,
// cut to 70). False when `name` is no synonym, and also when its code has no component,
// which the user is told (SynonymWithoutComponentMessage): the caller then goes on with
// `name` itself.
bool ResolveSynonym(DataModule& dm, const std::string& name, std::string& resolved);

class ComponentLookup {
 public:
  // The data module, the component choice and the view must outlive the object.
  ComponentLookup(DataModule& dm, ComponentChoice& component, ComponentLookupView& view);
  ComponentLookup(const ComponentLookup&) = delete;
  ComponentLookup& operator=(const ComponentLookup&) = delete;

  // The component edit was left: look its text up (nothing for an empty text or one of
  // one to three blanks).
  void ResolveTypedComponent();
  // Opens the choice list on the first name, in name order, that begins with `name`.
  void ShowComponentChoices(const std::string& name);
  // "Enter" of the list: the component under its cursor goes into the loss.
  void TakeChosenComponent();
  // "Esc" of the list: closed, the loss keeps the text as typed.
  void LeaveChoices();

  bool choosing() const { return choosing_; }

 private:
  void CopyFetchedComponent();
  void EditLoss();
  void CloseChoices();

  DataModule& dm_;
  ComponentChoice& component_;
  ComponentLookupView& view_;
  bool choosing_ = false;
};
