#include "ui/widgets/qt_text.h"

#include "platform/text.h"

QString ToQString(const std::string& cp1252) {
  QString out(qsizetype(cp1252.size()), Qt::Uninitialized);
  QChar* dst = out.data();
  // Every CP1252 character lies in the basic plane: one UTF-16 unit each.
  for (std::size_t i = 0; i < cp1252.size(); ++i)
    dst[i] = QChar(char16_t(Cp1252ToUnicode(static_cast<unsigned char>(cp1252[i]))));
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(std::size_t(text.size()));
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    char32_t codePoint = c.unicode();
    if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
      codePoint = QChar::surrogateToUcs4(c, text.at(i + 1));
      ++i;  // one character outside the basic plane: one '?'
    } else if (c.isSurrogate()) {
      codePoint = 0xFFFD;  // a lone half of a pair is no character
    }
    out += static_cast<char>(UnicodeToCp1252(codePoint));
  }
  return out;
}
