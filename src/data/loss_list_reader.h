#pragma once
// Re-reads the loss list on a thread and a connection of its own (an attachment is used by
// one thread only), so that typing never waits for a read. A request replaces the one
// before it: a read under way for an older request stops at its next row, and the newest
// request is read next. The rows come back detached from the list; the user-interface
// thread puts them in place (CachedDataSet::openFetched), where the list's events run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "db/cached_dataset.h"
#include "db/connection.h"
#include "platform/latest_request_worker.h"

class LossListReader {
 public:
  // What one read gave: the rows, or the error that stopped it.
  struct Result {
    uint64_t request = 0;
    std::unique_ptr<CachedDataSet::Fetched> rows;
    std::exception_ptr error;
  };
  // Runs on the reader's thread when a read ends (not for a read that was replaced).
  using Done = std::function<void(Result)>;

  // `list` gives the field settings and the order of the rows; it must outlive the reader.
  // The connection is made with `params` on the reader's thread at the first read.
  LossListReader(const CachedDataSet& list, ConnectParams params, Done done);
  ~LossListReader();  // stops the read under way and waits for the thread
  LossListReader(const LossListReader&) = delete;
  LossListReader& operator=(const LossListReader&) = delete;

  // Asks for the rows of `text` (request numbers grow); `store` gives blocks to pack them into.
  void request(uint64_t number, std::shared_ptr<const Query> query, RowStore store);
  // Forgets the request waiting or under way.
  void cancel();

 private:
  void read(uint64_t number, const std::shared_ptr<const Query>& query, RowStore store);

  const CachedDataSet& list_;
  ConnectParams params_;
  Done done_;
  Connection connection_;       // used on the worker's thread only
  LatestRequestWorker worker_;  // last: it goes first, before what its thread uses
};
