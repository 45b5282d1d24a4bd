#pragma once
// The manual window Form2, "Manual do KESTRODA": the pages of one subject, one at a time,
// with the subject above, the page text to read and edit, the previous and next page
// buttons below and a menu on the text to add a page at the end or delete the current one.
// Made for one "Ajuda" and shown modally; its place and size are kept in Tutorial.ini.
//   manual_window.cpp            opening and closing
//   manual_window_layout.cpp     the controls and their layout for the window's size
//   manual_window_editing.cpp    the page text, its length hint and the warning
//   manual_window_paging.cpp     previous/next page, adding and deleting pages
//   manual_window_placement.cpp  the window's place and size, from and to Tutorial.ini
#include <QDialog>

#include <string>

#include "app/manual_placement.h"
#include "data/manual_pages.h"

class DataModule;
class DBEdit;
class QAction;
class QFrame;
class QMenu;
class QPlainTextEdit;
class QPushButton;
struct DataEvent;

class ManualWindow : public QDialog {
  Q_OBJECT

 public:
  // The data module must outlive the window; `subject` is the manual subject (CP1252).
  ManualWindow(DataModule& dm, std::string subject, QWidget* parent = nullptr);
  ~ManualWindow() override;

  const std::string& subject() const { return pages_.subject(); }

  DBEdit* subjectEdit = nullptr;          // DBEdit1
  QPlainTextEdit* pageEdit = nullptr;     // DBRichEdit1
  QPushButton* previousButton = nullptr;  // BitBtn2
  QPushButton* nextButton = nullptr;      // BitBtn1
  QFrame* warningPanel = nullptr;         // Aviso
  QMenu* pageMenu = nullptr;              // PopupMenu1
  QAction* addPageAction = nullptr;       // Incluirnovapgina1
  QAction* deletePageAction = nullptr;    // Excluirpginacorrente1

  // The window's outer place and size, as Tutorial.ini keeps them.
  ManualPlacement placement() const;
  void setPlacement(const ManualPlacement& placement);
  // The placement fitted to the screen it lies on (the window's own screen when its top-left
  // corner is on none): what the window takes from Tutorial.ini and writes back.
  ManualPlacement fittedToScreen(const ManualPlacement& placement) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  // layout
  void BuildControls();
  void BuildWarningPanel();
  void FormResize();
  // opening and closing
  void FormActivate();
  void FormClose();
  // editing
  void BindPageText();
  void ShowPageText(const DataEvent& event);
  void PageTextChanged();
  // paging
  void SetPageButtons();
  void NextPage();
  void PreviousPage();
  void AddPage();
  void DeletePage();

  DataModule& dm_;
  ManualPages pages_;
  int pageSubscription_ = 0;
  bool activationQueued_ = false;
  bool closed_ = false;
  bool showingPage_ = false;  // the page text is being put into the editor
  bool writingPage_ = false;  // the editor's text is being written into the page
};
