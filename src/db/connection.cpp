/*
 * Opens Firebird databases through the client library's object interface and runs statements on
 * them. A database text is resolved to a local file for the embedded engine or a remote host, the
 * client library is loaded once per file path, and an attachment is made with a parameter block
 * built from ConnectParams. The attachment is guarded by a mutex so that abortFromAnotherThread
 * can cancel a request while disconnect and attach run on the connection's own thread.
 * Transactions start on that attachment and roll back when dropped uncommitted. executeDirect,
 * firstRow and executeScript each run through use() in a transaction of their own.
 */
#include "db/connection.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "db/fb_api.h"
#include "platform/private_folder.h"
#include "platform/suite_paths.h"
#include "platform/text.h"

using namespace Firebird;

namespace {

// A single letter before the first colon is a Windows drive, not a host.
bool IsDrivePrefix(const std::string& text, std::size_t colon) {
  // Example: "C:\KESTRODA\TUTORIAL.BD" has its colon at 1 after a letter, so it stays local;
  // "db1:/data/x.fdb" has its colon at 3 and goes remote.
  return colon == 1 && std::isalpha(static_cast<unsigned char>(text[0]));
}

// The embedded engine needs a lock folder. The package's own is used when it is there or can
// be made (only root can make a folder in /run). Else a folder of the user's own, checked,
// since in /tmp anyone may have made one of that name first: a folder another user
// controls would let him replace the engine's lock files with links to files of ours.
void EnsureLockFolder() {
  if (getenv("FIREBIRD_LOCK")) return;
  const std::string folder = "/run/firebird3.0";
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return;
  // mkdir fails for a user who may not write in /run, and that leads to the user's own folder.
  if (mkdir(folder.c_str(), 0770) == 0) return;
  const std::string own = PrivateLockFolder();
  const std::string fault = MakePrivateFolder(own);
  if (!fault.empty())
    throw DbError("A pasta de travas do banco de dados " + own + " n\343o pode ser usada: " + fault +
                  ". Apague-a e tente novamente.");
  // The third argument 0 keeps any value set meanwhile; the engine reads FIREBIRD_LOCK to find its
  // lock folder.
  setenv("FIREBIRD_LOCK", own.c_str(), 0);
}

// The file a client-library setting names, as an absolute path: a relative folder is the
// suite folder's, never the current folder of the moment; GDS32.DLL stands for the
// platform's client library in that folder.
std::string ClientLibraryPath(const std::string& setting, const SuiteFolder& suite) {
  std::string path = suite.map(setting);
  // Example: a setting "lib/GDS32.DLL" becomes suite.path() + "/lib/GDS32.DLL". After this step
  // the path holds a '/', so the cut below always finds one.
  if (path.empty() || path[0] != '/') path = suite.path() + "/" + path;
  const std::size_t cut = path.find_last_of('/');
  if (LowerAscii(path.substr(cut + 1)) == "gds32.dll") path = path.substr(0, cut) + "/libfbclient.so.2";
  return path;
}

// Why the file must not be loaded (CP1252), empty when it may: a regular file that no one
// but its owner and group can change.
std::string ClientLibraryFault(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so the checks below apply to the file a link points to.
  if (stat(path.c_str(), &info) != 0) return "o arquivo n\343o existe";
  if (!S_ISREG(info.st_mode)) return "n\343o \351 um arquivo comum";
  // Only others' write permission is refused; a group-writable file passes.
  if (info.st_mode & S_IWOTH) return "qualquer usu\341rio pode alter\341-lo";
  return {};
}

// With no charset the attachment asks for NONE, so texts pass through unconverted.
std::string DpbCharset(const std::string& charset) { return charset.empty() ? "NONE" : charset; }

}  // namespace

