#pragma once

// The error classes of the run-time layer. A run reports its failures by
// throwing one of these; whoever started the run (the window's event loop,
// the batch front end) decides how the user sees it.

#include <exception>
#include <string>

namespace platform {

class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

  private:
    std::string message_;
};

// A text that is not a valid number.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// Errors of the floating-point arithmetic.
class EMathError : public Exception {
  public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
  public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
  public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

}  // namespace platform
