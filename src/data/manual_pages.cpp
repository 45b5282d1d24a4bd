/*
 * Keeps the pages of one manual subject and converts line ends between the editor's form and the
 * stored one. Open reads the subject and, when it has no pages, appends a page 1 without posting
 * it. After each move, add or delete, KeepEditing puts a browsing page into edit mode, so SetText
 * changes the page at once. AddPage numbers the new page after the highest stored one; DeletePage
 * writes the deletion back at once.
 */
#include "data/manual_pages.h"

#include "store/data_module.h"

std::string StoredPageText(std::string_view editorText) {
  std::string out;
  // Room for one added CR per sixteen characters, to spare most reallocations.
  out.reserve(editorText.size() + editorText.size() / 16);
  for (std::size_t i = 0; i < editorText.size(); ++i) {
    // A LF already after a CR is kept as is, so "a\r\nb" stays and "a\nb" becomes "a\r\nb"; a
    // second pass adds nothing.
    if (editorText[i] == '\n' && (i == 0 || editorText[i - 1] != '\r')) out += '\r';
    out += editorText[i];
  }
  return out;
}

std::string EditorPageText(std::string_view storedText) {
  std::string out;
  out.reserve(storedText.size());
  for (std::size_t i = 0; i < storedText.size(); ++i) {
    // Only the CR of a CR LF pair is dropped; a lone CR is kept.
    if (storedText[i] == '\r' && i + 1 < storedText.size() && storedText[i + 1] == '\n') continue;
    out += storedText[i];
  }
  return out;
}

ManualPages::ManualPages(DataModule& dm, std::string subject) : dm_(dm), subject_(std::move(subject)) {}

bool ManualPages::Open() {
  CachedDataSet& pages = dm_.manualPages.list();
  dm_.manualPages.ReadSubject(subject_);
  pages.first();
  const bool created = pages.isEmpty();
  // The new page is appended but not posted; the true returned tells the caller it exists only in
  // the dataset.
  if (created) {
    pages.append();
    pages.fieldByName("ASSUNTO").setText(subject_);
    pages.fieldByName("PAGINA").setInteger(1);
  }
  KeepEditing();
  return created;
}

bool ManualPages::PagingEnabled() const { return dm_.manualPages.list().active() && dm_.manualPages.list().recordCount() >= 2; }

bool ManualPages::HasPage() const { return dm_.manualPages.list().active() && !dm_.manualPages.list().isEmpty(); }

int ManualPages::PageNumber() const {
  return HasPage() ? static_cast<int>(dm_.manualPages.list().fieldByName("PAGINA").asInteger()) : 0;
}

std::string ManualPages::Text() const { return HasPage() ? dm_.manualPages.list().fieldByName("TEXTO").asText() : std::string(); }

void ManualPages::SetText(std::string_view storedText) {
  if (!HasPage()) return;
  KeepEditing();
  Field& text = dm_.manualPages.list().fieldByName("TEXTO");
  // The field keeps the first kPageTextLimit characters.
  if (text.asText() != storedText.substr(0, kPageTextLimit)) text.setText(storedText);
}

void ManualPages::Next() {
  dm_.manualPages.list().next();
  KeepEditing();
}

void ManualPages::Previous() {
  dm_.manualPages.list().prior();
  KeepEditing();
}

void ManualPages::AddPage() {
  CachedDataSet& pages = dm_.manualPages.list();
  // An unposted page, such as Open's page 1, is posted first so the highest-page read counts it
  // and the new page follows it.
  if (pages.state() == DataSetState::Insert) pages.post();
  // With pages 1, 2 and 5 stored the new page is 6.
  const int number = HighestPage() + 1;
  pages.append();
  pages.fieldByName("ASSUNTO").setText(subject_);
  pages.fieldByName("PAGINA").setInteger(number);
  pages.post();
  KeepEditing();
}

void ManualPages::DeletePage() {
  CachedDataSet& pages = dm_.manualPages.list();
  // An empty subject has nothing to delete and is not written back.
  if (pages.isEmpty()) return;
  pages.deleteRecord();
  // Written at once, like a post.
  dm_.manualPages.WriteBack();
  KeepEditing();
}

void ManualPages::Store() {
  if (dm_.manualPages.list().active()) dm_.manualPages.list().post();
}

void ManualPages::Close() { dm_.manualPages.list().close(); }

void ManualPages::KeepEditing() {
  CachedDataSet& pages = dm_.manualPages.list();
  // An empty dataset would insert a page without a number: the subject stays empty.
  if (pages.active() && !pages.isEmpty() && pages.state() == DataSetState::Browse) pages.edit();
}

int ManualPages::HighestPage() { return dm_.manualPages.HighestPage(subject_); }
