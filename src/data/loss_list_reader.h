#pragma once
// Re-reads a list on a thread and a connection of its own (an attachment is used by one
// thread only), so that typing never waits for a read. A request carries everything the
// read needs as values (the query, the field definitions, the key names): the reader never
// touches the dataset the rows are for. A request replaces the one before it: a read under
// way for an older request stops at its next row, and the newest request is read next.
// A cancel, and the reader's end, also break off a request the server is still working on.
// The reader's thread runs at the program's own priority: keys echo within milliseconds
// all the same, and a lower priority made the reads slow beside other programs' work.
// The rows come back detached from the list; the user-interface thread puts them in place
// (CachedDataSet::openFetched), where the list's events run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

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
  // Runs on the reader's thread when a read ends (not for a read that was replaced or
  // cancelled).
  using Done = std::function<void(Result)>;

  // The connection is made with `params` on the reader's thread at the first read.
  LossListReader(ConnectParams params, Done done);
  ~LossListReader();  // breaks off the read under way and waits for the thread
  LossListReader(const LossListReader&) = delete;
  LossListReader& operator=(const LossListReader&) = delete;

  // Asks for the rows `snapshot` describes (request numbers grow); `store` gives blocks to
  // pack them into.
  void request(uint64_t number, CachedDataSet::ReadSnapshot snapshot, RowStore store);
  // Forgets the request waiting and breaks off the one under way (its connection is made
  // anew for the next read).
  void cancel();

 private:
  void read(uint64_t number, const CachedDataSet::ReadSnapshot& snapshot, RowStore store);
  void breakOff();

  ConnectParams params_;
  Done done_;
  Connection connection_;  // used on the worker's thread only (but for the break-off)
  RowStore spare_;         // the worker's: blocks a stopped read leaves for the next
  std::mutex readingMutex_;
  bool reading_ = false;        // a request is on the connection
  bool brokenOff_ = false;      // and was broken off
  LatestRequestWorker worker_;  // last: it goes first, before what its thread uses
};
