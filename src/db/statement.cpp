/*
 * Wraps one prepared Firebird statement. The constructor prepares the SQL and turns the output
 * metadata into column descriptions, read slots and one output buffer. Each execute or open first
 * closes any cursor, then bind builds an input message whose types follow the values given, and
 * the statement is run or a cursor opened. Rows come through next, which fills the output buffer
 * and hands it to a reader: readViews decodes it into views, and readRow copies those views into
 * owned values. Impl owns the server objects and releases the cursor before the statement.
 */
#include <cstring>
#include <memory>

#include "db/connection.h"
#include "db/fb_api.h"
#include "db/packed_row.h"

using namespace Firebird;

// Where one column of a message buffer lies and how to read it. (Outside the anonymous
// namespace: Statement::Impl holds a list of them.)
struct MessageSlot {
  // The server's type code with its lowest bit cleared; that bit marks a nullable column, so
  // clearing it lets the code compare against the plain SQL_ constants.
  unsigned type = 0;
  int scale = 0;
  unsigned length = 0;
  unsigned offset = 0;
  // Offset of the 2-byte null indicator: readViews treats any nonzero indicator as NULL, and bind
  // writes -1 for NULL and 0 otherwise.
  unsigned nullOffset = 0;
};

namespace {

// Largest piece moved per blob segment call; readBlob keeps a stack buffer of this size.
constexpr unsigned kBlobSegment = 32768;

// One slot per message column in metadata order, so slots[i] always describes parameter or column
// i.
std::vector<MessageSlot> SlotsOf(FbStatus& status, IMessageMetadata* meta) {
  std::vector<MessageSlot> slots(meta->getCount(&status));
  for (unsigned i = 0; i < slots.size(); ++i) {
    slots[i].type = meta->getType(&status, i) & ~1u;
    slots[i].scale = meta->getScale(&status, i);
    slots[i].length = meta->getLength(&status, i);
    slots[i].offset = meta->getOffset(&status, i);
    slots[i].nullOffset = meta->getNullOffset(&status, i);
  }
  return slots;
}

// Maps the server type to the engine's column kind. Fixed and varying text keep their byte length
// as width, the integer types and BOOLEAN become Integer with the server's scale, and TIME joins
// Timestamp. Any other type falls back to Text with its length. Relation and origin stay unset
// when the server returns a null pointer for them.
Column ColumnOf(FbStatus& status, IMessageMetadata* meta, unsigned i) {
  Column column;
  column.name = meta->getAlias(&status, i);
  column.nullable = meta->isNullable(&status, i);
  if (const char* relation = meta->getRelation(&status, i)) column.relation = relation;
  if (const char* origin = meta->getField(&status, i)) column.origin = origin;
  const unsigned type = meta->getType(&status, i) & ~1u;
  switch (type) {
    case SQL_TEXT:
    case SQL_VARYING: column.type = Column::Text; column.width = meta->getLength(&status, i); break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_BOOLEAN: column.type = Column::Integer; column.scale = meta->getScale(&status, i); break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: column.type = Column::Double; break;
    case SQL_TYPE_DATE: column.type = Column::Date; break;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIME: column.type = Column::Timestamp; break;
    case SQL_BLOB: column.type = Column::Blob; break;
    default: column.type = Column::Text; column.width = meta->getLength(&status, i); break;
  }
  return column;
}

// Copies bytes instead of casting the pointer, so no alignment or aliasing is assumed at a message
// offset.
template <typename T>
T LoadFromMessage(const unsigned char* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

template <typename T>
void StoreInMessage(unsigned char* p, T value) {
  std::memcpy(p, &value, sizeof value);
}

}  // namespace

// Everything a statement holds is released when the Impl goes, also when the
// constructor stops half-way (a metadata call failing after the prepare).
struct Statement::Impl {
  // Not owned: the connection and the transaction must outlive the statement, since master,
  // attachment and fbTransaction reach them on every call.
  Connection* connection = nullptr;
  Transaction* transaction = nullptr;
  FbRef<IStatement> statement;
  FbRef<IMessageMetadata> outMeta;
  // Holds the open cursor; next throws when it is empty.
  FbRef<IResultSet> cursor;
  std::vector<Column> columns;
  std::vector<MessageSlot> outSlots;
  // Sized once to the output message length at prepare. Every fetch overwrites it, so text views
  // from readViews stay valid only until the next fetch.
  std::vector<unsigned char> outBuffer;
  // Fixed at prepare; bind refuses any other number of values.
  std::size_t parameterCount = 0;
  // Created on the first fetch and reused by every later fetch.
  FbRef<IStatus> fetchStatus;

