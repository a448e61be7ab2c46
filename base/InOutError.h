// The run time's errors: the input/output error that failed file operations raise, the mark
// of every error whose message is the program's own, and the one text an error shows the
// user. Apart from the rest of the run time, so that the GIF writer, which knows nothing of
// Qt, can raise them too.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace RunTime {

// The mark of the program's own errors: their message is ready to be shown, UTF-8, in the
// language of the run, written where they are thrown.
class EOwnMessage {
public:
    virtual ~EOwnMessage() = default;
};

// An input/output error; its message is German and names the file and the system's reason.
class EInOutError : public std::runtime_error, public EOwnMessage {
public:
    using std::runtime_error::runtime_error;
};

// What error says to the user, UTF-8, in the language of the run: the message of one of the
// program's own errors as it is; for one of the standard library's, whose message is an
// English name ("std::bad_alloc"), a text of ours.
std::string ErrorText(const std::exception& error);

} // namespace RunTime
