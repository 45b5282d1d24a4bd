#pragma once
// The pages of one manual subject, in the dataset Tutorial of the data module: opened on
// the subject, kept in edit mode on the current page, paged, added at the end (the highest
// page number plus one) and deleted. Every post and delete is written to the manual
// database at once.
#include <cstddef>
#include <string>
#include <string_view>

class DataModule;

// The most a page's text holds; what goes beyond is cut off when the page is stored.
constexpr std::size_t kPageTextLimit = 1000;

// The page text as stored (lines end in CR LF) from the editor's (lines end in LF), and back.
std::string StoredPageText(std::string_view editorText);
std::string EditorPageText(std::string_view storedText);

class ManualPages {
 public:
  // The data module must outlive the pages; the subject is the page key's first part.
  ManualPages(DataModule& dm, std::string subject);
  ManualPages(const ManualPages&) = delete;
  ManualPages& operator=(const ManualPages&) = delete;

  const std::string& subject() const { return subject_; }

  // Reads the subject's pages, lowest page current. A subject without pages gets a page 1
  // that is not yet stored; true then. Either way the current page is in edit mode.
  bool Open();
  // The page buttons are enabled when the subject has two pages or more.
  bool PagingEnabled() const;
  // There is a current page (not so once the only page was deleted).
  bool HasPage() const;
  // The current page number, 0 when there is none.
  int PageNumber() const;

  // The current page's text (stored form) and writing it; typing changes the page at once.
  std::string Text() const;
  void SetText(std::string_view storedText);

  // Moves to the next or previous page; the page left is stored when it was changed, its
  // edit dropped when not. On the last (first) page nothing moves.
  void Next();
  void Previous();
  // Adds an empty page numbered after the highest one and stores it at once; it becomes
  // current. The page being edited is stored first when changed, and a page 1 not yet
  // stored is stored first, so the new page follows it.
  void AddPage();
  // Deletes the current page from the database at once; the next one (or the previous one
  // when it was the last) becomes current.
  void DeletePage();

  // Stores the page being edited; an error goes to the caller.
  void Store();
  // Closes the dataset; an edit not stored is dropped.
  void Close();

 private:
  void KeepEditing();
  int HighestPage();

  DataModule& dm_;
  std::string subject_;
};
