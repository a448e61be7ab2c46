// Death tests run this binary again. A binary built for another processor and tested on this
// one starts only through its user-mode emulator: when ORBISKOP_TEST_EMULATOR names that emulator
// (its path, then its options, separated by spaces), the test framework is given the command line
// as it would be with the emulator in front, so that it re-runs the binary through it.
#pragma once

namespace EmulatedDeathTests {

// Puts the emulator's words in front of the command line (the strings live as long as the
// process) and returns how many they are; without ORBISKOP_TEST_EMULATOR it changes nothing and
// returns 0. After the framework has taken its flags, the binary's own command line begins that
// many arguments in.
int PutEmulatorInFront(int& argc, char**& argv);

} // namespace EmulatedDeathTests
