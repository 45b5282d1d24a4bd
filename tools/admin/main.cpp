// kestroda-admin: demo suites, users and benchmark data for the losses module.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "admin_error.h"
#include "app/password_encoding.h"
#include "db/db_error.h"
#include "demo_data.h"
#include "gen_data.h"
#include "password_input.h"
#include "platform/system.h"
#include "platform/text.h"
#include "schema_scripts.h"
#include "suite_files.h"
#include "suite_ini.h"
#include "users.h"

namespace fs = std::filesystem;

namespace {

// Printed for help, for an unknown verb or a wrong number of arguments, and after some gen-data
// errors; it is UTF-8 text sent to the terminal unchanged.
constexpr char kUsage[] =
    "Uso:\n"
    "  kestroda-admin init-demo PASTA\n"
    "      cria uma suíte de demonstração (KESTRODA.INI, dados/kestroda.bd, TUTORIAL.BD)\n"
    "  kestroda-admin add-user PASTA NOME [SENHA]\n"
    "      inclui o usuário (ou troca sua senha) e lhe dá uma estação de trabalho; sem SENHA, a senha\n"
    "      é pedida sem eco no terminal ou lida da primeira linha da entrada padrão\n"
    "  kestroda-admin encode TEXTO\n"
    "      mostra o TEXTO codificado como nomes e senhas ficam em USUARIOS\n"
    "  kestroda-admin gen-data PASTA [--losses N] [--components M] [--lots K] [--synonyms S] [--movements P]\n"
    "      acrescenta N perdas, M componentes, K lotes, S sinônimos e P movimentos de estoque ao banco da suíte (cria o banco se faltar)\n";

// The error_code form makes a path that cannot be checked count as absent instead of throwing.
bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// Arguments come from a UTF-8 terminal; the database keeps CP1252. A text that is not
// UTF-8, or has a character CP1252 lacks, is refused rather than stored with a '?'.
std::string FromTerminal(const std::string& text) {
  // Round trip: the text is converted to CP1252 and back, and any difference means invalid UTF-8
  // or a replaced character. For example "é" becomes one CP1252 byte and comes back as "é", so it
  // is accepted.
  const std::string cp1252 = Utf8ToCp1252(text);
  if (Cp1252ToUtf8(cp1252) != text)
    throw AdminError("Texto inválido: \"" + text +
                     "\" não é UTF-8 ou tem caracteres que a suíte não guarda (Windows-1252).");
  return cp1252;
}

// Refuses before touching anything if any of the three suite files already exists, so an existing
// suite is never overwritten.
int InitDemo(const std::string& folder) {
  const std::string suite = AbsoluteFolder(folder);
  const std::string ini = SuiteIniPath(suite), mainDb = MainDatabasePath(suite), manualDb = ManualDatabasePath(suite);
  for (const std::string& existing : {ini, mainDb, manualDb})
    if (Exists(existing))
      throw AdminError("A pasta " + suite + " já contém uma suíte do KESTRODA (" + existing +
                       "). Nada foi alterado.");
  fs::create_directories(suite + "/dados");
  std::vector<std::string> created;
  // Each database is made with its own connection inside its own block, and the INI file is
  // written last.
  try {
    {
      Connection connection;
      // The path is recorded before the database is created, so a failure partway through creation
      // still removes any file left behind.
      created.push_back(mainDb);
      CreateDatabaseFromScript(connection, mainDb, MainSchemaScript());
      // The demo main database is filled using the operating-system logon user name.
      FillDemoMainDatabase(connection, LogOnUserName());
    }
    {
      Connection connection;
      created.push_back(manualDb);
      CreateDatabaseFromScript(connection, manualDb, ManualSchemaScript());
      FillDemoManualDatabase(connection);
    }
    // Also recorded before writing, so a failure while building or writing the INI text removes
    // the created databases as well.
    created.push_back(ini);
    WriteWholeTextFile(ini, DemoSuiteIni());
  } catch (...) {
    // Half a suite is worse than none: the next init-demo must be able to start again.
    for (const std::string& path : created) {
      std::error_code ignored;
      // Errors while removing are ignored so that cleanup of the remaining paths goes on.
      fs::remove(path, ignored);
    }
    // Rethrows the original error so that main reports it with its own message and exit code.
    throw;
  }
  std::cout << "Suíte de demonstração criada em " << suite << "\n"
            << "  Usuário: " << kDemoUser << "   Senha: " << kDemoPassword << "   Estação: " << kDemoStation << "\n"
            << "  Rode o programa com KESTRODA_HOME=" << suite << "\n";
  return 0;
}

// Guards add-user, which never creates a database, with a hint about how to create the suite.
void RequireMainDatabase(const std::string& suite) {
  if (!Exists(MainDatabasePath(suite)))
    throw AdminError("Não encontrei o banco " + MainDatabasePath(suite) +
                     ". Crie a suíte com: kestroda-admin init-demo " + suite);
}

int AddUser(const std::string& folder, const std::string& nameArg, const std::optional<std::string>& given) {
  const std::string suite = AbsoluteFolder(folder);
  RequireMainDatabase(suite);
  // The name is converted to CP1252 first and then upper-cased with UpperAscii; the stored name is
  // CP1252.
  const std::string name = UpperAscii(FromTerminal(nameArg));
  const std::string passwordArg = given ? *given : ReadPassword();
  // An empty password, whether given as an argument or read, is refused before any connection is
  // opened.
  if (passwordArg.empty()) throw AdminError("Nenhuma senha informada: nada foi alterado.");
  Connection connection;
  connection.connect(LocalDatabase(MainDatabasePath(suite)));
  // The workstation and the user change in one transaction, committed only after both steps
  // succeed; a password that fails conversion throws before the commit.
  Transaction transaction(connection);
  const std::string station = EnsureWorkstation(transaction, connection, name, "01");
  const bool added = AddOrUpdateUser(transaction, connection, name, FromTerminal(passwordArg), station);
  transaction.commit();
  // Name and station are CP1252 and are converted back to UTF-8 for the terminal.
  std::cout << (added ? "Usuário incluído: " : "Senha e acesso atualizados: ") << Cp1252ToUtf8(name)
            << " (estação " << Cp1252ToUtf8(station) << ")\n";
  return 0;
}

int Encode(const std::string& text) {
  std::cout << EncodePassword(FromTerminal(text)) << "\n";
  return 0;
}

// When stoll throws, used stays 0 and value stays -1, so the check below rejects the text. For
// example "12x" gives used 2 for size 3, "-5" gives a negative value, and "" makes stoll throw;
// all three are refused.
long long CountArgument(const std::string& option, const std::string& text) {
  std::size_t used = 0;
  long long value = -1;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
  }
  if (used != text.size() || value < 0)
    throw AdminError("Valor inválido para " + option + ": \"" + text + "\" (use um número inteiro >= 0).");
  return value;
}

