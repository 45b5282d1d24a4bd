#pragma once
// The general error handler: an error that no rule expected is shown to the user in a
// modal box and appended, with the time, to c:\kestroda\kestroda-erros.log in the suite
// folder the program started in; the program goes on. Like the message sink it is one per
// process.
#include <exception>
#include <string>

// Errors that know the class name the user is told ("Classe: ..."); the database
// layer's error is one.
class NamedError {
 public:
  virtual ~NamedError() = default;
  virtual std::string className() const = 0;
};

// Stops an operation whose rule has already told the user why (a loss without its date is
// not posted): the general handler neither shows nor logs it.
class OperationStopped : public std::exception {
 public:
  const char* what() const noexcept override { return "Opera\347\343o interrompida."; }
};

class SuiteFolder;
// Where the log is written from now on (the program sets it at start-up); nullptr: no log.
void SetErrorLogFolder(const SuiteFolder* suite);

// NamedError::className() when the error has one, else "Exception".
std::string ErrorClassName(const std::exception& error);
void HandleError(const std::exception& error);
// For catch (...) sites: handles the exception being caught.
void HandleCurrentException();
