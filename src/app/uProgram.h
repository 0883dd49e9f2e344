#pragma once
namespace zunfo::app {
// The program block: creates the process-wide objects, runs the start-up and the event loop.
int RunProgram(int argc, char** argv);
}  // namespace zunfo::app
