#include "data/loss_list_reader.h"

namespace {

// Thrown out of a read that a newer request replaced.
struct Replaced {};

}  // namespace

LossListReader::LossListReader(const CachedDataSet& list, ConnectParams params, Done done)
    : list_(list), params_(std::move(params)), done_(std::move(done)), worker_([this] {
        try {
          connection_.disconnect();
        } catch (...) {
        }
      }) {}

LossListReader::~LossListReader() = default;

void LossListReader::request(uint64_t number, std::shared_ptr<const Query> query, RowStore store) {
  // The store is handed over once, to the job that reads (a job is copied as a function).
  auto taken = std::make_shared<RowStore>(std::move(store));
  worker_.request(number, [this, query = std::move(query), taken](uint64_t n) { read(n, query, std::move(*taken)); });
}

void LossListReader::cancel() { worker_.cancel(); }

void LossListReader::read(uint64_t number, const std::shared_ptr<const Query>& query, RowStore store) {
  Result result;
  result.request = number;
  try {
    // A read that lost its connection runs once more on a new one.
    connection_.setParams(params_);
    result.rows = connection_.use(
        [&] {
          return list_.fetchApart(connection_, query, std::move(store), 0, [&] {
            if (!worker_.wanted(number)) throw Replaced{};
          });
        },
        true);
  } catch (const Replaced&) {
    return;
  } catch (...) {
    result.error = std::current_exception();
  }
  if (!worker_.wanted(number)) return;
  done_(std::move(result));
}