// Options take the form "--lots=5" or "--lots 5", and a repeated option keeps its last value.
// Counts left unset stay 0.
int GenData(const std::vector<std::string>& args) {
  if (args.empty()) throw AdminError(std::string("Informe a pasta da suíte.\n") + kUsage);
  const std::string suite = AbsoluteFolder(args[0]);
  GenerationCounts counts;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string option = args[i], value;
    // Splits at the first '=', so in "--lots=5" the option becomes "--lots" and the value "5".
    const std::size_t equals = option.find('=');
    if (equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      throw AdminError("Falta o número depois de " + option + ".");
    }
    long long* target = option == "--losses"       ? &counts.losses
                        : option == "--components" ? &counts.components
                        : option == "--lots"       ? &counts.lots
                        : option == "--synonyms"   ? &counts.synonyms
                        : option == "--movements"  ? &counts.movements
                                                   : nullptr;
    // An unknown option is reported only after its value has been taken, so the value is never
    // mistaken for an option name.
    if (!target) throw AdminError("Opção desconhecida: " + option + "\n" + kUsage);
    *target = CountArgument(option, value);
  }

  Connection connection;
  const std::string database = MainDatabasePath(suite);
  // An existing database is attached with forced writes turned on, while a new one gets them from
  // CreateDatabaseFromScript.
  if (Exists(database)) {
    ConnectParams params = LocalDatabase(database);
    params.forcedWrites = true;  // a suite database copied or restored without them gets them back
    connection.connect(params);
  } else {
    // A new database has no component to hang lots and losses on.
    if (counts.components == 0 && (counts.lots > 0 || counts.losses > 0 || counts.synonyms > 0 || counts.movements > 0))
      throw AdminError("O banco " + database + " não existe e não terá componentes: peça também --components M.");
    fs::create_directories(suite + "/dados");
    CreateDatabaseFromScript(connection, database, MainSchemaScript());
    std::cout << "Banco criado: " << database << "\n";
  }
  // GenerateData also throws when components are needed but the existing database has none.
  GenerateData(connection, counts);
  std::cout << "Gerados em " << database << ": " << counts.losses << " perdas, " << counts.components
            << " componentes, " << counts.lots << " lotes, " << counts.synonyms << " sinônimos, " << counts.movements
            << " movimentos.\n";
  return 0;
}

// Dispatches on the verb and on the exact number of arguments; any other combination throws with
// the usage text. Only gen-data checks its own arguments.
int Run(const std::vector<std::string>& args) {
  if (args.empty()) throw AdminError(kUsage);
  const std::string& verb = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (verb == "-h" || verb == "--help" || verb == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (verb == "init-demo" && rest.size() == 1) return InitDemo(rest[0]);
  if (verb == "add-user" && rest.size() == 3) return AddUser(rest[0], rest[1], rest[2]);
  if (verb == "add-user" && rest.size() == 2) return AddUser(rest[0], rest[1], std::nullopt);
  if (verb == "encode" && rest.size() == 1) return Encode(rest[0]);
  if (verb == "gen-data") return GenData(rest);
  throw AdminError(kUsage);
}

}  // namespace

// Exit codes: an AdminError supplies its own, while database and other errors give 2. A newline is
// added only when the message lacks one, since the usage text already ends with '\n'.
int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const AdminError& error) {
    std::cerr << error.what() << (std::string(error.what()).ends_with('\n') ? "" : "\n");
    return error.exitCode();
  } catch (const DbError& error) {
    // Database messages are CP1252 and are converted for the UTF-8 terminal.
    std::cerr << "Erro no banco de dados: " << Cp1252ToUtf8(error.what()) << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "Erro: " << error.what() << "\n";
    return 2;
  }
}
