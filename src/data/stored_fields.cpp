#include "data/stored_fields.h"

namespace {

FieldDef S(const char* name, unsigned width) { return FieldDef::Text(name, width); }
// Precision 15 and scale 8 unless given: N("ICMS") is Numeric("ICMS", 15, 8), while
// N("CUSTOUNITUS", 15, 4) keeps four decimals.
FieldDef N(const char* name, int precision = 15, int scale = 8) { return FieldDef::Numeric(name, precision, scale); }
FieldDef I(const char* name) { return FieldDef::Int(name); }
// D makes a floating field, not a date; dates use FieldDef::Timestamp.
FieldDef D(const char* name) { return FieldDef::Float(name); }
// Marks the field as key and, by default, required; passing false gives a key field that may stay
// null, as Tutorial's ASSUNTO.
FieldDef Key(FieldDef def, bool required = true) {
  def.key = true;
  def.required = required;
  return def;
}

}  // namespace

// CODIGO is the only key field; every other field may be null.
std::vector<FieldDef> ComponentesStoredFields() {
  // As stored, the two unit costs keep 4 decimals; the column has 8.
  return {Key(S("CODIGO", 20)), S("COMPONENTE", 70), S("GRUPO", 5), S("FAMILIA", 30), S("UNID", 4),
          S("CONTROLADA", 3), N("CUSTOUNITUS", 15, 4), N("CUSTOUNITR", 15, 4), N("MULTIPLICADOR"),
          N("DIVISORUNID"), N("PRECOUS"), N("PRECOR"), D("QDEESTOQUE"), D("ESTOQUECRITICO"),
          D("ESTOQUEMAXIMO"), S("TRIBUTACAO", 3), N("ICMS"), S("FABRICANTE", 40), S("FORNECEDOR", 40),
          S("LOTE", 30), N("FATORCORRECAO"), N("DENSIDADE"), S("USAEXCIPIENTE", 1), N("DOSAGEMMIN"),
          N("DOSAGEMMAX"), N("DOSEMINPERC"), N("DOSEMAXPERC"), FieldDef::Blob("FICHATECNICA"),
          S("EXCIPIENTE", 40), FieldDef::Timestamp("VALIDADE"), S("DCB", 15), S("LISTA", 2),
          S("USOCONTINUO", 1), N("VALIDADEPRODMANIP"), N("FATORDILUICAO"), S("CORCAPSULA", 25),
          N("COMISSAO"), N("MEQ"), S("GRUPOF", 1), I("TEMPOMANIP"), N("BC"), S("UNID_VENDA", 4),
          N("CUSTOFIXO"), S("USAR_FORMPRECO", 1), S("GRUPOS", 12), S("TIPORECEITA", 5),
          S("REGMSMEDICAM", 15), S("EXCIPIENTE2", 40), S("EXCIPIENTE3", 40), S("EXCIPIENTE4", 40),
          S("EXCIPIENTE5", 40), S("CLASSE", 20), N("DESCONTO"), S("CONDARMAZENA", 240), N("ALIQIPI"),
          N("ALIQISS"), N("BASEICMS"), S("SUBSTRIB", 1), N("LUCROST"), N("ICMSECF"), N("CST"),
          S("NOMECIENTIFICO", 40), S("GRUPOPRECO", 60)};
}

// A subset of the Componentes fields with the same names and widths, keyed on CODIGO.
std::vector<FieldDef> CompNomeStoredFields() {
  return {Key(S("CODIGO", 20)), S("COMPONENTE", 70), S("GRUPO", 5), S("UNID", 4), S("LOTE", 30),
          S("FORNECEDOR", 40), S("DCB", 15), N("DENSIDADE"), S("REGMSMEDICAM", 15)};
}

// The key has two fields, ESTACAO and CODIGO, both required.
std::vector<FieldDef> PerdasStoredFields() {
  // As stored, LOJA is 5 wide and COMPONENTE 40; opening gives the columns' 14 and 70.
  return {Key(S("ESTACAO", 2)), Key(I("CODIGO")), S("LOJA", 5), FieldDef::Timestamp("DATA"), S("LOTE", 30),
          S("FORNECEDOR", 35), S("COMPONENTE", 40), N("QUANTIDADE"), S("UNIDADE", 3), S("JUSTIFICATIVA", 60),
          S("RESPONSAVEL", 20), S("MOTIVO", 35), S("DCB", 15), S("LABORATORIO", 30)};
}

// No key and no required field.
std::vector<FieldDef> TabLabStoredFields() { return {S("LABORATORIO", 20)}; }

std::vector<FieldDef> FornecedStoredFields() {
  return {Key(S("CODIGO", 4)), S("NOME", 40), S("NOMEFANTASIA", 40), S("ENDERECO", 40), S("COMPLEMENTO", 40),
          S("CEP", 10), S("CIDADE", 30), S("ESTADO", 2), S("TEL", 30), S("FAX", 20), S("E_MAIL", 40),
          S("SITE", 40), S("CNPJ", 20), S("IE", 20), S("IM", 20), I("PRAZO_PAGAMENTO")};
}

std::vector<FieldDef> UsuariosStoredFields() {
  return {Key(S("USUARIO", 30)), S("CODIGO", 10), S("SENHA", 12), S("ACESSO", 100), S("ARQUIVO", 8),
          S("LOGADO", 1), S("ESTACAO", 15), S("CONSIST_INICIAL", 1), I("DEFVIDEOVEK")};
}

// Required is set directly because Key would also make UNIDADE a key field.
std::vector<FieldDef> UnidadesStoredFields() {
  FieldDef unit = S("UNIDADE", 4);
  unit.required = true;
  return {unit};
}

// A two-field key in which PAGINA is required but ASSUNTO may be null.
std::vector<FieldDef> TutorialStoredFields() {
  return {Key(S("ASSUNTO", 60), false), Key(I("PAGINA")), S("TEXTO", 1000)};
}