DatabaseTarget ResolveDatabase(const std::string& databaseText, const std::string& suiteFolder) {
  DatabaseTarget target;
  const std::size_t colon = databaseText.find(':');
  // A colon at 0 marks a forced local path: ":/data/x.fdb" opens "/data/x.fdb" locally.
  if (colon == std::string::npos || colon == 0 || IsDrivePrefix(databaseText, colon)) {
    target.remote = false;
    const std::string local = colon == 0 ? databaseText.substr(1) : databaseText;
    target.path = SuiteFolder(suiteFolder).map(local);
    target.attachText = target.path;
    return target;
  }
  target.remote = true;
  std::string hostPart = databaseText.substr(0, colon);
  // Only the first colon splits, so "srv:C:\db\x.fdb" keeps "C:\db\x.fdb" as the remote path.
  target.path = databaseText.substr(colon + 1);
  const std::size_t slash = hostPart.find('/');
  if (slash != std::string::npos) {
    target.host = hostPart.substr(0, slash);
    // Example: "srv/3050:/x.fdb" gives host "srv" and port "3050".
    target.port = hostPart.substr(slash + 1);
  } else {
    target.host = hostPart;
  }
  target.attachText = databaseText;
  return target;
}

ClientLibrary& LoadClientLibrary(const std::string& clientLibrary, const std::string& suiteFolder) {
  static std::mutex mutex;
  // Entries are never erased and libraries never closed, so the returned references stay valid for
  // the life of the program. The system library is kept under the empty key.
  static std::map<std::string, std::unique_ptr<ClientLibrary>> loaded;
  std::lock_guard<std::mutex> lock(mutex);

  // "gds32.dll" alone names the system's library; a folder in front of GDS32.DLL names
  // the platform's client library in that folder. Kept by the file's path: the same
  // setting names another file in another suite folder.
  const bool system = clientLibrary.empty() || LowerAscii(clientLibrary) == "gds32.dll";
  const std::string path = system ? std::string() : ClientLibraryPath(clientLibrary, SuiteFolder(suiteFolder));
  // operator[] leaves an empty slot behind when loading throws, so a later call tries the load
  // again.
  auto& slot = loaded[path];
  if (slot) return *slot;

  auto library = std::make_unique<ClientLibrary>();
  if (system) {
    library->master = fb_get_master_interface();
  } else {
    // Loading runs the library's own start-up code: nothing is loaded before it is known
    // to be the file meant.
    const std::string fault = ClientLibraryFault(path);
    if (!fault.empty()) throw DbError("N\343o foi poss\355vel carregar a biblioteca cliente " + path + ": " + fault);
    // RTLD_NOW resolves every symbol at load time, so a broken library fails here. RTLD_LOCAL
    // keeps its symbols from resolving other libraries' references.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw DbError("N\343o foi poss\355vel carregar a biblioteca cliente " + path);
    using GetMaster = IMaster* (*)();
    auto get = reinterpret_cast<GetMaster>(dlsym(handle, "fb_get_master_interface"));
    if (!get) {
      dlclose(handle);
      throw DbError("A biblioteca " + path + " n\343o \351 uma biblioteca cliente do Firebird");
    }
    // The handle is kept and never closed, so the master interface stays valid.
    library->handle = handle;
    library->master = get();
  }
  slot = std::move(library);
  return *slot;
}

DbError MakeDbError(IMaster* master, const IStatus* status) {
  std::vector<intptr_t> codes;
  std::string sqlState;
  const intptr_t* v = status->getErrors();
  // The status vector is read as type and argument pairs until isc_arg_end.
  while (v && *v != isc_arg_end) {
    const intptr_t type = *v++;
    const intptr_t arg = *v++;
    switch (type) {
      case isc_arg_gds: codes.push_back(arg); break;
      case isc_arg_sql_state: sqlState = reinterpret_cast<const char*>(arg); break;
      // A counted string takes three words (type, length, pointer), so one more is skipped.
      case isc_arg_cstring: ++v; break;  // length, then the pointer
      default: break;
    }
  }
  char buffer[2048] = {0};
  // One byte less than the buffer is offered, so its zeroed last byte always ends the text.
  master->getUtilInterface()->formatStatus(buffer, sizeof buffer - 1, const_cast<IStatus*>(status));
  const int sqlCode = isc_sqlcode(status->getErrors());
  if (sqlState.empty()) {
    // Five characters of SQLSTATE plus the terminating zero.
    char state[6] = {0};
    fb_sqlstate(state, status->getErrors());
    sqlState = state;
  }
  return DbError(buffer, std::move(codes), std::move(sqlState), sqlCode);
}

Connection::Connection() : impl_(std::make_unique<Impl>()) {}

