// What an error says to the user: the program's own errors their UTF-8 message as it is, the
// standard library's a text of ours instead of a name such as "std::bad_alloc", in German and
// in English.
#include "graphics/WorldCoordinates.h"
#include "base/InOutError.h"
#include "platform/Language.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Runs raise and returns the user's text for what it throws. Catching by reference keeps the
// exception's real type, which a copy as std::exception would lose along with its message. If
// nothing is thrown, the test fails and the empty string is returned.
std::string TextOf(const std::function<void()>& raise)
{
    try {
        raise();
    } catch (const std::exception& error) {
        return RunTime::ErrorText(error);
    }
    ADD_FAILURE() << "nothing raised";
    return {};
}

struct Case {
    const char* name;
    // A function rather than a stored exception, so that the library can throw its own, as vector
    // and optional do below.
    std::function<void()> raise;
    std::string german, english;
};

const std::vector<Case>& Cases()
{
    // Built on the first call and shared by both passes; the lambdas throw only when TextOf calls
    // them. Related types need care: bad_array_new_length is a bad_alloc and shares its text, and
    // the program's division error keeps its message while out_of_range, also a logic_error, is
    // reported as unexpected. The words in brackets for the empty optional and the bare exception
    // are those of libstdc++, so another standard library may need other expectations.
    static const std::vector<Case> cases{
        {"own input/output error, UTF-8 as thrown",
         [] { throw RunTime::EInOutError("Die Datei \"Übung01.gif\" kann nicht geschrieben werden."); },
         "Die Datei \"Übung01.gif\" kann nicht geschrieben werden.",
         "Die Datei \"Übung01.gif\" kann nicht geschrieben werden."},
        {"own division by zero, although a domain_error",
         [] { throw Kern2Graf::EZeroDivide("Gleitkommadivision durch Null"); },
         "Gleitkommadivision durch Null", "Gleitkommadivision durch Null"},
        {"a message the program wrote itself",
         [] { throw std::runtime_error("Testfehler im Takt"); }, "Testfehler im Takt",
         "Testfehler im Takt"},
        {"no memory", [] { throw std::bad_alloc(); }, "Der Arbeitsspeicher reicht nicht aus.",
         "There is not enough memory."},
        {"an array too long for new", [] { throw std::bad_array_new_length(); },
         "Der Arbeitsspeicher reicht nicht aus.", "There is not enough memory."},
        {"a vector too long",
         [] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); },
         "Eine Größe übersteigt, was der Arbeitsspeicher fassen kann.",
         "A size exceeds what memory can hold."},
        {"the system's error, in the words of the file messages",
         [] { throw std::system_error(ENOSPC, std::generic_category()); },
         "Ein Aufruf des Systems ist fehlgeschlagen: der Datenträger ist voll.",
         "A call to the system failed: the disk is full."},
        {"an index out of range keeps the library's words for a report",
         [] { throw std::out_of_range("vector::_M_range_check"); },
         "Unerwarteter Fehler im Programm (vector::_M_range_check).",
         "Unexpected error in the program (vector::_M_range_check)."},
        {"an empty optional",
         [] { (void)std::optional<int>().value(); },
         "Unerwarteter Fehler im Programm (bad optional access).",
         "Unexpected error in the program (bad optional access)."},
        {"a bare std::exception", [] { throw std::exception(); },
         "Unerwarteter Fehler im Programm (std::exception).",
         "Unexpected error in the program (std::exception)."},
    };
    return cases;
}

// The first pass sets no language and so needs German to be in force on entry. The second raises
// the same cases anew in English, where the program's own messages stay as thrown.
TEST(ErrorText, OwnMessagesAsTheyAreTheLibrarysInOurWords)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOf(c.raise), c.german);
    }
    ASSERT_TRUE(Language::Use(Language::TLanguage::English));
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOf(c.raise), c.english);
    }
    // Later tests in the same process expect German.
    Language::Use(Language::TLanguage::German);
}

} // namespace
