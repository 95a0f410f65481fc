#pragma once
// The start of the program, up to the message loop.
class MainWindow;

// Creates the data module and connects (a failure is reported, and the start goes on), then
// creates the main window, whose creation shows it and runs the login. Returns the main window,
// or nullptr when the login window's close-program button ended the run (everything is then
// destroyed again).
MainWindow* startUp();

// Destroys the main window and the data module at the end of the run.
void shutDown();