// Detach errors are swallowed, since a destructor must not throw.
Connection::~Connection() {
  try {
    disconnect();
  } catch (...) {
  }
}

bool Connection::connected() const { return bool(impl_->attachment); }

namespace {

FbRef<IXpbBuilder> BuildDpb(IMaster* master, FbStatus& status, const ConnectParams& params, bool create) {
  FbRef<IXpbBuilder> dpb(master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
  if (!params.user.empty()) dpb->insertString(&status, isc_dpb_user_name, params.user.c_str());
  if (!params.password.empty()) dpb->insertString(&status, isc_dpb_password, params.password.c_str());
  if (!params.role.empty()) dpb->insertString(&status, isc_dpb_sql_role_name, params.role.c_str());
  dpb->insertString(&status, isc_dpb_lc_ctype, DpbCharset(params.charset).c_str());
  // Zero or negative leaves the engine's own connect timeout.
  if (params.connectTimeoutSeconds > 0) dpb->insertInt(&status, isc_dpb_connect_timeout, params.connectTimeoutSeconds);
  // The tag goes in only when forcedWrites is set, so an unset value leaves the database's setting
  // as it is.
  if (params.forcedWrites) dpb->insertInt(&status, isc_dpb_force_write, *params.forcedWrites ? 1 : 0);
  // Dialect, page size and default character set are sent only when the file is created; an attach
  // to an existing database keeps its own.
  if (create) {
    dpb->insertInt(&status, isc_dpb_sql_dialect, params.dialect);
    dpb->insertInt(&status, isc_dpb_page_size, 8192);
    dpb->insertString(&status, isc_dpb_set_db_charset, "WIN1252");
  }
  return dpb;
}

}  // namespace

void Connection::connect(const ConnectParams& params) { attach(params, false); }

void Connection::createDatabase(const ConnectParams& params) { attach(params, true); }

void Connection::attach(const ConnectParams& params, bool create) {
  // The old attachment goes first, so a failed attach leaves the connection down, not on the
  // previous database.
  disconnect();
  // Stored before the attach can fail, so use() can retry the same parameters later.
  params_ = params;
  // Cached answers belong to the previous database.
  byteOrderText_.clear();
  impl_->library = &LoadClientLibrary(params.clientLibrary, params.suiteFolder);
  impl_->dialect = params.dialect;
  impl_->lockTimeout = params.lockTimeoutSeconds;
  const DatabaseTarget target = ResolveDatabase(params.database, params.suiteFolder);
  impl_->remote = target.remote;
  // Only the embedded engine needs the lock folder; a remote attach uses the server's.
  if (!target.remote) EnsureLockFolder();
  IMaster* master = impl_->master();
  IAttachment* attached = WithStatus(master, [&](FbStatus& status) {
    FbRef<IXpbBuilder> dpb = BuildDpb(master, status, params, create);
    FbRef<IProvider> provider(master->getDispatcher());
    const char* path = target.attachText.c_str();
    const unsigned length = dpb->getBufferLength(&status);
    const unsigned char* buffer = dpb->getBuffer(&status);
    return create ? provider->createDatabase(&status, path, length, buffer)
                  : provider->attachDatabase(&status, path, length, buffer);
  });
  // Assigned under the mutex because abortFromAnotherThread reads the attachment from another
  // thread.
  std::lock_guard<std::mutex> lock(impl_->attachmentMutex);
  impl_->attachment.reset(attached);
}

void Connection::disconnect() {
  FbRef<IAttachment> attachment;
  {
    std::lock_guard<std::mutex> lock(impl_->attachmentMutex);
    // Moved out under the lock and detached outside it, so another thread's cancel never waits on
    // a detach to the server.
    attachment = std::move(impl_->attachment);
  }
  // When the server is gone, the detach fails and our side of the attachment is dropped.
  EndLife(attachment, [&](IAttachment* a) { WithStatus(impl_->master(), [&](FbStatus& status) { a->detach(&status); }); });
}

Connection::WatchedRequest::WatchedRequest(Connection& connection) : connection_(connection) {
  Impl& impl = connection.impl();
  const int limit = connection.params().requestTimeoutSeconds;
  // Local databases and a limit of 0 or less are never watched, and watching_ stays false so the
  // destructor leaves the depth alone.
  if (!impl.remote || limit <= 0) return;
  watching_ = true;
  // Example: use() nested in use() takes the depth from 0 to 1 and starts the watchdog; the inner
  // one goes from 1 to 2 and starts nothing. The destructors bring it back, and only the return to
  // 0 finishes the watch.
  if (impl.watchedDepth++ > 0) return;  // the outermost request is the one watched
  if (!impl.watchdog)
    impl.watchdog = std::make_unique<RequestWatchdog>([&connection] { connection.abortFromAnotherThread(); });
  impl.watchdog->start(std::chrono::seconds(limit));
}

Connection::WatchedRequest::~WatchedRequest() {
  if (!watching_) return;
  Impl& impl = connection_.impl();
  if (--impl.watchedDepth == 0) impl.watchdog->finish();
}

void Connection::abortFromAnotherThread() {
  // A reference of our own: the connection's thread may detach meanwhile.
  FbRef<IAttachment> attachment;
  IMaster* master = nullptr;
  {
    std::lock_guard<std::mutex> lock(impl_->attachmentMutex);
    if (!impl_->attachment) return;
    // The extra reference taken here is the one the local holder releases, so the attachment
    // outlives a disconnect that releases the stored one meanwhile.
    impl_->attachment->addRef();
    attachment.reset(impl_->attachment.get());
    master = impl_->master();
  }
  try {
    WithStatus(master, [&](FbStatus& status) { attachment->cancelOperation(&status, 4 /* fb_cancel_abort */); });
  } catch (const DbError&) {
    // nothing was waiting, or the connection is gone already
  }
}

bool Connection::ordersTextByByte(Transaction& transaction, const std::string& relation, const std::string& column) {
  const std::string key = relation + "." + column;
  // Both answers are cached, so each column costs one catalogue query per attach.
  if (const auto known = byteOrderText_.find(key); known != byteOrderText_.end()) return known->second;
  Statement statement(*this, transaction,
                      "select coalesce(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0), coalesce(f.RDB$CHARACTER_SET_ID, 0) "
                      "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                      "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                      "where rf.RDB$RELATION_NAME = ? and rf.RDB$FIELD_NAME = ? and r.RDB$VIEW_BLR is null");
  statement.open({Value::MakeText(relation), Value::MakeText(column)});
  std::vector<Value> row;
  const bool found = statement.fetch(row);
  statement.close();
  bool byByte = false;
  if (found && row.size() == 2 && row[0].kind == Value::Scaled && row[1].kind == Value::Scaled) {
    const int64_t collation = row[0].number, charSet = row[1].number;
    constexpr int64_t kNone = 0, kAscii = 2, kWin1252 = 53;
    // Only the default collation (0) of character set NONE (0), ASCII (2) or WIN1252 (53) counts
    // as byte order; a null column collation falls back to the domain's, then to 0.
    byByte = collation == 0 && (charSet == kNone || charSet == kAscii || charSet == kWin1252);
  }
  byteOrderText_[key] = byByte;
  return byByte;
}

std::string Connection::serverName() const {
  // Resolved anew from the stored parameters. Example: "srv/3050:/x.fdb" reports "srv/3050".
  const DatabaseTarget target = ResolveDatabase(params_.database, params_.suiteFolder);
  if (!target.remote) return "local";
  return target.port.empty() ? target.host : target.host + "/" + target.port;
}

int64_t Connection::executeDirect(const std::string& sql, const std::vector<Value>& params) {
  // Called without readOnly, so a lost connection is reported rather than rerun, since the
  // statement may already have written.
  return use([&] {
    Transaction transaction(*this);
    int64_t rows = 0;
    {
      // The scope frees the statement before the commit.
      Statement statement(*this, transaction, sql);
      rows = statement.execute(params);
    }
    transaction.commit();
    return rows;
  });
}

std::optional<std::vector<Value>> Connection::firstRow(const std::string& sql, const std::vector<Value>& params) {
  return use(
      [&]() -> std::optional<std::vector<Value>> {
        Transaction transaction(*this);
        std::vector<Value> row;
        bool found = false;
        {
          Statement statement(*this, transaction, sql);
          // A non-SELECT is refused before it could run.
          if (statement.columns().empty()) throw DbError("O comando n\343o devolve valores: " + sql);
          statement.open(params);
          found = statement.fetch(row);
          statement.close();
        }
        transaction.commit();
        if (!found) return std::nullopt;
        return row;
      },
      true);
}

Value Connection::queryScalar(const std::string& sql, const std::vector<Value>& params) {
  std::optional<std::vector<Value>> row = firstRow(sql, params);
  // firstRow refused statements without columns, so a found row has a first value.
  return row ? std::move((*row)[0]) : Value();
}

bool ForcedWritesOn(Connection& connection) {
  const Value on = connection.queryScalar("select MON$FORCED_WRITES from MON$DATABASE");
  // A NULL is counted as on.
  return on.isNull() || on.toDouble() != 0;
}

namespace {

// Splits a script into statements at ';' outside quotes and comments.
std::vector<std::string> SplitScript(const std::string& script) {
  std::vector<std::string> statements;
  std::string current;
  // Text inside quotes and comments is never split, so a ';' there stays in the statement.
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
      while (i < script.size() && script[i] != '\n') ++i;
      current += '\n';
      continue;
    }
    if (c == '/' && i + 1 < script.size() && script[i + 1] == '*') {
      const std::size_t end = script.find("*/", i + 2);
      i = end == std::string::npos ? script.size() : end + 1;
      current += ' ';
      continue;
    }
    if (c == '\'' || c == '"') {
      // Quoted text is copied as it stands. A doubled quote, as in 'it''s', reads as two quoted
      // runs side by side, so it needs no special case.
      const std::size_t end = script.find(c, i + 1);
      const std::size_t stop = end == std::string::npos ? script.size() : end + 1;
      current.append(script, i, stop - i);
      i = stop - 1;
      continue;
    }
    if (c == ';') {
      // Empty statements such as ";;" are dropped.
      if (!TrimSpaces(current).empty() && current.find_first_not_of(" \t\r\n") != std::string::npos)
        statements.push_back(current);
      current.clear();
      continue;
    }
    current += c;
  }
  // A last statement without a closing ';' is still run.
  if (current.find_first_not_of(" \t\r\n") != std::string::npos) statements.push_back(current);
  return statements;
}

}  // namespace

