#pragma once

namespace vosk {

// For a call that holds the window's thread (an HTTP request): reads the window system's
// events into the queue so that the window keeps answering the desktop (it does not go grey,
// a quit is not lost), without handing any event to the game. The queue is left as it is for
// the frame loop to act on once the call returns.
//
// Returns true when a desktop quit is waiting in the queue: the caller may then end its work
// early. Does nothing and returns false while the event subsystem is not running.
bool PumpEventsWhileBlocked();

// True when a desktop quit waits in the queue (a desktop signal caught since the last look is
// queued as one first); the queue is not read from the window system and nothing is taken out.
bool DesktopQuitWaiting();

} // namespace vosk
