/*
 * Keeps a std::string whose width never exceeds N, because every constructor and assignment passes
 * the incoming text through CutTo with N. Reads hand out the stored string unchanged. Widths mix
 * freely: a BoundedText<60> can be built from or assigned a BoundedText<14>, and the reverse.
 */
#pragma once
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include "platform/text.h"

// A text with a maximum width: a longer value is cut to the width when stored, never
// refused. Reads as a plain std::string.
template <std::size_t N>
class BoundedText {
 public:
  static constexpr std::size_t kWidth = N;

  BoundedText() = default;
  // Explicit, so a plain text never becomes a bounded one silently; anything viewable as
  // std::string_view (a literal, a std::string, a view) is accepted.
  template <class T>
    requires std::convertible_to<const T&, std::string_view>
  explicit BoundedText(const T& text) : text_(CutTo(std::string_view(text), N)) {}
  template <std::size_t M>
  explicit BoundedText(const BoundedText<M>& other) : text_(CutTo(other.str(), N)) {}

  template <class T>
    requires std::convertible_to<const T&, std::string_view>
  BoundedText& operator=(const T& text) {
    text_ = CutTo(std::string_view(text), N);
    return *this;
  }
  template <std::size_t M>
  BoundedText& operator=(const BoundedText<M>& other) {
    text_ = CutTo(other.str(), N);
    return *this;
  }

  operator const std::string&() const { return text_; }
  operator std::string_view() const { return text_; }
  const std::string& str() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  void clear() { text_.clear(); }

  // Defaulted, so two texts of the same width compare by their stored strings.
  friend bool operator==(const BoundedText&, const BoundedText&) = default;
  friend bool operator==(const BoundedText& a, std::string_view b) { return a.text_ == b; }
  friend std::string operator+(const BoundedText& a, std::string_view b) { return a.text_ + std::string(b); }
  friend std::string operator+(std::string_view a, const BoundedText& b) { return std::string(a) + b.text_; }

 private:
  std::string text_;
};
