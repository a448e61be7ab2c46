// The user's text for an error of any kind; the standard library's errors get a German one.
#include "base/InOutError.h"

#include "base/ErrorReason.h"
#include "base/Translation.h"

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <typeinfo>
#include <variant>

namespace RunTime {
namespace {

// The errors that the standard library raises itself; their messages are names and English
// details. (Memory and the system's errors have texts of their own.)
bool FromTheStandardLibrary(const std::exception& error)
{
    return typeid(error) == typeid(std::exception) ||
           dynamic_cast<const std::logic_error*>(&error) != nullptr ||
           dynamic_cast<const std::range_error*>(&error) != nullptr ||
           dynamic_cast<const std::overflow_error*>(&error) != nullptr ||
           dynamic_cast<const std::underflow_error*>(&error) != nullptr ||
           dynamic_cast<const std::bad_cast*>(&error) != nullptr ||
           dynamic_cast<const std::bad_typeid*>(&error) != nullptr ||
           dynamic_cast<const std::bad_optional_access*>(&error) != nullptr ||
           dynamic_cast<const std::bad_variant_access*>(&error) != nullptr ||
           dynamic_cast<const std::bad_function_call*>(&error) != nullptr ||
           dynamic_cast<const std::bad_weak_ptr*>(&error) != nullptr ||
           dynamic_cast<const std::bad_exception*>(&error) != nullptr;
}

} // namespace

std::string ErrorText(const std::exception& error)
{
    using Translation::Fill;
    using Translation::Tr;
    if (dynamic_cast<const EOwnMessage*>(&error) != nullptr)
        return error.what();
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return Tr("RunTime", "Der Arbeitsspeicher reicht nicht aus.");
    if (dynamic_cast<const std::length_error*>(&error) != nullptr)
        return Tr("RunTime", "Eine Größe übersteigt, was der Arbeitsspeicher fassen kann.");
    const auto* system = dynamic_cast<const std::system_error*>(&error);
    if (system != nullptr && (system->code().category() == std::generic_category() ||
                              system->code().category() == std::system_category())) {
        // The system's reasons in the words of every failed file operation.
        return Fill(Tr("RunTime", "Ein Aufruf des Systems ist fehlgeschlagen: %1."),
                    {ErrorReason::Text(system->code().value())});
    }
    // What goes wrong inside the program: the standard library's words stay, for a report.
    if (system != nullptr || FromTheStandardLibrary(error))
        return Fill(Tr("RunTime", "Unerwarteter Fehler im Programm (%1)."), {error.what()});
    // Any other error was raised by the program with a message of its own.
    return error.what();
}

} // namespace RunTime
