#pragma once
// Before the first connection of a run: waits, with the event loop running and a small
// "connecting to ..." window that the user can cancel, until the server sends its greeting.
// The database driver's own connect blocks the program and cannot be cancelled; a server that
// never answers would freeze the window for the whole timeout.
#include "kit/data/Connection.h"

class QWidget;

namespace kit {

enum class ProbeResult {
    Answered,   // the server greeted: connecting will not hang
    Failed,     // refused, unknown host, ...: the driver reports it at once with its own text
    NoAnswer,   // nothing within the timeout
    Cancelled,  // the user pressed the cancel button
};

ProbeResult probeServer(const ConnectionParams& params, QWidget* parent = nullptr);

// The text for NoAnswer and Cancelled (Thai, names the server and the timeout).
QString probeFailureText(ProbeResult result, const ConnectionParams& params);

} // namespace kit
