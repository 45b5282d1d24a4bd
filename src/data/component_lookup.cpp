#include "data/component_lookup.h"

#include <vector>

#include "data/component_choice.h"
#include "data/component_lookup_view.h"
#include "data/component_name.h"
#include "data/data_module.h"
#include "db/connection.h"
#include "db/sql_quote.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kNameWidth = 70;      // COMPONEN.COMPONENTE
constexpr std::size_t kNicknameWidth = 40;  // SINONIMO.APELIDO

// The first row of a SELECT with bound values, read in its own short transaction (empty
// when there is none).
std::vector<Value> FirstRowOf(Connection& connection, const std::string& sql, const std::vector<Value>& params) {
  Transaction transaction(connection);
  Statement statement(connection, transaction, sql);
  statement.open(params);
  std::vector<Value> row;
  if (!statement.fetch(row)) row.clear();
  statement.close();
  transaction.commit();
  return row;
}

std::string TextOf(const Value& value) { return value.kind == Value::Text ? value.bytes : std::string(); }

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

  dm_.Sinonimos.close();
  dm_.Componentes.close();
  // The name goes into the text quoted: a name with an apostrophe is looked up as it is.
  dm_.Componentes.setCommandText("select * from COMPONEN where COMPONENTE = " + SqlQuote(component_.resolvedName.str()));
  dm_.Componentes.open();

  // The engine compares without trailing blanks; the name found must be the same text.
  if (dm_.Componentes.isEmpty() || dm_.Componentes.fieldByName("COMPONENTE").asText() != component_.resolvedName.str()) {
    ShowComponentChoices(component_.resolvedName);
    return;
  }
  CopyFetchedComponent();
}

bool ResolveSynonym(DataModule& dm, const std::string& name, std::string& resolved) {
  // A nickname is compared whole: a longer name is none, and a blank more or less is
  // another text.
  if (name.size() > kNicknameWidth) return false;
  Connection& connection = dm.SQLConnection1.connection();
  const std::vector<Value> synonym = FirstRowOf(
      connection, "select APELIDO, CODIGO from SINONIMO where APELIDO = ?", {Value::MakeText(name)});
  if (synonym.empty() || TextOf(synonym[0]) != name) return false;

  const std::string code = TextOf(synonym[1]);
  const std::vector<Value> found =
      synonym[1].isNull() ? std::vector<Value>{}
                          : FirstRowOf(connection, "select COMPONENTE from COMPONEN where CODIGO = ?", {synonym[1]});
  if (!found.empty()) {
    resolved = CutTo(TextOf(found[0]), kNameWidth);
    return true;
  }
  // The data are wrong; the user is told, and the look-up goes on with the typed name, never
  // with the name of an earlier look-up.
  ShowMessage(SynonymWithoutComponentMessage(code, TextOf(synonym[0])));
  return false;
}

void ComponentLookup::EditLoss() {
  if (!Editing(dm_.Perdas)) dm_.Perdas.edit();
}

void ComponentLookup::CopyFetchedComponent() {
  CachedDataSet& c = dm_.Componentes;
  const Value& name = c.fieldByName("COMPONENTE").value();
  component_.controlled = UpperAscii(c.fieldByName("CONTROLADA").asText().substr(0, 1)) == "S";
  component_.unit = LowerAscii(c.fieldByName("UNID").asText());
  component_.density = c.fieldByName("DENSIDADE").asFloat();
  // The loss's own component, stepped through: its unit, quantity, lot, supplier and DCB
  // are the loss's (a stored "2 kg" of a component registered in g stays 2 kg).
  if (TextOf(dm_.Perdas.savedValue("COMPONENTE")) == TextOf(name) && !TextOf(name).empty()) {
    if (dm_.PerdasCOMPONENTE().asText() != TextOf(name)) {
      EditLoss();
      dm_.PerdasCOMPONENTE().setValue(name);
    }
    return;
  }
  EditLoss();
  dm_.PerdasCOMPONENTE().setValue(name);
  dm_.PerdasUNIDADE().setText(component_.unit.str());
  if (view_.LotEditText().empty()) dm_.PerdasLOTE().setValue(c.fieldByName("LOTE").value());
  if (view_.SupplierEditText().empty()) dm_.PerdasFORNECEDOR().setValue(c.fieldByName("FORNECEDOR").value());
  if (view_.DcbEditText().empty())
    dm_.PerdasDCB().setValue(c.fieldByName(c.fieldByName("GRUPO").asText() == "MP" ? "DCB" : "REGMSMEDICAM").value());
}

void ComponentLookup::ShowComponentChoices(const std::string& name) {
  view_.DisableMainButtons();
  choosing_ = true;
  CachedDataSet& names = dm_.CompNome;
  names.close();  // read afresh, on its first row
  names.open();
  if (!names.isEmpty()) names.locate("COMPONENTE", {Value::MakeText(name)}, LocateOptions{false, true});
  view_.ShowChoiceList();
}

void ComponentLookup::TakeChosenComponent() {
  CachedDataSet& c = dm_.CompNome;
  // An empty register offers nothing to take: the list closes as with Esc.
  if (!c.active() || c.isEmpty()) {
    LeaveChoices();
    return;
  }
  EditLoss();
  const std::string unit = LowerAscii(c.fieldByName("UNID").asText());
  dm_.PerdasCOMPONENTE().setValue(c.fieldByName("COMPONENTE").value());
  dm_.PerdasUNIDADE().setText(unit);
  component_.unit = unit;
  component_.density = c.fieldByName("DENSIDADE").asFloat();
  // One empty box is enough for both to come from the component.
  if (view_.LotEditText().empty() || view_.SupplierEditText().empty()) {
    dm_.PerdasLOTE().setValue(c.fieldByName("LOTE").value());
    dm_.PerdasFORNECEDOR().setValue(c.fieldByName("FORNECEDOR").value());
  }
  if (view_.DcbEditText().empty())
    dm_.PerdasDCB().setValue(c.fieldByName(c.fieldByName("GRUPO").asText() == "MP" ? "DCB" : "REGMSMEDICAM").value());
  CloseChoices();
}

void ComponentLookup::LeaveChoices() { CloseChoices(); }

void ComponentLookup::CloseChoices() {
  dm_.CompNome.close();
  choosing_ = false;
  view_.CloseChoiceList();
}
