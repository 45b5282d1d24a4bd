/*
 * Writes a fixed demo pharmacy into a fresh main database and the losses-screen help pages into a
 * manual database. Static tables of components, suppliers, lots, synonyms and losses become rows
 * through RowWriter objects, each bound to one table and its column list, with values given in
 * that column order. Rows that depend on other rows look their partner up by code in the same
 * static tables (ComponentOf, LotOf), so a missing code throws before the commit is reached. Lot
 * expiries and loss dates are day numbers counted from one reading of Today().
 */
#include "demo_data.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/password_encoding.h"
#include "cnpj.h"
#include "platform/dates.h"
#include "platform/text.h"
#include "row_writer.h"
#include "users.h"

namespace {

// One item of the demo register: "MP" entries carry a dcb and an empty regms, "PA" entries a regms
// and an empty dcb, "EMB" entries neither, and Code() chooses between the two for losses and
// movements. The controlled flag feeds several columns at once (CONTROLADA, USOCONTINUO, CLASSE)
// and the CONTROLADA of its lots.
struct DemoComponent {
  std::string_view code, name, group, family, unit;
  bool controlled;
  std::string_view dcb, regms;
  long long densityThousandths;  // grams per millilitre x 1000; 0 when not given
  std::string_view list;         // list of the controlled-substances ordinance
  std::string_view storage;
};

// Names are spelled as the loss screen capitalises what the user types (first letter
// upper, the rest lower; "Vitamina C"), so they are found exactly.
const std::vector<DemoComponent> kComponents = {
    {"000101", "Vitamina C", "MP", "VITAMINAS", "g", false, "08902", "", 0, "", "Proteger da luz e da umidade"},
    {"000102", "Vitamina B12", "MP", "VITAMINAS", "mg", false, "02331", "", 0, "", "Proteger da luz"},
    {"000103", "Vitamina D3", "MP", "VITAMINAS", "g", false, "02310", "", 0, "", "Conservar sob refrigeração"},
    {"000104", "Cafeína anidra", "MP", "ESTIMULANTES", "g", false, "01541", "", 0, "", "Temperatura ambiente"},
    {"000105", "Minoxidil", "MP", "DERMATOLOGICOS", "g", false, "05973", "", 0, "", "Temperatura ambiente"},
    {"000106", "Cloridrato de fluoxetina", "MP", "ANTIDEPRESSIVOS", "g", true, "04103", "", 0, "C1",
     "Armário de controlados, trancado"},
    {"000107", "Diazepam", "MP", "ANSIOLITICOS", "mg", true, "02912", "", 0, "B1", "Armário de controlados, trancado"},
    {"000108", "Clonazepam", "MP", "ANSIOLITICOS", "mg", true, "02303", "", 0, "B1", "Armário de controlados, trancado"},
    {"000109", "Cloridrato de sibutramina", "MP", "ANOREXIGENOS", "g", true, "08012", "", 0, "B2",
     "Armário de controlados, trancado"},
    {"000110", "Topiramato", "MP", "ANTICONVULSIVANTES", "g", true, "08640", "", 0, "C1",
     "Armário de controlados, trancado"},
    {"000111", "Glicerina", "MP", "VEICULOS", "ml", false, "04398", "", 1260, "", "Recipiente bem fechado"},
    {"000112", "Propilenoglicol", "MP", "VEICULOS", "ml", false, "07463", "", 1036, "", "Recipiente bem fechado"},
    {"000113", "Óleo de amêndoas doce", "MP", "OLEOS", "ml", false, "06501", "", 915, "", "Proteger da luz"},
    {"000114", "Vaselina líquida", "MP", "OLEOS", "ml", false, "08823", "", 860, "", "Temperatura ambiente"},
    {"000115", "Lactose", "MP", "EXCIPIENTES", "kg", false, "05249", "", 0, "", "Local seco"},
    {"000116", "Ácido hialurônico", "MP", "DERMATOLOGICOS", "g", false, "04573", "", 0, "", "Conservar sob refrigeração"},
    {"000117", "Ureia", "MP", "DERMATOLOGICOS", "kg", false, "08779", "", 0, "", "Local seco"},
    {"000118", "Dipirona sódica", "MP", "ANALGESICOS", "kg", false, "03121", "", 0, "", "Proteger da luz"},
    {"000119", "Ácido acetilsalicílico", "MP", "ANALGESICOS", "g", false, "00117", "", 0, "", "Local seco"},
    {"000120", "Melatonina", "MP", "HORMONIOS", "mg", false, "05638", "", 0, "", "Proteger da luz"},
    {"000121", "Álcool etílico 70%", "MP", "VEICULOS", "ml", false, "00354", "", 886, "",
     "Inflamável: longe de calor"},
    {"000122", "Hidroquinona", "MP", "DERMATOLOGICOS", "g", false, "04627", "", 0, "", "Proteger da luz e do ar"},
    {"000201", "Dipirona 500 mg comprimidos", "PA", "REVENDA", "un", false, "", "1.0573.0123", 0, "",
     "Temperatura ambiente"},
    {"000202", "Protetor solar fps 30 120 ml", "PA", "REVENDA", "un", false, "", "2.5412.0031", 0, "",
     "Temperatura ambiente"},
    {"000301", "Cápsula gelatinosa nº 0 incolor", "EMB", "CAPSULAS", "un", false, "", "", 0, "", "Local seco"},
    {"000302", "Frasco âmbar 100 ml", "EMB", "FRASCOS", "un", false, "", "", 0, "", "Temperatura ambiente"},
};

// One FORNECED row; cnpjBase is the 12 digits that CnpjDigits completes, and code becomes CODIGO,
// while lots and losses refer to a supplier only by its trade name.
struct DemoSupplier {
  std::string_view code, name, tradeName, street, district, zip, city, state, phone, email, cnpjBase;
  int paymentDays;
};

// Two suppliers share the trade name "Quimifarma"; one trade name is 38 characters long,
// more than the 35 that lots and losses keep of it.
const std::vector<DemoSupplier> kSuppliers = {
    {"0001", "Quimifarma Comércio de Insumos Ltda", "Quimifarma", "Rua Vergueiro, 1855", "Vila Mariana",
     "04101-000", "São Paulo", "SP", "(11) 5082-4400", "vendas@quimifarma.com.br", "457812330001", 28},
    {"0002", "Quimifarma Distribuidora Mineira Ltda", "Quimifarma", "Av. Amazonas, 4020", "Gameleira",
     "30421-000", "Belo Horizonte", "MG", "(31) 3372-1190", "bh@quimifarma.com.br", "457812330002", 28},
    {"0003", "DPI Distribuidora Paulista Insumos", "Distribuidora Paulista de Insumos Ltda",
     "Rua Barão de Jaguara, 707", "Centro", "13015-001", "Campinas", "SP", "(19) 3231-5566",
     "pedidos@dpinsumos.com.br", "612093450001", 35},
    {"0004", "Botica Insumos Farmacêuticos S/A", "Botica Insumos", "Rua XV de Novembro, 950", "Centro",
     "80020-310", "Curitiba", "PR", "(41) 3224-8800", "comercial@boticainsumos.com.br", "238871020001", 30},
    {"0005", "Vitalfarma Indústria Química Ltda", "Vitalfarma", "Rod. BR-101, km 12", "Distrito Industrial",
     "88104-800", "São José", "SC", "(48) 3246-7000", "sac@vitalfarma.ind.br", "903341770001", 21},
    {"0006", "Natural Ervas Comércio Ltda", "Natural Ervas", "Rua da Praia, 321", "Centro Histórico",
     "90010-270", "Porto Alegre", "RS", "(51) 3221-4545", "natural@naturalervas.com.br", "145566980001", 30},
    {"0007", "Embalafarma Embalagens Ltda", "Embalafarma", "Av. Industrial, 2200", "Jardim Santo André",
     "09080-510", "Santo André", "SP", "(11) 4433-9000", "vendas@embalafarma.com.br", "778120450001", 45},
    {"0008", "Farmaquímica do Brasil Ltda", "Farmaquímica", "Av. Brasil, 15400", "Bonsucesso", "21012-351",
     "Rio de Janeiro", "RJ", "(21) 2560-3300", "rj@farmaquimica.com.br", "320459910001", 28},
};

// The TABLAB rows; several lots are stored at "Almoxarifado", which is not among them.
const std::vector<std::string_view> kLocations = {"LAB CENTRAL", "LAB SOLIDOS", "LAB LIQUIDOS",
                                                  "LAB SEMISSOLIDOS", "SALA CONTROLADOS"};

// One stock lot. Balances are thousandths of the lot's own unit, so 850000 in "g" is 850 g and
// 2500 in "kg" is 2.5 kg; expected (SALDOPREVISTO) differs from balance (SALDOCORRENTE) only for
// VC2409-022, 3000 against 2500. validForDays is added to the fill day to give VALIDADE.
struct DemoLot {
  std::string_view componentCode, lot, supplierTradeName, location, unit;
  long long balanceThousandths, expectedThousandths;
  int validForDays;
  std::string_view manufacturer;
};

// Lots of one component at several locations and in several units (the lot's unit need
// not be the component's: grams against kilograms, "KG" written in capitals, thousands of
// capsules), every balance positive.
const std::vector<DemoLot> kLots = {
    {"000101", "VC2405-118", "Quimifarma", "LAB SOLIDOS", "g", 850000, 850000, 540, "DSM Nutritional"},
    {"000101", "VC2409-022", "Vitalfarma", "Almoxarifado", "kg", 2500, 3000, 700, "CSPC Weisheng"},
    {"000102", "B12-240311", "Farmaquímica", "LAB SOLIDOS", "mg", 25000000, 25000000, 420, "Hebei Huarong"},
    {"000102", "B12-240702", "Farmaquímica", "Almoxarifado", "g", 50000, 50000, 610, "Hebei Huarong"},
    {"000103", "D3-2404-15", "Natural Ervas", "LAB SOLIDOS", "g", 120000, 120000, 365, "Zhejiang Garden"},
    {"000104", "CAF2404-61", "Quimifarma", "LAB SOLIDOS", "g", 500000, 500000, 900, "BASF"},
    {"000104", "CAF2311-09", "Quimifarma", "LAB CENTRAL", "G", 250000, 250000, 300, "BASF"},
    {"000105", "MNX2405-02", "Farmaquímica", "LAB LIQUIDOS", "g", 200000, 200000, 480, "Aarti Drugs"},
    {"000106", "FLX2403-07", "Quimifarma", "SALA CONTROLADOS", "g", 120000, 120000, 620, "Sun Pharma"},
    {"000106", "FLX2311-51", "Distribuidora Paulista de Insumos Ltda", "SALA CONTROLADOS", "g", 45500, 45500, 380,
     "Sun Pharma"},
    {"000107", "DZP-24-0091", "Botica Insumos", "SALA CONTROLADOS", "mg", 5000000, 5000000, 700, "Cristália"},
    {"000108", "CLZ240117", "Vitalfarma", "SALA CONTROLADOS", "g", 2000, 2000, 510, "Roche"},
    {"000109", "SBT2402-3", "Farmaquímica", "SALA CONTROLADOS", "g", 80000, 80000, 450, "Dr. Reddy's"},
    {"000110", "TPM2312-15", "Quimifarma", "SALA CONTROLADOS", "g", 150000, 150000, 390, "Torrent"},
    {"000111", "GLI2406-204", "Natural Ervas", "LAB LIQUIDOS", "l", 4500, 4500, 730, "Oleoquímica"},
    {"000111", "GLI2403-118", "Natural Ervas", "LAB SEMISSOLIDOS", "ml", 1000000, 1000000, 640, "Oleoquímica"},
    {"000112", "PPG2404-33", "Quimifarma", "LAB LIQUIDOS", "ml", 5000000, 5000000, 800, "Dow"},
    {"000113", "OAD2405-12", "Natural Ervas", "LAB SEMISSOLIDOS", "ml", 2000000, 2000000, 420, "Campestre"},
    {"000114", "VSL2401-08", "Distribuidora Paulista de Insumos Ltda", "LAB SEMISSOLIDOS", "l", 3000, 3000, 900,
     "Petrobras"},
    {"000115", "LAC2407-77", "Botica Insumos", "LAB SOLIDOS", "kg", 25000, 25000, 1000, "DFE Pharma"},
    {"000115", "LAC2402-11", "Farmaquímica", "Almoxarifado", "KG", 50000, 50000, 820, "DFE Pharma"},
    {"000116", "AH2403-44", "Distribuidora Paulista de Insumos Ltda", "LAB SEMISSOLIDOS", "g", 50000, 50000, 300,
     "Bloomage"},
    {"000117", "URE2403-19", "Vitalfarma", "LAB SEMISSOLIDOS", "kg", 5000, 5000, 1000, "Yara"},
    {"000118", "DIP2406-90", "Botica Insumos", "LAB SOLIDOS", "kg", 10000, 10000, 700, "Jiangxi Jiuzhou"},
    {"000119", "AAS2402-13", "Vitalfarma", "LAB SOLIDOS", "kg", 1000, 1000, 600, "Novacyl"},
    {"000120", "MEL2404-05", "Natural Ervas", "LAB SOLIDOS", "g", 100000, 100000, 500, "Flamma"},
    {"000121", "ALC2406-300", "Farmaquímica", "LAB LIQUIDOS", "l", 20000, 20000, 1000, "Usina Colombo"},
    {"000122", "HDQ2401-27", "Quimifarma", "LAB SEMISSOLIDOS", "g", 100000, 100000, 360, "Eastman"},
    {"000201", "DP500-2405A", "Botica Insumos", "Almoxarifado", "un", 300000, 300000, 730, "Medley"},
    {"000202", "PS30-2403", "Vitalfarma", "Almoxarifado", "un", 24000, 24000, 540, "Cimed"},
    {"000301", "CAP0-2406", "Embalafarma", "LAB SOLIDOS", "MIL", 50000, 50000, 1000, "Capsugel"},
    {"000301", "CAP0-2401", "Embalafarma", "Almoxarifado", "un", 20000000, 20000000, 900, "Capsugel"},
    {"000302", "FA100-2405", "Embalafarma", "Almoxarifado", "un", 500000, 500000, 1500, "Wheaton"},
};

// A SINONIMO row; its GRUPO is not kept here but copied from the named component when written.
struct DemoSynonym {
  std::string_view nickname, componentCode;
};

// Nicknames are kept as the loss screen capitalises what the user types ("Aas").
const std::vector<DemoSynonym> kSynonyms = {
    {"Ácido ascórbico", "000101"}, {"Cianocobalamina", "000102"}, {"Colecalciferol", "000103"},
    {"Cafeína", "000104"},         {"Fluoxetina", "000106"},      {"Sibutramina", "000109"},
    {"Glicerol", "000111"},        {"Dipirona", "000118"},        {"Metamizol", "000118"},
    {"Aas", "000119"},             {"Álcool 70", "000121"},
};

// The UNIDADES rows, all in lower case, while some lots spell their unit "G", "KG" or "MIL".
const std::vector<std::string_view> kUnits = {"g", "kg", "mg", "mcg", "ml", "l", "mcl", "un", "mil", "ui"};

// A registered loss: code numbers both its PERDAS row and its MOVEST row, the date is daysAgo
// before the fill day, and quantity is thousandths of quantityUnit, so 12500 in "g" is 12.5 g. lot
// must be a lot number of kLots and componentCode a code of kComponents, or the lookups throw.
struct DemoLoss {
  int code;
  int daysAgo;
  std::string_view componentCode, lot, quantityUnit;
  long long quantityThousandths;
  std::string_view motive, justification, responsible;
};

// Codes 1 to 3; the generator's AddLosses and AddMovements continue numbering from the highest
// CODIGO and CODMOVEST, here 3.
const std::vector<DemoLoss> kLosses = {
    {1, 41, "000101", "VC2405-118", "g", 12500, "Avaria", "Frasco derrubado durante a pesagem", "Ana Paula"},
    {2, 23, "000106", "FLX2403-07", "g", 1200, "Perda no processo", "Sobra aderida ao gral após a trituração",
     "Marcos Vinícius"},
    {3, 9, "000111", "GLI2403-118", "ml", 250000, "Por desvio de qualidade", "Turvação no frasco aberto",
     "Ana Paula"},
};

// Linear search over the few entries; a code absent from kComponents throws logic_error, which
// propagates out of FillDemoMainDatabase before its commit.
const DemoComponent& ComponentOf(std::string_view code) {
  for (const DemoComponent& c : kComponents)
    if (c.code == code) return c;
  throw std::logic_error("demo component missing: " + std::string(code));
}

// Matches on lot number alone, which is enough because no two entries of kLots share one.
const DemoLot& LotOf(std::string_view lot) {
  for (const DemoLot& l : kLots)
    if (l.lot == lot) return l;
  throw std::logic_error("demo lot missing: " + std::string(lot));
}

// Every literal in this file is UTF-8 and is stored through TextUtf8; values that may exceed their
// column go through TextCut, which converts to CP1252 before cutting, so the width counts CP1252
// characters.
Value Text(std::string_view utf8) { return TextUtf8(utf8); }
// A text cut to the column's width, as the suite stores it.
Value TextCut(std::string_view utf8, std::size_t width) { return Value::MakeText(CutTo(Utf8ToCp1252(utf8), width)); }
// The identifier a loss or movement keeps: dcb for group "MP", regms otherwise. Component 000201
// (PA) gives "1.0573.0123"; 000301 (EMB) gives its empty regms.
Value Code(std::string_view dcb, std::string_view regms, std::string_view group) {
  return Text(group == "MP" ? dcb : regms);
}
// Zero means not given and is written as NULL; Glicerina's 1260 is written as 1.260 grams per
// millilitre.
Value DensityOf(const DemoComponent& c) {
  return c.densityThousandths ? Thousandths(c.densityThousandths) : Value::MakeNull();
}

// Writes one COMPONEN row per entry, in table order; n, the 1-based position, drives cost, price
// and stock limits.
void WriteComponents(Connection& connection, Transaction& transaction) {
  RowWriter rows(connection, transaction, "COMPONEN",
                 {"CODIGO", "COMPONENTE", "GRUPO", "FAMILIA", "UNID", "CONTROLADA", "CUSTOUNITR", "PRECOR",
                  "QDEESTOQUE", "ESTOQUECRITICO", "ESTOQUEMAXIMO", "FABRICANTE", "FORNECEDOR", "LOTE",
                  "FATORCORRECAO", "DENSIDADE", "DCB", "LISTA", "USOCONTINUO", "REGMSMEDICAM", "UNID_VENDA",
                  "CLASSE", "CONDARMAZENA"});
  int n = 0;
  for (const DemoComponent& c : kComponents) {
    ++n;
    // The first lot of the component gives its usual lot and supplier.
    const DemoLot* first = nullptr;
    // Adds the raw balances of all the component's lots as they stand, whatever each lot's unit:
    // 000101 gets 850000 + 2500 = 852500, written to QDEESTOQUE as 852.5.
    long long stock = 0;
    for (const DemoLot& l : kLots)
      if (l.componentCode == c.code) {
        // The first lot in kLots order supplies FABRICANTE, FORNECEDOR and LOTE; a component with
        // no lot gets empty texts there.
        if (!first) first = &l;
        stock += l.balanceThousandths;
      }
    // n = 1 gives 2230 (2.23) as CUSTOUNITR and three times that, 6690, as PRECOR; the second
    // component gets 2960 and 8880.
    const long long cost = 1500 + 730 * n;  // thousandths of a real per unit
    // ESTOQUECRITICO and ESTOQUEMAXIMO are 10 and 500 times n, FATORCORRECAO is 1, UNID_VENDA
    // repeats the unit, and one controlled flag becomes SIM/NAO, S/N and CONTROLADO/COMUM in three
    // columns.
    rows.add({Text(c.code), Text(c.name), Text(c.group), Text(c.family), Text(c.unit),
              Text(c.controlled ? "SIM" : "NAO"), Thousandths(cost), Thousandths(cost * 3),
              Value::MakeDouble(double(stock) / 1000.0), Value::MakeDouble(10.0 * n),
              Value::MakeDouble(500.0 * n), Text(first ? first->manufacturer : ""),
              Text(first ? first->supplierTradeName : ""), Text(first ? first->lot : ""), Thousandths(1000),
              DensityOf(c), Text(c.dcb), Text(c.list), Text(c.controlled ? "S" : "N"), Text(c.regms), Text(c.unit),
              Text(c.controlled ? "CONTROLADO" : "COMUM"), Text(c.storage)});
  }
}

// One FORNECED row per supplier; the full name is cut to the 40 characters of NOME, FAX and IM are
// NULL and every IE is "ISENTO".
void WriteSuppliers(Connection& connection, Transaction& transaction) {
  RowWriter rows(connection, transaction, "FORNECED",
                 {"CODIGO", "NOME", "NOMEFANTASIA", "ENDERECO", "COMPLEMENTO", "CEP", "CIDADE", "ESTADO", "TEL",
                  "FAX", "E_MAIL", "SITE", "CNPJ", "IE", "IM", "PRAZO_PAGAMENTO"});
  for (const DemoSupplier& s : kSuppliers) {
    const std::string site = "www." + std::string(s.email.substr(s.email.find('@') + 1));
    // The CNPJ is the base completed with its check digits and punctuated: 457812330001 becomes
    // 45.781.233/0001- followed by the two computed digits.
    rows.add({Text(s.code), TextCut(s.name, 40), Text(s.tradeName), Text(s.street), Text(s.district), Text(s.zip),
              Text(s.city), Text(s.state), Text(s.phone), Value::MakeNull(), Text(s.email), Text(site),
              Text(FormatCnpj(CnpjDigits(std::string(s.cnpjBase)))), Text("ISENTO"), Value::MakeNull(),
              Value::MakeInt(s.paymentDays)});
  }
}

// One ESTLOTE row per lot, carrying its component's name, code, density and controlled flag; every
// lot is LIBERADO with factor 1, cost 2.5 and price 7.5.
void WriteLots(Connection& connection, Transaction& transaction, int32_t today) {
  RowWriter rows(connection, transaction, "ESTLOTE",
                 {"DESCRICAO", "LOTE", "FORNECEDOR", "CODIGO", "SALDOPREVISTO", "SALDOCORRENTE", "UNIDADE",
                  "FABRICANTE", "VALIDADE", "SITUACAO", "DENSIDADE", "FATORCORRECAO", "LABORATORIO", "CONTROLADA",
                  "PRECOCUSTO", "PRECOVENDA"});
  for (const DemoLot& l : kLots) {
    const DemoComponent& c = ComponentOf(l.componentCode);
    // VALIDADE is the fill day plus validForDays, e.g. 540 days ahead for VC2405-118; the location
    // goes to LABORATORIO as written, "Almoxarifado" included.
    rows.add({Text(c.name), Text(l.lot), TextCut(l.supplierTradeName, 35), Text(c.code),
              Thousandths(l.expectedThousandths), Thousandths(l.balanceThousandths), Text(l.unit),
              TextCut(l.manufacturer, 35), Value::MakeDate(today + l.validForDays), Text("LIBERADO"), DensityOf(c),
              Thousandths(1000), Text(l.location), Text(c.controlled ? "SIM" : "NAO"), Thousandths(2500),
              Thousandths(7500)});
  }
}

// Writes each demo loss twice: as a PERDAS row and as the MOVEST row of its stock write-down, both
// numbered by the loss code, with CODPERDA holding that code as text.
void WriteLosses(Connection& connection, Transaction& transaction, int32_t today) {
  RowWriter losses(connection, transaction, "PERDAS",
                   {"ESTACAO", "CODIGO", "LOJA", "DATA", "LOTE", "FORNECEDOR", "COMPONENTE", "QUANTIDADE", "UNIDADE",
                    "JUSTIFICATIVA", "RESPONSAVEL", "MOTIVO", "DCB", "LABORATORIO"});
  RowWriter movements(connection, transaction, "MOVEST",
                      {"CODMOVEST", "ESTACAO", "CODPERDA", "CODPROD", "FORNECEDOR", "LOTE", "DATA", "DESCRICAO",
                       "QUANTIDADE", "UNIDADE", "USADOESTPREV", "USADOESTCOR", "LABORATORIO"});
  for (const DemoLoss& loss : kLosses) {
    const DemoComponent& c = ComponentOf(loss.componentCode);
    const DemoLot& lot = LotOf(loss.lot);
    // The fill day minus daysAgo, 41, 23 and 9 days back for the three losses; PERDAS stores it as
    // a timestamp at time 0, MOVEST as a plain date.
    const int32_t day = today - loss.daysAgo;
    // LOJA is kDemoStoreCnpj and ESTACAO kDemoStation; the component name is stored whole in
    // COMPONENTE, unlike the movement's DESCRICAO, which is cut to 60. Supplier and location come
    // from the lot, not from the loss entry.
    losses.add({Text(kDemoStation), Value::MakeInt(loss.code), Text(kDemoStoreCnpj),
                Value::MakeTimestamp(DateTime{day, 0}), Text(lot.lot), TextCut(lot.supplierTradeName, 35),
                Text(c.name), Thousandths(loss.quantityThousandths), Text(loss.quantityUnit),
                Text(loss.justification), Text(loss.responsible), Text(loss.motive), Code(c.dcb, c.regms, c.group),
                Text(lot.location)});
    // The movement that the stock write-down made for the loss.
    movements.add({Value::MakeInt(loss.code), Text(kDemoStation), Text(std::to_string(loss.code)),
                   Code(c.dcb, c.regms, c.group), TextCut(lot.supplierTradeName, 35), Text(lot.lot),
                   Value::MakeDate(day), TextCut(c.name, 60), Thousandths(loss.quantityThousandths),
                   Text(loss.quantityUnit), Text("1"), Text("1"), Text(lot.location)});
  }
}

// Fills the lookup tables. Each synonym's GRUPO is read from its component, so 000118, named by
// two nicknames, gives two rows with group "MP".
void WriteSimpleTables(Connection& connection, Transaction& transaction) {
  RowWriter locations(connection, transaction, "TABLAB", {"LABORATORIO"});
  for (std::string_view location : kLocations) locations.add({Text(location)});
  RowWriter units(connection, transaction, "UNIDADES", {"UNIDADE"});
  for (std::string_view unit : kUnits) units.add({Text(unit)});
  RowWriter synonyms(connection, transaction, "SINONIMO", {"APELIDO", "CODIGO", "GRUPO"});
  for (const DemoSynonym& s : kSynonyms)
    synonyms.add({Text(s.nickname), Text(s.componentCode), Text(ComponentOf(s.componentCode).group)});
}

}  // namespace

