#pragma once
// The message sink of the tests: keeps every message in order, so a test asserts the exact
// sequence the user would have seen.
#include <string>
#include <vector>
#include "platform/messages.h"

class RecordingSink : public MessageSink {
 public:
  std::vector<std::string> shown;   // every box, information and error alike
  std::vector<std::string> errors;  // the error boxes among them
  std::vector<std::string> asked;
  bool answer = true;
  void Show(const std::string& text) override { shown.push_back(text); }
  void ShowError(const std::string& text) override {
    shown.push_back(text);
    errors.push_back(text);
  }
  bool Confirm(const std::string& text) override {
    asked.push_back(text);
    return answer;
  }
};

// Installs a recorder for the lifetime of the object.
class ScopedRecorder : public RecordingSink {
 public:
  ScopedRecorder() { SetMessageSink(this); }
  ~ScopedRecorder() override { SetMessageSink(nullptr); }
};
