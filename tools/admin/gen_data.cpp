/*
 * Appends generated rows to an existing main database in one transaction: components first, then
 * lots, losses, synonyms and movements. Each kind continues the numbering already in its table,
 * either the highest "G", "GL" or "Apelido " sequence or the maximum integer code, and seeds its
 * own splitmix64 generator from that first number, so a rerun on the same database state repeats
 * the same random choices. Components are read back once after they are written and later kinds
 * draw from that list; lots also read suppliers and locations, and losses and movements draw from
 * the lots when there are any.
 */
#include "gen_data.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "admin_error.h"
#include "cnpj.h"
#include "platform/dates.h"
#include "platform/text.h"
#include "row_writer.h"
#include "users.h"

namespace {

// splitmix64: small, fast and the same sequence on every platform and compiler.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // Each call advances the state by a fixed step and returns a mix of it, so the sequence depends
  // only on the seed.
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number in [low, high].
  long long between(long long low, long long high) {
    // Reduces a 64-bit draw modulo the range size: between(1, 100) gives 1 to 100 inclusive. low
    // must not exceed high.
    return low + static_cast<long long>(next() % static_cast<uint64_t>(high - low + 1));
  }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    // items must not be empty, since size 0 would make the modulo divide by zero; the callers'
    // vectors are non-empty by construction or by GenerateData's check.
    return items[next() % items.size()];
  }

 private:
  uint64_t state_;
};

// Name parts for generated components, already capitalised as the loss screen looks names up; the
// forms are lower-cased again when a name is built.
const std::vector<std::string_view> kSubstances = {
    "Camomila", "Calêndula", "Ginkgo biloba", "Centella asiática", "Castanha-da-índia", "Valeriana",
    "Passiflora", "Hamamélis", "Alecrim", "Arnica", "Guaraná", "Ginseng", "Cavalinha", "Espirulina",
    "Colágeno", "Biotina", "Zinco quelato", "Magnésio quelato", "Picolinato de cromo", "Coenzima q10",
    "Resveratrol", "Ácido fólico", "Ácido glicólico", "Ácido kójico", "Pantenol", "Alantoína",
    "Niacinamida", "Cetoconazol", "Metronidazol", "Tretinoína"};
const std::vector<std::string_view> kForms = {"extrato seco", "extrato glicólico", "pó", "tintura",
                                              "óleo essencial", "micronizado", "base", "solução"};
const std::vector<std::string_view> kMotives = {"Furto / Roubo",
                                                "Avaria",
                                                "Vencimento",
                                                "Apreensão / Recolhim. ANVISA",
                                                "Perda no processo",
                                                "Coleta para controle de qualidade",
                                                "Perda de exclusão da portaria 344",
                                                "Por desvio de qualidade",
                                                "Recolhimento do Fabricante"};
const std::vector<std::string_view> kJustifications = {
    "Frasco quebrado no transporte", "Sobra de pesagem", "Validade expirada no estoque",
    "Amostra enviada ao controle de qualidade", "Embalagem violada", "Contaminação na manipulação",
    "Diferença no inventário", "Recolhimento determinado pelo fabricante"};
const std::vector<std::string_view> kResponsibles = {"Ana Paula", "Marcos Vinícius", "Juliana Reis",
                                                     "Carlos Eduardo", "Fernanda Lima", "Roberto Alves"};

// A component as read back from COMPONEN, each text kept as the raw bytes of its column.
struct ComponentInfo {
  std::string code, name, unit, group, dcb, regms;
  bool controlled = false;
};

// A lot as read back from ESTLOTE; code is the component code the lot belongs to.
struct LotInfo {
  std::string description, lot, supplier, location, unit, code;
};

// NULL and non-text values read as "", so a NULL lot, DCB or name becomes an empty text further
// on.
std::string TextOf(const Value& value) { return value.kind == Value::Text ? value.bytes : std::string(); }

// Runs one query inside the caller's transaction and copies every fetched row into the result; the
// single row buffer is reused between fetches.
std::vector<std::vector<Value>> Rows(Connection& connection, Transaction& transaction, const std::string& sql) {
  Statement statement(connection, transaction, sql);
  statement.open();
  std::vector<std::vector<Value>> rows;
  std::vector<Value> row;
  while (statement.fetch(row)) rows.push_back(row);
  statement.close();
  return rows;
}