void Connection::executeScript(const std::string& script) {
  // Each statement commits on its own, so a failing one stops the script with the earlier ones
  // kept.
  for (const std::string& statement : SplitScript(script)) executeDirect(statement);
}

Transaction::Transaction(Connection& connection) : impl_(std::make_unique<Impl>()) {
  // Without an attachment there is nothing to start the transaction on.
  if (!connection.connected()) throw DbError("N\343o h\341 conex\343o com o banco de dados");
  impl_->connection = &connection;
  Connection::Impl& c = connection.impl();
  IMaster* master = c.master();
  impl_->transaction.reset(WithStatus(master, [&](FbStatus& status) {
    FbRef<IXpbBuilder> tpb(master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0));
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    tpb->insertTag(&status, isc_tpb_write);
    tpb->insertTag(&status, isc_tpb_wait);
    // Zero or negative keeps plain wait with no lock timeout.
    if (c.lockTimeout > 0) tpb->insertInt(&status, isc_tpb_lock_timeout, c.lockTimeout);
    return c.attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
  }));
}

Transaction::~Transaction() {
  // A committed or rolled-back transaction has nothing left to end.
  if (!impl_->transaction) return;
  try {
    rollback();
  } catch (...) {
  }
}

bool Transaction::active() const { return bool(impl_->transaction); }

void Transaction::commit() {
  if (!impl_->transaction) throw DbError("A transa\347\343o j\341 foi encerrada");
  // When commit throws, the next line is skipped and the transaction stays held, so the destructor
  // rolls it back.
  WithStatus(impl_->connection->impl().master(), [&](FbStatus& status) { impl_->transaction->commit(&status); });
  impl_->transaction.take();  // commit released it; a failed commit leaves the transaction open
}

void Transaction::rollback() {
  EndLife(impl_->transaction, [&](ITransaction* transaction) {
    WithStatus(impl_->connection->impl().master(), [&](FbStatus& status) { transaction->rollback(&status); });
  });
}
