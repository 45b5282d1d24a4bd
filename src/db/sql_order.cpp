/*
 * Reads from a SELECT text what a Query keeps as data: the items of its last top-level ORDER BY,
 * the text cut before that clause when every item is a plain column, and the first table after
 * FROM. All three work over one token list from Tokenize, which drops literals and comments and
 * tags each token with its parenthesis depth, so clauses inside subqueries or calls are never
 * taken for the outer ones.
 */
#include "db/sql_order.h"

#include <cctype>

#include "platform/text.h"

namespace {

struct Token {
  enum Kind { Word, Quoted, Number, Punct } kind;
  std::string text;  // Word: as written (dots kept); Quoted: without the quotes
  int depth = 0;     // parentheses around it
  std::size_t begin = 0;   // where it starts in the text
  bool qualified = false;  // a name with a qualifier before a dot
};

// '$' may follow but never begin a word; a leading digit makes a Number instead.
bool WordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// Splits SQL into words, quoted identifiers, numbers and punctuation; string literals and
// comments are dropped, so nothing inside them is mistaken for a clause.
std::vector<Token> Tokenize(std::string_view sql) {
  std::vector<Token> tokens;
  int depth = 0;
  std::size_t i = 0;
  const std::size_t n = sql.size();
  while (i < n) {
    const char c = sql[i];
    if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const std::size_t end = sql.find("*/", i + 2);
      i = end == std::string_view::npos ? n : end + 2;
      continue;
    }
    if (c == '\'') {  // string literal, '' inside
      ++i;
      while (i < n) {
        if (sql[i] == '\'') {
          if (i + 1 < n && sql[i + 1] == '\'') { i += 2; continue; }
          ++i;
          break;
        }
        ++i;
      }
      continue;
    }
    if (c == '"' || WordStart(c)) {
      // A possibly qualified name: parts joined by dots, each a word or a quoted identifier;
      // the token keeps the last part, which is what names the column.
      Token t{Token::Word, {}, depth, i};
      for (;;) {
        if (i < n && sql[i] == '"') {
          std::string part;
          ++i;
          while (i < n) {
            if (sql[i] == '"') {
              // A doubled double quote stands for one quote inside the name.
              if (i + 1 < n && sql[i + 1] == '"') { part += '"'; i += 2; continue; }
              ++i;
              break;
            }
            part += sql[i++];
          }
          t.kind = Token::Quoted;
          t.text = part;
        } else if (i < n && WordStart(sql[i])) {
          const std::size_t start = i;
          while (i < n && WordChar(sql[i])) ++i;
          t.kind = Token::Word;
          t.text = std::string(sql.substr(start, i - start));
        } else {
          break;
        }
        // A dot joins only when a name follows it: in t.* the token is t, unqualified, and the dot
        // and star become Punct tokens.
        if (i + 1 < n && sql[i] == '.' && (sql[i + 1] == '"' || WordStart(sql[i + 1]))) {
          ++i;
          t.qualified = true;
          continue;
        }
        break;
      }
      tokens.push_back(std::move(t));
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      const std::size_t start = i;
      while (i < n && (std::isdigit(static_cast<unsigned char>(sql[i])) || sql[i] == '.')) ++i;
      tokens.push_back({Token::Number, std::string(sql.substr(start, i - start)), depth, start});
      continue;
    }
    if (c == '(') {
      tokens.push_back({Token::Punct, "(", depth, i});
      ++depth;
      ++i;
      continue;
    }
    if (c == ')') {
      // Depth never drops below zero, and a closing parenthesis carries the same depth as its
      // opening one.
      if (depth > 0) --depth;
      tokens.push_back({Token::Punct, ")", depth, i});
      ++i;
      continue;
    }
    tokens.push_back({Token::Punct, std::string(1, c), depth, i});
    ++i;
  }
  return tokens;
}

// upper must already be upper case; a Quoted token never matches, so a quoted "ORDER" is no
// keyword.
bool IsWord(const Token& t, const char* upper) { return t.kind == Token::Word && UpperAscii(t.text) == upper; }

}  // namespace

