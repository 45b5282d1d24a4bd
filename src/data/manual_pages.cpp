#include "data/manual_pages.h"

#include "data/data_module.h"

namespace {

const char* const kPagesSelect = "Select Assunto, Pagina, Texto from TUTORIAL where Assunto = ? order by ASSUNTO, PAGINA";
const char* const kHighestPageSelect = "Select Max(Pagina) as QdePaginas from Tutorial where ASSUNTO = ?";

}  // namespace

std::string StoredPageText(std::string_view editorText) {
  std::string out;
  out.reserve(editorText.size() + editorText.size() / 16);
  for (std::size_t i = 0; i < editorText.size(); ++i) {
    if (editorText[i] == '\n' && (i == 0 || editorText[i - 1] != '\r')) out += '\r';
    out += editorText[i];
  }
  return out;
}

std::string EditorPageText(std::string_view storedText) {
  std::string out;
  out.reserve(storedText.size());
  for (std::size_t i = 0; i < storedText.size(); ++i) {
    if (storedText[i] == '\r' && i + 1 < storedText.size() && storedText[i + 1] == '\n') continue;
    out += storedText[i];
  }
  return out;
}

ManualPages::ManualPages(DataModule& dm, std::string subject) : dm_(dm), subject_(std::move(subject)) {}

bool ManualPages::Open() {
  CachedDataSet& pages = dm_.Tutorial;
  pages.close();
  // The subject is a bound value: any text, quotes included, is only compared.
  dm_.SQLDS_Tutorial.setCommandText(kPagesSelect, {Value::MakeText(subject_)});
  pages.open();
  pages.first();
  const bool created = pages.isEmpty();
  if (created) {
    pages.append();
    pages.fieldByName("ASSUNTO").setText(subject_);
    pages.fieldByName("PAGINA").setInteger(1);
  }
  KeepEditing();
  return created;
}

bool ManualPages::PagingEnabled() const { return dm_.Tutorial.active() && dm_.Tutorial.recordCount() >= 2; }

bool ManualPages::HasPage() const { return dm_.Tutorial.active() && !dm_.Tutorial.isEmpty(); }

int ManualPages::PageNumber() const {
  return HasPage() ? static_cast<int>(dm_.Tutorial.fieldByName("PAGINA").asInteger()) : 0;
}

std::string ManualPages::Text() const { return HasPage() ? dm_.Tutorial.fieldByName("TEXTO").asText() : std::string(); }

void ManualPages::SetText(std::string_view storedText) {
  if (!HasPage()) return;
  KeepEditing();
  Field& text = dm_.Tutorial.fieldByName("TEXTO");
  // The field keeps the first kPageTextLimit characters.
  if (text.asText() != storedText.substr(0, kPageTextLimit)) text.setText(storedText);
}

void ManualPages::Next() {
  dm_.Tutorial.next();
  KeepEditing();
}

void ManualPages::Previous() {
  dm_.Tutorial.prior();
  KeepEditing();
}

void ManualPages::AddPage() {
  CachedDataSet& pages = dm_.Tutorial;
  if (pages.state() == DataSetState::Insert) pages.post();
  const int number = HighestPage() + 1;
  pages.append();
  pages.fieldByName("ASSUNTO").setText(subject_);
  pages.fieldByName("PAGINA").setInteger(number);
  pages.post();
  KeepEditing();
}

void ManualPages::DeletePage() {
  CachedDataSet& pages = dm_.Tutorial;
  if (pages.isEmpty()) return;
  pages.deleteRecord();
  // Written at once, like a post.
  dm_.TutorialAfterPost(pages);
  KeepEditing();
}

void ManualPages::Store() {
  if (dm_.Tutorial.active()) dm_.Tutorial.post();
}

void ManualPages::Close() { dm_.Tutorial.close(); }

void ManualPages::KeepEditing() {
  CachedDataSet& pages = dm_.Tutorial;
  // An empty dataset would insert a page without a number: the subject stays empty.
  if (pages.active() && !pages.isEmpty() && pages.state() == DataSetState::Browse) pages.edit();
}

int ManualPages::HighestPage() {
  CachedDataSet& query = dm_.SQLQueryTutorial;
  query.close();
  dm_.SQLDS_QueryTutorial.setCommandText(kHighestPageSelect, {Value::MakeText(subject_)});
  query.open();
  // No page: the highest is 0.
  const int highest = query.isEmpty() ? 0 : static_cast<int>(query.fieldByName("QdePaginas").asInteger());
  query.close();
  return highest;
}
