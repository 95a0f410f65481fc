/*
 * One process-wide flag, set, read and cleared by these three functions.
 */
#include "db/ProgramExit.h"

namespace {
bool g_terminated = false;
}

void terminateProgram()
{
    g_terminated = true;
}

bool programTerminated()
{
    return g_terminated;
}

void resetProgramTermination()
{
    g_terminated = false;
}