// The number after `prefix` in the highest key that has the form prefix + digits; 0 if none.
long long LastSequence(Connection& connection, Transaction& transaction, const std::string& table,
                       const std::string& column, const std::string& prefix) {
  // Only keys that start with prefix are read; suffixes that are empty, hold a non-digit or exceed
  // 12 digits are skipped, the last rule keeping stoll in range. For prefix "G", G0000042 gives
  // 42, while "G" alone and GX1 are ignored.
  long long last = 0;
  for (const auto& row : Rows(connection, transaction,
                              "select " + column + " from " + table + " where " + column + " starting with '" +
                                  prefix + "'")) {
    const std::string key = TextOf(row[0]);
    const std::string digits = key.substr(prefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 12)
      continue;
    last = std::max(last, std::stoll(digits));
  }
  return last;
}

// Left-pads with zeros to width and keeps longer numbers whole: ("G", 42, 7) gives G0000042, ("G",
// 12345678, 7) gives G12345678, ("", 7, 5) gives 00007.
std::string Numbered(const std::string& prefix, long long number, int width) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return prefix + digits;
}

void AddComponents(Connection& connection, Transaction& transaction, long long count) {
  if (count <= 0) return;
  // New codes follow the highest G code, so codes such as 000101 that do not start with G are not
  // counted; the seed depends on that first number, so runs starting from different sequences draw
  // different names.
  const long long first = LastSequence(connection, transaction, "COMPONEN", "CODIGO", "G") + 1;
  Random random(0xC0A1F00Dull + static_cast<uint64_t>(first));
  RowWriter rows(connection, transaction, "COMPONEN",
                 {"CODIGO", "COMPONENTE", "GRUPO", "FAMILIA", "UNID", "CONTROLADA", "DENSIDADE", "DCB",
                  "REGMSMEDICAM", "FATORCORRECAO", "QDEESTOQUE"});
  // Repeats weight the draw: "g" comes 3 times in 8, "ml" 2 in 8, and "kg", "mg" and "un" 1 in 8
  // each.
  const std::vector<std::string_view> units = {"g", "g", "g", "kg", "mg", "ml", "ml", "un"};
  for (long long n = first; n < first + count; ++n) {
    const std::string code = Numbered("G", n, 7);
    // The loss screen capitalises typed names this way: first letter upper, the rest lower.
    const std::string name = Utf8ToCp1252(std::string(random.pick(kSubstances))) + " " +
                             LowerAscii(Utf8ToCp1252(std::string(random.pick(kForms)))) + " " + code.substr(1);
    const std::string_view unit = random.pick(units);
    // kind 1 to 85 gives "MP", 86 to 95 "PA", 96 to 100 "EMB"; only an MP component can be
    // controlled, with a further 10 in 100 chance.
    const long long kind = random.between(1, 100);
    const std::string group = kind <= 85 ? "MP" : kind <= 95 ? "PA" : "EMB";
    const bool controlled = group == "MP" && random.between(1, 100) <= 10;
    // Names end with the code's digits, so no two generated names match before the cut to 70.
    // DENSIDADE is set only for ml, from 0.700 to 1.400; DCB is a 5-digit number for MP,
    // REGMSMEDICAM the pattern 1.dddd.dddd for PA, and stock starts at 0.
    rows.add({Value::MakeText(code), Value::MakeText(CutTo(name, 70)), Value::MakeText(group),
              TextUtf8("GERADOS"), TextUtf8(unit), TextUtf8(controlled ? "SIM" : "NAO"),
              unit == "ml" ? Thousandths(random.between(700, 1400)) : Value::MakeNull(),
              group == "MP" ? Value::MakeText(Numbered("", random.between(100, 99999), 5)) : TextUtf8(""),
              group == "PA" ? Value::MakeText("1." + Numbered("", random.between(1000, 9999), 4) + "." +
                                              Numbered("", random.between(1, 9999), 4))
                            : TextUtf8(""),
              Thousandths(1000), Value::MakeDouble(0)});
  }
}

// Reads every component, generated or not, ordered by code, so random picks index into the same
// order on each run.
std::vector<ComponentInfo> LoadComponents(Connection& connection, Transaction& transaction) {
  std::vector<ComponentInfo> components;
  for (const auto& row : Rows(connection, transaction,
                              "select CODIGO, COMPONENTE, UNID, GRUPO, DCB, REGMSMEDICAM, CONTROLADA "
                              "from COMPONEN order by CODIGO")) {
    ComponentInfo c{TextOf(row[0]), TextOf(row[1]), TextOf(row[2]), TextOf(row[3]), TextOf(row[4]), TextOf(row[5])};
    // True when CONTROLADA starts with S or s, so "SIM" and "S" both count; NULL or blank gives
    // false.
    c.controlled = UpperAscii(TextOf(row[6]).substr(0, 1)) == "S";
    components.push_back(std::move(c));
  }
  return components;
}

