#pragma once
// One benchmark figure, printed twice: "name: value unit (target ...; anchor ...)" for the
// reader, and a tab-separated line starting with "@figure" that bench/run.sh gathers into
// its table (name, measured, target, anchor, verdict).
//
//   bench::Figure("lot_list_ms", 3.8, "ms").below(100).anchor("driver fetch 1.7 ms").print();
#include <cstdio>
#include <string>

namespace bench {

// The value with its unit: "3.8 ms", "0.76x", "12".
inline std::string Format(double value, int decimals, const std::string& unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return unit.empty() ? std::string(text) : unit == "x" ? text + unit : text + (" " + unit);
}

class Figure {
 public:
  // `unit`: "ms", "s", "MB", "x" or empty; `decimals` for the value and the target.
  Figure(std::string name, double value, std::string unit, int decimals = 1)
      : name_(std::move(name)), value_(value), unit_(std::move(unit)), decimals_(decimals) {}

  Figure& below(double target) { return goal("<", target, value_ < target); }
  Figure& atMost(double target) { return goal("<=", target, value_ <= target); }
  Figure& atLeast(double target) { return goal(">=", target, value_ >= target); }
  Figure& exactly(double target) { return goal("=", target, value_ == target); }
  // Written after the target: "(2.5x values)".
  Figure& targetNote(std::string text) { return add(targetNote_, std::move(text)); }
  // What the figure is compared with, and its value: "engine sorted fetch 370 ms".
  Figure& anchor(std::string text) { return add(anchor_, std::move(text)); }
  // Only in the reader's line.
  Figure& note(std::string text) { return add(note_, std::move(text)); }

  void print() const {
    std::string target = op_.empty() ? "report" : op_ + " " + Format(target_, decimals_, unit_);
    if (!targetNote_.empty()) target += " " + targetNote_;
    const char* verdict = op_.empty() ? "-" : met_ ? "met" : "MISSED";
    const std::string measured = Format(value_, decimals_, unit_);
    std::printf("%s: %s (%s%s%s%s)%s%s\n", name_.c_str(), measured.c_str(), op_.empty() ? "" : "target ",
                target.c_str(), anchor_.empty() ? "" : "; ", anchor_.c_str(), note_.empty() ? "" : " ", note_.c_str());
    std::printf("@figure\t%s\t%s\t%s\t%s\t%s\n", name_.c_str(), measured.c_str(), target.c_str(),
                anchor_.empty() ? "-" : anchor_.c_str(), verdict);
    std::fflush(stdout);
  }

 private:
  Figure& goal(const char* op, double target, bool met) {
    op_ = op;
    target_ = target;
    met_ = met;
    return *this;
  }
  Figure& add(std::string& field, std::string text) {
    field = std::move(text);
    return *this;
  }

  std::string name_;
  double value_;
  std::string unit_;
  int decimals_;
  std::string op_;  // empty: reported, no target
  double target_ = 0;
  bool met_ = true;
  std::string targetNote_, anchor_, note_;
};

}  // namespace bench