// Today() is read once so lot expiries and loss dates all count from the same day.
void FillDemoMainDatabase(Connection& connection, const std::string& logOnUser) {
  const int32_t today = Today();
  // One transaction holds every row; its commit is reached only after every writer and user call
  // returns without throwing.
  Transaction transaction(connection);
  WriteSimpleTables(connection, transaction);
  WriteComponents(connection, transaction);
  WriteSuppliers(connection, transaction);
  WriteLots(connection, transaction, today);
  WriteLosses(connection, transaction, today);

  // The demo user gets a workstation row and is then added, or updated if present, with
  // kDemoPassword at kDemoStation.
  EnsureWorkstation(transaction, connection, kDemoUser, kDemoStation);
  AddOrUpdateUser(transaction, connection, kDemoUser, kDemoPassword, kDemoStation);
  // The log-on name is trimmed and upper-cased for the comparison only: " demo " matches DEMO and
  // gets nothing more, while any other non-blank name gets a workstation row with station "02",
  // stored trimmed but in its own case.
  const std::string logOn = TrimSpaces(logOnUser);
  if (!logOn.empty() && UpperAscii(logOn) != kDemoUser) EnsureWorkstation(transaction, connection, logOn, "02");
  transaction.commit();
}

namespace {

// One help page; subject and page together identify it, and a subject's pages run from 1.
struct DemoPage {
  std::string_view subject;
  int page;
  std::string_view text;
};

// Subjects are the keys the right-click help of the losses screen opens.
const std::vector<DemoPage> kPages = {
    {"CADASTRO DE PERDAS", 1,
     "CADASTRO DE PERDAS\n\n"
     "Nesta tela são registradas as perdas de produtos e de matérias-primas: avarias, vencimentos, "
     "furtos, perdas no processo de manipulação e recolhimentos.\n\n"
     "Para incluir uma perda, clique no botão \"+\" do navegador. O sistema numera a perda, coloca a "
     "data de hoje e o CNPJ da loja. Preencha os campos na ordem em que o cursor passa por eles e "
     "tecle ENTER para ir ao campo seguinte.\n\n"
     "Ao gravar (botão \"v\" do navegador), a perda é baixada do estoque do lote informado."},
    {"CADASTRO DE PERDAS", 2,
     "MEDICAMENTOS CONTROLADOS\n\n"
     "Para componentes da Portaria 344 todos os campos são obrigatórios: Data, Lote, Fornecedor, "
     "Componente, Quantidade, Unidade, Motivo e DCB. Enquanto a perda estiver incompleta o sistema "
     "avisa e volta para ela.\n\n"
     "Para consultar as perdas já registradas use os botões \"Tabela\" e \"Pesquisa\"."},
    {"DATA DA PERDA - Perdas", 1,
     "DATA DA PERDA\n\n"
     "Informe a data em que a perda ocorreu, no formato dd/mm/aa (por exemplo 05/03/24). "
     "Uma nova perda já vem com a data de hoje."},
    {"PRODUTO / COMPONENTE - Perdas", 1,
     "PRODUTO / COMPONENTE\n\n"
     "Digite o nome do componente ou um de seus sinônimos (por exemplo \"Aas\" ou \"Fluoxetina\"). "
     "Se o nome não for encontrado exatamente, abre-se a lista das opções mais próximas: escolha com "
     "as setas e tecle ENTER, ou ESC para voltar."},
    {"QUANTIDADE - Perdas", 1,
     "QUANTIDADE\n\n"
     "Informe a quantidade perdida, maior que zero, na unidade mostrada ao lado do campo. A baixa no "
     "estoque converte a quantidade para a unidade do lote (g e kg, mg e g, ml e l).\n\n"
     "Para componentes cadastrados em ml, uma perda informada em g ou kg é convertida pela densidade."},
    {"QUANTIDADE - Perdas", 2,
     "QUANTIDADE MAIOR QUE O ESTOQUE\n\n"
     "A perda não pode ser maior que o saldo do lote. Nesse caso o sistema avisa e registra como perda "
     "a quantidade existente no estoque naquele momento."},
    {"LOTE - Perdas", 1,
     "LOTE\n\n"
     "Deixe o campo em branco e tecle ENTER para ver os lotes do componente em estoque, com o "
     "fornecedor e a validade de cada um."},
    {"FORNECEDOR - Perdas", 1,
     "FORNECEDOR\n\n"
     "Vem preenchido com o fornecedor do lote escolhido. Para trocar, digite o início do nome "
     "fantasia: se houver mais de um fornecedor com esse nome, abre-se a relação de fornecedores."},
    {"LOCAL - Perdas", 1,
     "LOCAL\n\n"
     "Local onde o lote estava guardado: um dos laboratórios da lista ou \"Almoxarifado\"."},
    {"MOTIVO DA PERDA - Perdas", 1,
     "MOTIVO DA PERDA\n\n"
     "Escolha um dos motivos da lista. Digite a primeira letra para ir direto ao motivo."},
    {"SAIR - Perdas", 1,
     "SAIR\n\n"
     "Fecha o cadastro de perdas. As perdas sem lote, fornecedor ou componente são excluídas ao sair."},
};

// Page texts are kept with Windows line ends, as the manual's editor writes them.
std::string WindowsLines(std::string_view text) {
  // Puts a CR before every LF, so "A\n\nB" becomes "A\r\n\r\nB"; a CR already followed by LF would
  // gain a second CR.
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

// Each page is turned into CR LF lines and CP1252 before being cut to the 1000 characters of
// TEXTO, so every added CR counts toward that width.
void FillDemoManualDatabase(Connection& connection) {
  Transaction transaction(connection);
  RowWriter pages(connection, transaction, "TUTORIAL", {"ASSUNTO", "PAGINA", "TEXTO"});
  for (const DemoPage& p : kPages)
    pages.add({Text(p.subject), Value::MakeInt(p.page), TextCut(WindowsLines(p.text), 1000)});
  transaction.commit();
}
