#pragma once
// The one way the program speaks to the user: a modal box with one OK button in the
// program, a recorder in tests. Texts are CP1252.
#include <string>
#include <vector>

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Show(const std::string& text) = 0;
  // A yes/no question (the navigator's delete confirmation); true for yes.
  virtual bool Confirm(const std::string& text) = 0;
};

// Installs the sink (not owned); nullptr restores the default, which writes to stderr.
void SetMessageSink(MessageSink* sink);
MessageSink& Messages();
inline void ShowMessage(const std::string& text) { Messages().Show(text); }

// Keeps every message in order; tests assert the exact sequence.
class RecordingSink : public MessageSink {
 public:
  std::vector<std::string> shown;
  std::vector<std::string> asked;
  bool answer = true;
  void Show(const std::string& text) override { shown.push_back(text); }
  bool Confirm(const std::string& text) override { asked.push_back(text); return answer; }
};

// Installs a recorder for the lifetime of the object.
class ScopedRecorder : public RecordingSink {
 public:
  ScopedRecorder() { SetMessageSink(this); }
  ~ScopedRecorder() override { SetMessageSink(nullptr); }
};
