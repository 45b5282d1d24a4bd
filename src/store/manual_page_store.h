#pragma once
// TUTORIAL of the manual database: the pages of one subject (dataset Tutorial, source
// DS_Tutorial), the highest page number of a subject, and the write of the pages' changes.
#include <string>

#include "store/table_store.h"

class ManualPageStore : public TableStore {
 public:
  explicit ManualPageStore(SqlConnection& manualConnection);

  // The pages of `subject`, in page order.
  void ReadSubject(const std::string& subject);
  // The highest page number of `subject`, 0 when it has none.
  int HighestPage(const std::string& subject);
  // Writes the pages' changes at once (a post does it by itself); DbError when refused.
  void WriteBack();

 private:
  TableChain highest_;
};