// Trade names are cut to the 35 characters lots and losses keep of them; blank ones are skipped.
std::vector<std::string> LoadSuppliers(Connection& connection, Transaction& transaction) {
  std::vector<std::string> suppliers;
  for (const auto& row : Rows(connection, transaction, "select NOMEFANTASIA from FORNECED order by CODIGO"))
    if (!TrimSpaces(TextOf(row[0])).empty()) suppliers.push_back(CutTo(TextOf(row[0]), 35));
  if (!suppliers.empty()) return suppliers;
  // A database without suppliers gets a few, so that lots have one.
  RowWriter rows(connection, transaction, "FORNECED", {"CODIGO", "NOME", "NOMEFANTASIA", "CIDADE", "ESTADO", "CNPJ"});
  // Five suppliers F001 to F005; the first gets the CNPJ base 99000001 followed by 0001, twelve
  // digits in all.
  const std::vector<std::string_view> names = {"Alfa Insumos", "Beta Química", "Gama Farmacêutica", "Delta Ervas",
                                               "Ômega Embalagens"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string code = Numbered("F", static_cast<long long>(i + 1), 3);
    rows.add({Value::MakeText(code), TextUtf8(std::string(names[i]) + " Ltda"), TextUtf8(names[i]),
              TextUtf8("São Paulo"), TextUtf8("SP"),
              Value::MakeText(FormatCnpj(CnpjDigits(Numbered("9900000", static_cast<long long>(i + 1), 1) + "0001")))});
    suppliers.push_back(Utf8ToCp1252(names[i]));
  }
  return suppliers;
}

// "Almoxarifado" is always first, so the list is never empty; each non-blank TABLAB name follows
// in LABORATORIO order.
std::vector<std::string> LoadLocations(Connection& connection, Transaction& transaction) {
  std::vector<std::string> locations = {"Almoxarifado"};
  for (const auto& row : Rows(connection, transaction, "select LABORATORIO from TABLAB order by LABORATORIO"))
    if (!TrimSpaces(TextOf(row[0])).empty()) locations.push_back(TextOf(row[0]));
  return locations;
}

// The lot's unit: mostly the component's own, sometimes its larger or smaller neighbour.
std::string LotUnit(const std::string& componentUnit, Random& random) {
  // Rolls 1 to 7 keep the lower-cased unit; 8 to 10 switch to a neighbour: g to kg on 8 or 9 and
  // to mg on 10, kg and mg to g, ml to l, un to mil, and any other unit is upper-cased, so "mcg"
  // becomes "MCG".
  const std::string unit = LowerAscii(componentUnit);
  const long long roll = random.between(1, 10);
  if (roll <= 7) return unit;
  if (unit == "g") return roll <= 9 ? "kg" : "mg";
  if (unit == "kg") return "g";
  if (unit == "mg") return "g";
  if (unit == "ml") return "l";
  if (unit == "un") return "mil";
  return UpperAscii(unit);
}

void AddLots(Connection& connection, Transaction& transaction, long long count,
             const std::vector<ComponentInfo>& components) {
  if (count <= 0) return;
  const std::vector<std::string> suppliers = LoadSuppliers(connection, transaction);
  const std::vector<std::string> locations = LoadLocations(connection, transaction);
  // Lot numbers follow the highest GL code, eight digits wide: after GL00000041 comes GL00000042.
  const long long first = LastSequence(connection, transaction, "ESTLOTE", "LOTE", "GL") + 1;
  Random random(0x10715EEDull + static_cast<uint64_t>(first));
  const int32_t today = Today();
  RowWriter rows(connection, transaction, "ESTLOTE",
                 {"DESCRICAO", "LOTE", "FORNECEDOR", "CODIGO", "SALDOPREVISTO", "SALDOCORRENTE", "UNIDADE",
                  "VALIDADE", "SITUACAO", "FATORCORRECAO", "LABORATORIO", "CONTROLADA"});
  for (long long n = first; n < first + count; ++n) {
    const ComponentInfo& c = random.pick(components);
    // A current balance of 1 to 5000 in the lot's unit; SALDOPREVISTO adds 0 to 2 more, so it is
    // never below SALDOCORRENTE. VALIDADE falls 30 to 1100 days ahead.
    const long long balance = random.between(1000, 5000000);  // thousandths
    rows.add({Value::MakeText(CutTo(c.name, 70)), Value::MakeText(Numbered("GL", n, 8)),
              Value::MakeText(random.pick(suppliers)), Value::MakeText(CutTo(c.code, 13)),
              Thousandths(balance + random.between(0, 2000)), Thousandths(balance),
              Value::MakeText(LotUnit(c.unit, random)), Value::MakeDate(today + static_cast<int32_t>(random.between(30, 1100))),
              TextUtf8("LIBERADO"), Thousandths(1000), Value::MakeText(random.pick(locations)),
              TextUtf8(c.controlled ? "SIM" : "NAO")});
  }
}

