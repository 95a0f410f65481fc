#pragma once
// "Close the program" during the start-up: the login window's close button asks for the end of the
// run and closes the login window; the start-up sees the request once the login window has closed
// and ends without entering the message loop.
void terminateProgram();
bool programTerminated();
// For tests: forget an earlier request.
void resetProgramTermination();
