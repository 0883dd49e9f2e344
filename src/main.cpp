/*
 * Hands the process arguments to RunProgram and returns its exit code.
 */
#include "app/uProgram.h"

int main(int argc, char** argv) { return zunfo::app::RunProgram(argc, argv); }