std::vector<OrderColumn> OrderByColumns(std::string_view sql) {
  const std::vector<Token> tokens = Tokenize(sql);
  std::size_t start = tokens.size();
  // The last top-level ORDER BY wins; one inside parentheses has depth above zero and is passed
  // over.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].depth == 0 && IsWord(tokens[i], "ORDER") && IsWord(tokens[i + 1], "BY")) start = i + 2;
  std::vector<OrderColumn> columns;
  if (start >= tokens.size()) return columns;

  std::size_t i = start;
  while (i < tokens.size()) {
    const Token& t = tokens[i];
    if (t.depth != 0) { ++i; continue; }
    // A clause after the order (ROWS, FETCH, FOR UPDATE, PLAN) or a semicolon ends the list
    // without becoming an item.
    if (IsWord(t, "ROWS") || IsWord(t, "OFFSET") || IsWord(t, "FETCH") || IsWord(t, "FOR") || IsWord(t, "PLAN") ||
        IsWord(t, "UNION") || (t.kind == Token::Punct && t.text == ";"))
      break;
    OrderColumn column;
    if (t.kind == Token::Number) {
      column.position = std::atoi(t.text.c_str());
    } else if (t.kind == Token::Quoted) {
      column.name = t.text;
    } else if (t.kind == Token::Word) {
      column.name = UpperAscii(t.text);
    }
    ++i;
    // An expression (a function call, arithmetic) names no column: the item stays unnamed.
    bool expression = false;
    while (i < tokens.size() && !(tokens[i].depth == 0 && tokens[i].kind == Token::Punct && tokens[i].text == ",")) {
      const Token& m = tokens[i];
      if (m.depth == 0 && (IsWord(m, "ROWS") || IsWord(m, "OFFSET") || IsWord(m, "FETCH") || IsWord(m, "FOR") ||
                           IsWord(m, "PLAN") || IsWord(m, "UNION") || (m.kind == Token::Punct && m.text == ";")))
        break;
      // NAME DESC NULLS LAST stays named NAME, descending; UPPER(NAME) meets the parenthesis and
      // becomes unnamed.
      if (IsWord(m, "DESC") || IsWord(m, "DESCENDING")) {
        column.descending = true;
      } else if (IsWord(m, "ASC") || IsWord(m, "ASCENDING") || IsWord(m, "NULLS") || IsWord(m, "FIRST") ||
                 IsWord(m, "LAST")) {
      } else if (IsWord(m, "COLLATE")) {
        ++i;  // the collation's name
      } else {
        expression = true;
      }
      ++i;
    }
    if (expression) {
      column.name.clear();
      column.position = 0;
    }
    columns.push_back(std::move(column));
    if (i < tokens.size() && tokens[i].kind == Token::Punct && tokens[i].text == ",") ++i;
    else break;
  }
  return columns;
}

std::optional<std::string> WithoutFinalOrderBy(std::string_view sql) {
  const std::vector<Token> tokens = Tokenize(sql);
  std::size_t start = tokens.size();
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].depth == 0 && IsWord(tokens[i], "ORDER") && IsWord(tokens[i + 1], "BY")) start = i;
  if (start >= tokens.size()) return std::nullopt;
  // A plain SELECT: FIRST and SKIP take their rows after the sort, and a UNION is left
  // to the engine.
  if (tokens.empty() || !IsWord(tokens[0], "SELECT")) return std::nullopt;
  bool selectList = true;
  // Only the select list, up to the first top-level FROM, is searched for FIRST and SKIP, while
  // UNION counts anywhere before the order; select first 10 * from T order by A yields nullopt.
  for (std::size_t i = 1; i < start; ++i) {
    if (tokens[i].depth != 0) continue;
    if (IsWord(tokens[i], "FROM")) selectList = false;
    if ((selectList && (IsWord(tokens[i], "FIRST") || IsWord(tokens[i], "SKIP"))) || IsWord(tokens[i], "UNION"))
      return std::nullopt;
  }
  // Items: a plain name or a position, each optionally followed by one direction word.
  std::size_t i = start + 2;
  for (;;) {
    // Running out where an item is expected, as after a bare ORDER BY or a trailing comma,
    // refuses.
    if (i >= tokens.size()) return std::nullopt;
    const Token& item = tokens[i];
    // A qualified name such as T.A refuses, as does a number with a dot.
    const bool plainName = (item.kind == Token::Word || item.kind == Token::Quoted) && !item.qualified;
    const bool position = item.kind == Token::Number && item.text.find('.') == std::string::npos;
    if (!plainName && !position) return std::nullopt;
    ++i;
    // At most one direction word; NULLS, COLLATE, ROWS or a semicolon after an item fails the
    // comma test below.
    if (i < tokens.size() && (IsWord(tokens[i], "ASC") || IsWord(tokens[i], "ASCENDING") || IsWord(tokens[i], "DESC") ||
                              IsWord(tokens[i], "DESCENDING")))
      ++i;
    if (i == tokens.size()) break;
    if (tokens[i].kind != Token::Punct || tokens[i].text != ",") return std::nullopt;
    ++i;
  }
  // select * from T where A = ? order by 2 desc gives "select * from T where A = ? ", trailing
  // space kept.
  return std::string(sql.substr(0, tokens[start].begin));
}

std::string FromTable(std::string_view sql) {
  const std::vector<Token> tokens = Tokenize(sql);
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    // Only a top-level FROM counts: one inside EXTRACT(... FROM ...) or a subquery has depth above
    // zero.
    if (tokens[i].depth != 0 || !IsWord(tokens[i], "FROM")) continue;
    const Token& t = tokens[i + 1];
    // A qualified name gives its last part, and anything but a name after FROM, such as a
    // parenthesised derived table, gives an empty table.
    if (t.kind == Token::Quoted) return t.text;
    if (t.kind == Token::Word) return UpperAscii(t.text);
    return {};
  }
  return {};
}
