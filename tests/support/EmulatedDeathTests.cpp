/*
 * Splits the environment variable's text at white space and builds a longer argument vector in
 * static storage, to which the caller's argc and argv are then redirected.
 */
#include "EmulatedDeathTests.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace EmulatedDeathTests {

namespace {
std::vector<std::string> Words;        // the emulator's path and options
std::vector<char*> CommandLine;        // the emulator's words, the original argv, a null pointer
} // namespace

int PutEmulatorInFront(int& argc, char**& argv)
{
    const char* emulator = std::getenv("ORBISKOP_TEST_EMULATOR");
    if (emulator == nullptr)
        return 0;
    std::istringstream words(emulator);
    for (std::string word; words >> word;)
        Words.push_back(word);
    if (Words.empty())
        return 0;
    // Pointers are taken only once Words is complete: a later push_back could move the strings and
    // leave them dangling.
    for (std::string& word : Words)
        CommandLine.push_back(word.data());
    CommandLine.insert(CommandLine.end(), argv, argv + argc);
    CommandLine.push_back(nullptr);
    argc += static_cast<int>(Words.size());
    argv = CommandLine.data();
    return static_cast<int>(Words.size());
}

} // namespace EmulatedDeathTests