  // The input message built for the values of one execution.
  FbRef<IMessageMetadata> inMeta;
  // Rebuilt by bind for each execution. It stays empty when the statement has no parameters, and
  // execute and open then pass a null pointer.
  std::vector<unsigned char> inBuffer;

  ~Impl();

  IMaster* master() const { return connection->impl().master(); }
  IAttachment* attachment() const { return connection->impl().attachment.get(); }
  // Throws DbError when the transaction's handle is already gone, so nothing is sent to the server
  // with an ended transaction.
  ITransaction* fbTransaction() const {
    ITransaction* t = transaction->impl().transaction.get();
    if (!t) throw DbError("A transa\347\343o j\341 foi encerrada");
    return t;
  }

  void closeCursor();

  void bind(FbStatus& status, const std::vector<Value>& params);
  std::string readBlob(FbStatus& status, const unsigned char* id);
  ISC_QUAD writeBlob(FbStatus& status, const std::string& data);
  // Fetches the next row into the output buffer and hands it to `read`; false after the
  // last. One status object serves every fetch of the cursor: rows are read in a hot loop.
  template <typename Read>
  bool next(Read&& read) {
    if (!cursor) throw DbError("O cursor n\343o est\341 aberto");
    if (!fetchStatus) fetchStatus.reset(master()->getStatus());
    FbStatus status(fetchStatus.get());
    try {
      // Any result other than RESULT_OK means no row was read; the reader is not called and the
      // output buffer is not decoded.
      if (cursor->fetchNext(&status, outBuffer.data()) != IStatus::RESULT_OK) return false;
      read(status);
      return true;
    } catch (const FbException& e) {
      // Server errors raised during the fetch or the reader leave as DbError built from the server
      // status.
      throw MakeDbError(master(), e.getStatus());
    }
  }
  void readRow(FbStatus& status, std::vector<Value>& row);
  void readViews(FbStatus& status, std::vector<ValueView>& row);
  std::vector<std::string> blobs;  // the blobs of the row read as views
  std::vector<ValueView> views;    // the row readRow copies into values
};

// Each release has its own try, so a failing cursor close still lets the statement be freed, and
// no exception leaves the destructor.
Statement::Impl::~Impl() {
  try {
    closeCursor();
  } catch (...) {
  }
  try {
    EndLife(statement, [&](IStatement* s) { WithStatus(master(), [&](FbStatus& status) { s->free(&status); }); });
  } catch (...) {
  }
}

// Called before every execute and open, so a statement never has more than one cursor open at a
// time.
void Statement::Impl::closeCursor() {
  EndLife(cursor, [&](IResultSet* c) { WithStatus(master(), [&](FbStatus& status) { c->close(&status); }); });
}

// Reads the blob id from the message and opens the blob in the statement's transaction. It then
// appends segments until the result is neither OK nor SEGMENT. SEGMENT means the segment was
// larger than the buffer and the rest follows in the next call.
std::string Statement::Impl::readBlob(FbStatus& status, const unsigned char* idBytes) {
  ISC_QUAD id = LoadFromMessage<ISC_QUAD>(idBytes);
  FbRef<IBlob> blob(attachment()->openBlob(&status, fbTransaction(), &id, 0, nullptr));
  std::string data;
  char segment[kBlobSegment];
  for (;;) {
    unsigned got = 0;
    const int result = blob->getSegment(&status, sizeof segment, segment, &got);
    if (result == IStatus::RESULT_OK || result == IStatus::RESULT_SEGMENT) {
      data.append(segment, got);
      continue;
    }
    break;
  }
  EndLife(blob, [&](IBlob* b) { b->close(&status); });
  return data;
}

// Creates a blob in the statement's transaction and writes it in pieces of at most 32768 bytes:
// 70000 bytes go as 32768, 32768 and 4464. Empty data writes no segment. The id the server fills
// in is what bind stores in the message.
ISC_QUAD Statement::Impl::writeBlob(FbStatus& status, const std::string& data) {
  ISC_QUAD id{};
  FbRef<IBlob> blob(attachment()->createBlob(&status, fbTransaction(), &id, 0, nullptr));
  for (std::size_t at = 0; at < data.size(); at += kBlobSegment) {
    const std::size_t n = std::min<std::size_t>(kBlobSegment, data.size() - at);
    blob->putSegment(&status, unsigned(n), data.data() + at);
  }
  EndLife(blob, [&](IBlob* b) { b->close(&status); });
  return id;
}

// Describes every parameter with the type of the value given for it, so the server does
// the conversion to the column's type; NULL keeps the type the server described.
void Statement::Impl::bind(FbStatus& status, const std::vector<Value>& params) {
  // Cleared first, so a statement without parameters runs with null input metadata rather than the
  // metadata of an earlier execution.
  inMeta.reset();
  // A count mismatch throws before anything is sent to the server.
  if (params.size() != parameterCount)
    throw DbError("O comando espera " + std::to_string(parameterCount) + " par\342metros e recebeu " +
                  std::to_string(params.size()));
  if (params.empty()) return;
  {
    FbRef<IMetadataBuilder> builder;
    {
      // The server's description is released when this block ends; only the builder made from it
      // is kept.
      FbRef<IMessageMetadata> described(statement->getInputMetadata(&status));
      builder.reset(described->getBuilder(&status));
    }
    for (unsigned i = 0; i < params.size(); ++i) {
      const Value& v = params[i];
      switch (v.kind) {
        // A NULL value keeps the type and length the server described for the parameter.
        case Value::Null: break;
        case Value::Text:
          builder->setType(&status, i, SQL_VARYING);
          // An empty text is declared one byte long, while its stored length prefix stays 0.
          builder->setLength(&status, i, unsigned(std::max<std::size_t>(v.bytes.size(), 1)));
          break;
        case Value::Scaled:
          builder->setType(&status, i, SQL_INT64);
          builder->setLength(&status, i, sizeof(int64_t));
          // The value's own scale is declared, so the server rescales the number to the column's
          // scale.
          builder->setScale(&status, i, v.scale);
          break;
        case Value::Double:
          builder->setType(&status, i, SQL_DOUBLE);
          builder->setLength(&status, i, sizeof(double));
          builder->setScale(&status, i, 0);
          break;
        case Value::Date:
          builder->setType(&status, i, SQL_TYPE_DATE);
          builder->setLength(&status, i, sizeof(ISC_DATE));
          builder->setScale(&status, i, 0);
          break;
        case Value::Timestamp:
          builder->setType(&status, i, SQL_TIMESTAMP);
          builder->setLength(&status, i, sizeof(ISC_TIMESTAMP));
          builder->setScale(&status, i, 0);
          break;
        case Value::Blob:
          builder->setType(&status, i, SQL_BLOB);
          builder->setLength(&status, i, sizeof(ISC_QUAD));
          builder->setScale(&status, i, 0);
          break;
      }
    }
    inMeta.reset(builder->getMetadata(&status));
  }

  // Offsets come from the built metadata, not the server's description, because changed types and
  // lengths move the columns.
  const std::vector<MessageSlot> slots = SlotsOf(status, inMeta.get());
  // The buffer starts zeroed, so a NULL parameter's data bytes are all zero.
  inBuffer.assign(inMeta->getMessageLength(&status), 0);
  for (unsigned i = 0; i < params.size(); ++i) {
    const Value& v = params[i];
    unsigned char* p = inBuffer.data() + slots[i].offset;
    StoreInMessage<short>(inBuffer.data() + slots[i].nullOffset, v.isNull() ? -1 : 0);
    switch (v.kind) {
      case Value::Null: break;
      case Value::Text:
        // VARCHAR layout: a 2-byte length followed by the bytes, matching the length declared for
        // the slot above.
        StoreInMessage<unsigned short>(p, static_cast<unsigned short>(v.bytes.size()));
        std::memcpy(p + 2, v.bytes.data(), v.bytes.size());
        break;
      case Value::Scaled: StoreInMessage<int64_t>(p, v.number); break;
      case Value::Double: StoreInMessage<double>(p, v.real); break;
      case Value::Date: StoreInMessage<ISC_DATE>(p, v.when.days); break;
      case Value::Timestamp: StoreInMessage<ISC_TIMESTAMP>(p, ISC_TIMESTAMP{v.when.days, v.when.ticks}); break;
      // The blob is created and written before the statement runs, in the same transaction, and
      // its id goes into the message.
      case Value::Blob: StoreInMessage<ISC_QUAD>(p, writeBlob(status, v.bytes)); break;
    }
  }
}

// Each value's number is reset to 0 before the switch, so a reused row keeps no old number in
// values of other kinds.
void Statement::Impl::readRow(FbStatus& status, std::vector<Value>& row) {
  // The buffer is decoded once, by readViews; the row keeps copies of its texts and blobs.
  readViews(status, views);
  row.resize(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    const ValueView& view = views[i];
    Value& v = row[i];
    v.kind = view.kind;
    v.scale = view.scale;
    v.number = 0;
    switch (view.kind) {
      case Value::Text:
      // Copies the view's bytes, which point into the output buffer or into blobs, into storage
      // the value owns.
      case Value::Blob: v.bytes.assign(view.bytes); break;
      case Value::Double: v.bytes.clear(); v.real = view.real; break;
      case Value::Date:
      case Value::Timestamp: v.bytes.clear(); v.when = view.when; break;
      case Value::Scaled: v.bytes.clear(); v.number = view.number; break;
      case Value::Null: v.bytes.clear(); break;
    }
  }
}

void Statement::Impl::readViews(FbStatus& status, std::vector<ValueView>& row) {
  // Resized to the column count; every view is then reset to a default ValueView, and a NULL
  // column keeps that default.
  row.resize(outSlots.size());
  const unsigned char* buffer = outBuffer.data();
  for (std::size_t i = 0; i < outSlots.size(); ++i) {
    const MessageSlot& s = outSlots[i];
    ValueView& v = row[i];
    v = ValueView();
    if (LoadFromMessage<short>(buffer + s.nullOffset)) continue;
    const unsigned char* p = buffer + s.offset;
    switch (s.type) {
      case SQL_VARYING:
        v.kind = Value::Text;
        // Views the VARCHAR bytes in place after their 2-byte length; the view is valid until the
        // next fetch.
        v.bytes = std::string_view(reinterpret_cast<const char*>(p + 2), LoadFromMessage<unsigned short>(p));
        break;
      case SQL_TEXT:
        v.kind = Value::Text;
        // A CHAR column is viewed at its full declared length, padding included.
        v.bytes = std::string_view(reinterpret_cast<const char*>(p), s.length);
        break;
      case SQL_SHORT: v.kind = Value::Scaled; v.scale = int8_t(s.scale); v.number = LoadFromMessage<int16_t>(p); break;
      case SQL_LONG: v.kind = Value::Scaled; v.scale = int8_t(s.scale); v.number = LoadFromMessage<int32_t>(p); break;
      case SQL_INT64: v.kind = Value::Scaled; v.scale = int8_t(s.scale); v.number = LoadFromMessage<int64_t>(p); break;
      // A boolean becomes the number 1 or 0 and keeps the view's default scale.
      case SQL_BOOLEAN: v.kind = Value::Scaled; v.number = *p ? 1 : 0; break;
      case SQL_FLOAT: v.kind = Value::Double; v.real = LoadFromMessage<float>(p); break;
      case SQL_DOUBLE:
      case SQL_D_FLOAT: v.kind = Value::Double; v.real = LoadFromMessage<double>(p); break;
      case SQL_TYPE_DATE: v.kind = Value::Date; v.when = DateTime{LoadFromMessage<ISC_DATE>(p), 0}; break;
      case SQL_TIMESTAMP: {
        const auto t = LoadFromMessage<ISC_TIMESTAMP>(p);
        v.kind = Value::Timestamp;
        v.when = DateTime{t.timestamp_date, t.timestamp_time};
        break;
      }
      // A TIME has no date, so its days are 0 and only the ticks carry the value.
      case SQL_TYPE_TIME: v.kind = Value::Timestamp; v.when = DateTime{0, LoadFromMessage<ISC_TIME>(p)}; break;
      case SQL_BLOB:
        // blobs is sized to the column count so that blobs[i] belongs to column i. A blob view
        // stays valid until that column is read again.
        blobs.resize(outSlots.size());
        blobs[i] = readBlob(status, p);
        v.kind = Value::Blob;
        v.bytes = blobs[i];
        break;
      default: break;
    }
  }
}

// Prepares the SQL in the given transaction with the connection's dialect, then reads the
// parameter count and the output layout. Errors inside WithStatus leave the constructor as
// exceptions.
Statement::Statement(Connection& connection, Transaction& transaction, const std::string& sql)
    : impl_(std::make_unique<Impl>()) {
  impl_->connection = &connection;
  impl_->transaction = &transaction;
  const int dialect = connection.impl().dialect;
  WithStatus(impl_->master(), [&](FbStatus& status) {
    impl_->statement.reset(impl_->attachment()->prepare(&status, impl_->fbTransaction(), 0, sql.c_str(), dialect,
                                                        IStatement::PREPARE_PREFETCH_METADATA));
    {
      // The input metadata is needed here only for its count; bind asks the server for it again at
      // each execution.
      FbRef<IMessageMetadata> in(impl_->statement->getInputMetadata(&status));
      impl_->parameterCount = in->getCount(&status);
    }
    impl_->outMeta.reset(impl_->statement->getOutputMetadata(&status));
    IMessageMetadata* out = impl_->outMeta.get();
    const unsigned count = out->getCount(&status);
    for (unsigned i = 0; i < count; ++i) impl_->columns.push_back(ColumnOf(status, out, i));
    impl_->outSlots = SlotsOf(status, out);
    impl_->outBuffer.assign(out->getMessageLength(&status), 0);
  });
}

Statement::~Statement() = default;

const std::vector<Column>& Statement::columns() const { return impl_->columns; }
std::size_t Statement::parameterCount() const { return impl_->parameterCount; }

// Returns the number of records the server reports as affected by the statement.
int64_t Statement::execute(const std::vector<Value>& params) {
  close();
  return WithStatus(impl_->master(), [&](FbStatus& status) -> int64_t {
    impl_->bind(status, params);
    // A statement with output (an EXECUTE PROCEDURE or RETURNING) gets its one row here.
    IMessageMetadata* out = impl_->columns.empty() ? nullptr : impl_->outMeta.get();
    impl_->statement->execute(&status, impl_->fbTransaction(), impl_->inMeta.get(),
                              impl_->inBuffer.empty() ? nullptr : impl_->inBuffer.data(), out,
                              out ? impl_->outBuffer.data() : nullptr);
    return int64_t(impl_->statement->getAffectedRecords(&status));
  });
}

void Statement::open(const std::vector<Value>& params) {
  close();
  WithStatus(impl_->master(), [&](FbStatus& status) {
    impl_->bind(status, params);
    // The cursor reads rows in the layout of outMeta, which outSlots and outBuffer were built
    // from.
    impl_->cursor.reset(impl_->statement->openCursor(&status, impl_->fbTransaction(), impl_->inMeta.get(),
                                                     impl_->inBuffer.empty() ? nullptr : impl_->inBuffer.data(),
                                                     impl_->outMeta.get(), 0));
  });
}

// Copies every text and blob, so the row stays valid after later fetches.
bool Statement::fetch(std::vector<Value>& row) {
  return impl_->next([&](FbStatus& status) { impl_->readRow(status, row); });
}

// The views point into the output buffer and blobs, so they hold only until the next fetch.
bool Statement::fetch(std::vector<ValueView>& row) {
  return impl_->next([&](FbStatus& status) { impl_->readViews(status, row); });
}

// Advances the cursor without decoding the row, so no blob in it is read.
bool Statement::skip() {
  return impl_->next([](FbStatus&) {});
}

void Statement::close() { impl_->closeCursor(); }
