// SIGINT and SIGTERM caught into a flag that the main loop reads between frames.
#pragma once

namespace airport_app {

/// Installs handlers for SIGINT and SIGTERM that only set a flag (async-signal-safe), so that the
/// game quits cleanly between frames, and clears the flag. False when a handler cannot be set.
[[nodiscard]] bool InstallQuitSignalHandlers();

/// Whether SIGINT or SIGTERM arrived since the handlers were installed: a plain read of the flag.
[[nodiscard]] bool QuitSignalReceived();

}  // namespace airport_app
