#include "data/component_lookup.h"

#include <vector>

#include "data/component_choice.h"
#include "data/component_lookup_view.h"
#include "data/component_name.h"
#include "store/data_module.h"
#include "db/connection.h"
#include "db/sql_quote.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kNameWidth = 70;      // COMPONEN.COMPONENTE
constexpr std::size_t kNicknameWidth = 40;  // SINONIMO.APELIDO

bool OneToThreeBlanks(const std::string& text) {
  return !text.empty() && text.size() <= 3 && text.find_first_not_of(' ') == std::string::npos;
}

bool Editing(const CachedDataSet& data) {
  return data.state() == DataSetState::Edit || data.state() == DataSetState::Insert;
}

}  // namespace

std::string SynonymWithoutComponentMessage(const std::string& code, const std::string& nickname) {
  return "Erro nos dados. N\343o encontrei o C\363digo " + code + " de SINONIMOS (apelido: " + nickname +
         ") no Cadastro de Componentes.";
}

ComponentLookup::ComponentLookup(DataModule& dm, ComponentChoice& component, ComponentLookupView& view)
    : dm_(dm), component_(component), view_(view) {}

void ComponentLookup::ResolveTypedComponent() {
  const std::string text = view_.ComponentEditText();
  if (text.empty() || OneToThreeBlanks(text)) return;
  const std::string name = CutTo(NormalizeComponentName(text), kNameWidth);

  std::string resolved;
  if (!ResolveSynonym(dm_, name, resolved)) resolved = name;
  component_.resolvedName = resolved;

  dm_.synonyms.list().close();
  dm_.components.ReadRecordNamed(component_.resolvedName.str());

  // The engine compares without trailing blanks; the name found must be the same text.
  if (dm_.components.record().isEmpty() || dm_.components.record().fieldByName("COMPONENTE").asText() != component_.resolvedName.str()) {
    ShowComponentChoices(component_.resolvedName);
    return;
  }
  CopyFetchedComponent();
}

bool ResolveSynonym(DataModule& dm, const std::string& name, std::string& resolved) {
  // A nickname is compared whole: a longer name is none, and a blank more or less is
  // another text.
  if (name.size() > kNicknameWidth) return false;
  const std::optional<Synonyms::Synonym> synonym = dm.synonyms.Find(name);
  if (!synonym || TextOrEmpty(synonym->nickname) != name) return false;

  const std::string code = TextOrEmpty(synonym->code);
  const std::optional<Value> found =
      synonym->code.isNull() ? std::nullopt : dm.components.NameOfCode(synonym->code);
  if (found) {
    resolved = CutTo(TextOrEmpty(*found), kNameWidth);
    return true;
  }
  // The data are wrong; the user is told, and the look-up goes on with the typed name, never
  // with the name of an earlier look-up.
  ShowMessage(SynonymWithoutComponentMessage(code, TextOrEmpty(synonym->nickname)));
  return false;
}

void ComponentLookup::EditLoss() {
  if (!Editing(dm_.losses.list())) dm_.losses.list().edit();
}

void ComponentLookup::CopyFetchedComponent() {
  CachedDataSet& c = dm_.components.record();
  const Value& name = c.fieldByName("COMPONENTE").value();
  component_.controlled = UpperAscii(c.fieldByName("CONTROLADA").asText().substr(0, 1)) == "S";
  component_.unit = LowerAscii(c.fieldByName("UNID").asText());
  component_.density = c.fieldByName("DENSIDADE").asFloat();
  // The loss's own component, stepped through: its unit, quantity, lot, supplier and DCB
  // are the loss's (a stored "2 kg" of a component registered in g stays 2 kg).
  if (TextOrEmpty(dm_.losses.list().savedValue("COMPONENTE")) == TextOrEmpty(name) && !TextOrEmpty(name).empty()) {
    if (dm_.losses.list().fieldByName("COMPONENTE").asText() != TextOrEmpty(name)) {
      EditLoss();
      dm_.losses.list().fieldByName("COMPONENTE").setValue(name);
    }
    return;
  }
  EditLoss();
  dm_.losses.list().fieldByName("COMPONENTE").setValue(name);
  dm_.losses.list().fieldByName("UNIDADE").setText(component_.unit.str());
  if (view_.LotEditText().empty()) dm_.losses.list().fieldByName("LOTE").setValue(c.fieldByName("LOTE").value());
  if (view_.SupplierEditText().empty()) dm_.losses.list().fieldByName("FORNECEDOR").setValue(c.fieldByName("FORNECEDOR").value());
  if (view_.DcbEditText().empty())
    dm_.losses.list().fieldByName("DCB").setValue(c.fieldByName(c.fieldByName("GRUPO").asText() == "MP" ? "DCB" : "REGMSMEDICAM").value());
}

void ComponentLookup::ShowComponentChoices(const std::string& name) {
  view_.DisableMainButtons();
  choosing_ = true;
  CachedDataSet& names = dm_.components.names();
  names.close();  // read afresh, on its first row
  names.open();
  if (!names.isEmpty()) names.locate("COMPONENTE", {Value::MakeText(name)}, LocateOptions{false, true});
  view_.ShowChoiceList();
}

void ComponentLookup::TakeChosenComponent() {
  CachedDataSet& c = dm_.components.names();
  // An empty register offers nothing to take: the list closes as with Esc.
  if (!c.active() || c.isEmpty()) {
    LeaveChoices();
    return;
  }
  EditLoss();
  const std::string unit = LowerAscii(c.fieldByName("UNID").asText());
  dm_.losses.list().fieldByName("COMPONENTE").setValue(c.fieldByName("COMPONENTE").value());
  dm_.losses.list().fieldByName("UNIDADE").setText(unit);
  component_.unit = unit;
  component_.density = c.fieldByName("DENSIDADE").asFloat();
  // One empty box is enough for both to come from the component.
  if (view_.LotEditText().empty() || view_.SupplierEditText().empty()) {
    dm_.losses.list().fieldByName("LOTE").setValue(c.fieldByName("LOTE").value());
    dm_.losses.list().fieldByName("FORNECEDOR").setValue(c.fieldByName("FORNECEDOR").value());
  }
  if (view_.DcbEditText().empty())
    dm_.losses.list().fieldByName("DCB").setValue(c.fieldByName(c.fieldByName("GRUPO").asText() == "MP" ? "DCB" : "REGMSMEDICAM").value());
  CloseChoices();
}

void ComponentLookup::LeaveChoices() { CloseChoices(); }

void ComponentLookup::CloseChoices() {
  dm_.components.names().close();
  choosing_ = false;
  view_.CloseChoiceList();
}
