#pragma once
namespace zunfo::app {
// The program block: single instance, the updater's library move, the process-wide objects in
// their fixed order, the splash with the start-up steps, then the main window and its loop.
int RunProgram(int argc, char** argv);
}  // namespace zunfo::app