// Sorted so that picks by index repeat for the same table contents.
std::vector<LotInfo> LoadLots(Connection& connection, Transaction& transaction) {
  std::vector<LotInfo> lots;
  for (const auto& row : Rows(connection, transaction,
                              "select DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, UNIDADE, CODIGO from ESTLOTE "
                              "order by DESCRICAO, LOTE, FORNECEDOR, LABORATORIO"))
    lots.push_back({TextOf(row[0]), TextOf(row[1]), TextOf(row[2]), TextOf(row[3]), TextOf(row[4]), TextOf(row[5])});
  return lots;
}

// What a loss or a movement is of: a lot in stock (component, lot, supplier and location
// agree), or a bare component when the stock holds no lot.
struct StockItem {
  std::string name, lot, supplier, location, unit, code;
};

// Without lots, a random component stands alone, with empty lot and supplier, at "Almoxarifado"
// and in the component's own unit.
StockItem PickStockItem(Random& random, const std::vector<LotInfo>& lots, const std::vector<ComponentInfo>& components) {
  if (!lots.empty()) {
    const LotInfo& l = random.pick(lots);
    return {l.description, l.lot, l.supplier, l.location, l.unit, l.code};
  }
  const ComponentInfo& c = random.pick(components);
  return {c.name, {}, {}, "Almoxarifado", c.unit, c.code};
}

void AddLosses(Connection& connection, Transaction& transaction, long long count,
               const std::vector<ComponentInfo>& components) {
  if (count <= 0) return;
  const std::vector<LotInfo> lots = LoadLots(connection, transaction);
  const auto last = Rows(connection, transaction, "select max(CODIGO) from PERDAS");
  // Codes continue after the highest CODIGO; on an empty table max is NULL and numbering starts at
  // 1.
  const long long first = (last.empty() || last[0][0].isNull() ? 0 : last[0][0].number) + 1;
  std::string station = "01", store = kDemoStoreCnpj;
  // Station and store come from the first ESTACOES row by ESTACAO, the station cut to 2; a blank
  // CNPJ keeps kDemoStoreCnpj, and with no rows "01" is kept as well.
  const auto stations = Rows(connection, transaction, "select ESTACAO, CNPJ from ESTACOES order by ESTACAO");
  if (!stations.empty()) {
    station = CutTo(TextOf(stations[0][0]), 2);
    if (!TrimSpaces(TextOf(stations[0][1])).empty()) store = TextOf(stations[0][1]);
  }
  std::unordered_map<std::string, std::string> dcbOf;  // the loss keeps the DCB of an MP, else the MS number
  for (const ComponentInfo& c : components) dcbOf[c.code] = c.group == "MP" ? c.dcb : c.regms;
  Random random(0x1055EDull + static_cast<uint64_t>(first));
  const int32_t today = Today();
  RowWriter rows(connection, transaction, "PERDAS",
                 {"ESTACAO", "CODIGO", "LOJA", "DATA", "LOTE", "FORNECEDOR", "COMPONENTE", "QUANTIDADE", "UNIDADE",
                  "JUSTIFICATIVA", "RESPONSAVEL", "MOTIVO", "DCB", "LABORATORIO"});
  for (long long n = first; n < first + count; ++n) {
    const auto [name, lot, supplier, location, unit, code] = PickStockItem(random, lots, components);
    // A lot whose component code is not in the register gets an empty DCB.
    const auto found = dcbOf.find(code);
    const std::string dcb = found == dcbOf.end() ? std::string() : found->second;
    // Dates fall within the last 3 * 365 = 1095 days, today included, and are stored as timestamps
    // at time 0.
    const int32_t day = today - static_cast<int32_t>(random.between(0, 3 * 365));
    // Quantity is 0.001 to 50 in the item's unit, which is lower-cased and cut to 3; the other
    // texts are cut to their column widths.
    rows.add({Value::MakeText(station), Value::MakeInt(n), Value::MakeText(CutTo(store, 14)),
              Value::MakeTimestamp(DateTime{day, 0}), Value::MakeText(CutTo(lot, 30)),
              Value::MakeText(CutTo(supplier, 35)), Value::MakeText(CutTo(name, 70)),
              Thousandths(random.between(1, 50000)), Value::MakeText(CutTo(LowerAscii(unit), 3)),
              TextUtf8(random.pick(kJustifications)), TextUtf8(random.pick(kResponsibles)),
              TextUtf8(random.pick(kMotives)), Value::MakeText(CutTo(dcb, 15)),
              Value::MakeText(CutTo(location, 30))});
  }
}

