#include "platform/messages.h"

#include <cstdio>

#include "platform/text.h"

namespace {

// Without a screen the messages go to standard error and every question is answered yes.
class StderrSink : public MessageSink {
 public:
  void Show(const std::string& text) override { Write(text); }
  bool Confirm(const std::string& text) override {
    Write(text);
    return true;
  }

 private:
  static void Write(const std::string& text) {
    const std::string utf8 = Cp1252ToUtf8(text) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
  }
};

MessageSink* g_sink = nullptr;

}  // namespace

void SetMessageSink(MessageSink* sink) { g_sink = sink; }

MessageSink& Messages() {
  static StderrSink fallback;
  return g_sink ? *g_sink : fallback;
}
