/*
 * Defines each table's fields as FieldDef values built through four short helpers, and joins their
 * names into SELECT column lists. The stores build their column lists and stored fields from
 * these, so a name changed here changes both.
 */
#include "store/schema.h"

namespace {

FieldDef S(const char* name, unsigned width) { return FieldDef::Text(name, width); }
// Numeric columns default to precision 15 and scale 8 unless other widths are given.
FieldDef N(const char* name, int precision = 15, int scale = 8) { return FieldDef::Numeric(name, precision, scale); }
FieldDef I(const char* name) { return FieldDef::Int(name); }
FieldDef D(const char* name) { return FieldDef::Float(name); }
// Marks a field as a key and, by default, as required; ASSUNTO and LABORATORIO are keys passed
// false, so they are not required.
FieldDef Key(FieldDef def, bool required = true) {
  def.key = true;
  def.required = required;
  return def;
}

}  // namespace

// The 63 fields in table order; ComponentColumnList joins all of them for the select of the full
// record.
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

// Nine of the component columns, keyed on CODIGO, for the name list.
std::vector<FieldDef> CompNomeStoredFields() {
  return {Key(S("CODIGO", 20)), S("COMPONENTE", 70), S("GRUPO", 5), S("UNID", 4), S("LOTE", 30),
          S("FORNECEDOR", 40), S("DCB", 15), N("DENSIDADE"), S("REGMSMEDICAM", 15)};
}

// The key is ESTACAO plus CODIGO, both required, matching the loss list's key fields.
std::vector<FieldDef> PerdasStoredFields() {
  // As stored, LOJA is 5 wide and COMPONENTE 40; opening gives the columns' 14 and 70.
  return {Key(S("ESTACAO", 2)), Key(I("CODIGO")), S("LOJA", 5), FieldDef::Timestamp("DATA"), S("LOTE", 30),
          S("FORNECEDOR", 35), S("COMPONENTE", 40), N("QUANTIDADE"), S("UNIDADE", 3), S("JUSTIFICATIVA", 60),
          S("RESPONSAVEL", 20), S("MOTIVO", 35), S("DCB", 15), S("LABORATORIO", 30)};
}

// One field and no key; the locations store gives no key fields either.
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

// UNIDADE is required but not a key; the units store gives no key fields.
std::vector<FieldDef> UnidadesStoredFields() {
  FieldDef unit = S("UNIDADE", 4);
  unit.required = true;
  return {unit};
}

// Keyed on ASSUNTO and PAGINA, the pair the manual store's key fields name.
std::vector<FieldDef> TutorialStoredFields() {
  return {Key(S("ASSUNTO", 60), false), Key(I("PAGINA")), S("TEXTO", 1000)};
}

// Used only to build the SELECT; the movement list stores no field definitions.
std::vector<FieldDef> MovestColumns() {
  return {Key(I("CODMOVEST")), S("ESTACAO", 2), I("NPEDIDO"), I("CODCOMPRA"), S("CODPERDA", 13), I("CODIGOCQ"),
          I("NFORMULA"), S("NITEM", 13), S("CODPROD", 20), S("NNOTAFISCAL", 12), S("FORNECEDOR", 40),
          S("LOTE", 30), FieldDef::Date("DATA"), S("DESCRICAO", 60), N("QUANTIDADE", 18), S("UNIDADE", 5),
          S("USADOESTPREV", 1), S("USADOESTCOR", 1), S("LABORATORIO", 20), S("CONTROLADA", 3)};
}

// The keys here are DESCRICAO, LOTE, FORNECEDOR and LABORATORIO, the last not required. The lot
// list updates with its own key list, which is these four plus both balances.
std::vector<FieldDef> EstLoteColumns() {
  return {Key(S("DESCRICAO", 70)), Key(S("LOTE", 30)), Key(S("FORNECEDOR", 35)), S("CODIGO", 13),
          N("SALDOPREVISTO", 18), N("SALDOCORRENTE", 18), S("UNIDADE", 5), S("CODIGOEAN", 13),
          S("FABRICANTE", 35), FieldDef::Date("VALIDADE"), S("SITUACAO", 10), N("DENSIDADE"), N("FATORCORRECAO"),
          Key(S("LABORATORIO", 20), false), S("CONTROLADA", 3), N("PRECOCUSTO"), N("PRECOVENDA"),
          N("ESTOQUECUSTO"), N("ESTOQUEVENDA")};
}

std::vector<FieldDef> EstacoesColumns() {
  return {Key(S("ESTACAO", 3)), S("DATBASNAM", 60), S("TIPO", 16), S("ATCAIXA", 60), S("ESVAZIAR", 3),
          S("EMUSO", 3), S("CAMINHOREQUISICAO", 80), S("CAMINHOOM", 80), S("CAMINHOECF", 80),
          S("CAMINHOSEQUENCIAL1", 80), S("CAMINHO2", 80), S("ROTULO1", 80), S("ROTULO2", 80), S("ROTULO3", 80),
          S("ROTULO4", 80), S("ROTULO5", 80), S("ROTULO6", 80), S("USUARIO", 60), S("CNPJ", 14)};
}

std::vector<FieldDef> SinonimosColumns() { return {Key(S("APELIDO", 40)), S("CODIGO", 13), S("GRUPO", 5)}; }

// Joins names with ", " in order: CODIGO and NOME give "CODIGO, NOME"; an empty list gives an
// empty string.
std::string ColumnList(const std::vector<FieldDef>& defs) {
  std::string list;
  for (const FieldDef& def : defs) {
    if (!list.empty()) list += ", ";
    list += def.name;
  }
  return list;
}

// Each list below comes from the definitions above, so a SELECT built at run time reads the same
// columns as the store's design-time SELECT.
std::string StationColumnList() { return ColumnList(EstacoesColumns()); }
std::string ComponentColumnList() { return ColumnList(ComponentesStoredFields()); }
std::string LotColumnList() { return ColumnList(EstLoteColumns()); }
std::string SupplierColumnList() { return ColumnList(FornecedStoredFields()); }
