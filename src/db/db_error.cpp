#include "db/db_error.h"

#include <algorithm>

bool DbError::hasCode(intptr_t code) const {
  return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}
