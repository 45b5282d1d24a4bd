#pragma once
// The one way the program speaks to the user: a modal box with one OK button in the
// program, a recorder in tests. Texts are CP1252.
#include <string>
#include <vector>

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Show(const std::string& text) = 0;
  // The same, as an error box (the critical icon).
  virtual void ShowError(const std::string& text) { Show(text); }
  // A yes/no question (the navigator's delete confirmation); true for yes.
  virtual bool Confirm(const std::string& text) = 0;
};

// Installs the sink (not owned); nullptr restores the default, which writes to stderr.
void SetMessageSink(MessageSink* sink);
MessageSink& Messages();
inline void ShowMessage(const std::string& text) { Messages().Show(text); }
inline void ShowErrorMessage(const std::string& text) { Messages().ShowError(text); }