// Nicknames in the capitalised form the loss screen looks them up with ("Apelido 0000001"),
// each naming a component of the register.
void AddSynonyms(Connection& connection, Transaction& transaction, long long count,
                 const std::vector<ComponentInfo>& components) {
  if (count <= 0) return;
  const std::string prefix = "Apelido ";
  // Numbers continue after the highest "Apelido " suffix, so "Apelido 0000009" is followed by
  // "Apelido 0000010". Each synonym names a randomly picked component and copies its group, so one
  // component may get several.
  const long long first = LastSequence(connection, transaction, "SINONIMO", "APELIDO", prefix) + 1;
  Random random(0x5170A1A5ull + static_cast<uint64_t>(first));
  RowWriter rows(connection, transaction, "SINONIMO", {"APELIDO", "CODIGO", "GRUPO"});
  for (long long n = first; n < first + count; ++n) {
    const ComponentInfo& c = random.pick(components);
    rows.add({Value::MakeText(Numbered(prefix, n, 7)), Value::MakeText(CutTo(c.code, 13)),
              Value::MakeText(CutTo(c.group, 5))});
  }
}

// Movements as the write-down of a loss stores them, of lots in stock (or of bare
// components when the stock holds no lot), numbered after the last CODMOVEST.
void AddMovements(Connection& connection, Transaction& transaction, long long count,
                  const std::vector<ComponentInfo>& components) {
  if (count <= 0) return;
  const std::vector<LotInfo> lots = LoadLots(connection, transaction);
  const auto last = Rows(connection, transaction, "select max(CODMOVEST) from MOVEST");
  // Same numbering rule as the losses, on CODMOVEST.
  const long long first = (last.empty() || last[0][0].isNull() ? 0 : last[0][0].number) + 1;
  Random random(0x30E57ull + static_cast<uint64_t>(first));
  const int32_t today = Today();
  RowWriter rows(connection, transaction, "MOVEST",
                 {"CODMOVEST", "ESTACAO", "CODPERDA", "DATA", "CODPROD", "LOTE", "FORNECEDOR", "LABORATORIO",
                  "DESCRICAO", "QUANTIDADE", "UNIDADE", "USADOESTPREV", "USADOESTCOR"});
  for (long long n = first; n < first + count; ++n) {
    const auto [name, lot, supplier, location, unit, code] = PickStockItem(random, lots, components);
    const int32_t day = today - static_cast<int32_t>(random.between(0, 3 * 365));
    // The station is "01" or "02" at random, CODPERDA repeats the movement number as text, and
    // USADOESTPREV and USADOESTCOR are both "1".
    rows.add({Value::MakeInt(n), Value::MakeText(random.between(0, 1) ? "01" : "02"),
              Value::MakeText(std::to_string(n)), Value::MakeDate(day), Value::MakeText(CutTo(code, 20)),
              Value::MakeText(CutTo(lot, 30)), Value::MakeText(CutTo(supplier, 40)),
              Value::MakeText(CutTo(location, 20)), Value::MakeText(CutTo(name, 60)),
              Thousandths(random.between(1, 50000)), Value::MakeText(CutTo(LowerAscii(unit), 5)),
              Value::MakeText("1"), Value::MakeText("1")});
  }
}

}  // namespace

void GenerateData(Connection& connection, const GenerationCounts& counts) {
  Transaction transaction(connection);
  // Components are added before the list is loaded, so those of this call are picked from too.
  AddComponents(connection, transaction, counts.components);
  // The list is loaded only when some later kind draws from it; if it is still empty, the run
  // throws before any lot or loss is written and the commit is not reached.
  const bool needComponents = counts.lots > 0 || counts.losses > 0 || counts.synonyms > 0 || counts.movements > 0;
  const std::vector<ComponentInfo> components =
      needComponents ? LoadComponents(connection, transaction) : std::vector<ComponentInfo>{};
  if (needComponents && components.empty())
    throw AdminError("Não há componentes no banco: peça também --components N.");
  AddLots(connection, transaction, counts.lots, components);
  AddLosses(connection, transaction, counts.losses, components);
  AddSynonyms(connection, transaction, counts.synonyms, components);
  AddMovements(connection, transaction, counts.movements, components);
  transaction.commit();
}
