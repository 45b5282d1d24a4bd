#pragma once
// The general error handler: an error that no rule expected is shown to the user in a
// modal box and appended, with the time, to c:\kestroda\kestroda-erros.log; the program goes on.
#include <exception>
#include <string>

// Errors that know the class name the user is told ("Classe: ..."); the database
// layer's error is one.
class NamedError {
 public:
  virtual ~NamedError() = default;
  virtual std::string className() const = 0;
};

// NamedError::className() when the error has one, else "Exception".
std::string ErrorClassName(const std::exception& error);
void HandleError(const std::exception& error);
// For catch (...) sites: handles the exception being caught.
void HandleCurrentException();
