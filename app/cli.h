// The command line of robotcity: `play` (console or script) and `check`.
#pragma once

namespace rc {

/// Runs the program for these arguments and returns its exit code.
int runCli(int argc, char** argv);

}  // namespace rc
