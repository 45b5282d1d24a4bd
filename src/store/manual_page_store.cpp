/*
 * Reads one subject's TUTORIAL pages through the main chain, finds a subject's highest page
 * through a second, query-only chain, and writes page changes back after each post.
 */
#include "store/manual_page_store.h"

#include "store/schema.h"

namespace {

// Ordering by ASSUNTO adds nothing within one subject, so the pages come in PAGINA order.
const char* const kPagesSelect = "Select Assunto, Pagina, Texto from TUTORIAL where Assunto = ? order by ASSUNTO, PAGINA";
const char* const kHighestPageSelect = "Select Max(Pagina) as QdePaginas from Tutorial where ASSUNTO = ?";

}  // namespace

ManualPageStore::ManualPageStore(SqlConnection& manualConnection)
    : TableStore({"SQLDS_Tutorial", "DSP_Tutorial", "Tutorial", "DS_Tutorial"}, manualConnection,
                 "select " + ColumnList(TutorialStoredFields()) + " from TUTORIAL", UpdateMode::KeyOnly,
                 {"ASSUNTO", "PAGINA"}, "TUTORIAL", TutorialStoredFields()),
      highest_({"SQLQueryTutorial", "DSP_QueryTutorial", "SQLQueryTutorial", ""}, manualConnection.driver(), "",
               UpdateMode::KeyOnly, {}, "") {
  // Each post of a page is written to the server at once.
  list().afterPost = [this](CachedDataSet&) { WriteBack(); };
}

void ManualPageStore::ReadSubject(const std::string& subject) {
  // The subject is a bound value: any text, quotes included, is only compared.
  chain_.read(kPagesSelect, {Value::MakeText(subject)});
}

// Takes the maximum, not a count: pages 1, 2 and 5 give 5. The query is closed after its value is
// read.
int ManualPageStore::HighestPage(const std::string& subject) {
  CachedDataSet& query = highest_.data;
  highest_.read(kHighestPageSelect, {Value::MakeText(subject)});
  // No page: the highest is 0.
  const int highest = query.isEmpty() ? 0 : static_cast<int>(query.fieldByName("QdePaginas").asInteger());
  query.close();
  return highest;
}

void ManualPageStore::WriteBack() { chain_.writeBack("A p\341gina do manual n\343o p\364de ser gravada no servidor."); }
