/*
 * Gets the add-user password: from a pipe or file the first line is taken as it is, while on a
 * terminal a prompt goes to standard error and echo is switched off only while that one line is
 * read.
 */
#include "password_input.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace {

std::string ReadLine() {
  std::string line;
  std::getline(std::cin, line);
  // Drops a trailing carriage return so a password file saved with CRLF line ends gives the same
  // password as one with LF.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

std::string ReadPassword() {
  if (!isatty(STDIN_FILENO)) return ReadLine();
  std::cerr << "Senha: " << std::flush;
  termios before {};
  // If the terminal settings cannot be read, the line is still read but with echo left on, rather
  // than failing.
  const bool quiet = tcgetattr(STDIN_FILENO, &before) == 0;
  if (quiet) {
    termios silent = before;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
  }
  const std::string line = ReadLine();
  // Restores the settings saved before the read, and only if they were changed; TCSAFLUSH also
  // discards any input typed but not yet read.
  if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
  // Typing the Enter key printed nothing while echo was off, so the line break is written here.
  std::cerr << "\n";
  return line;
}
