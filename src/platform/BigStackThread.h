#pragma once

#include <cstddef>
#include <functional>

namespace Platform {

// The stack that the deeply recursive parts of a run get: the script grammar
// and the regular expressions recurse once per nesting level or character.
constexpr std::size_t bigStackBytes = std::size_t(1) << 30;

// Runs work on a thread with a stack of stackBytes while the calling thread
// waits for it, so the program stays one line of execution. The default size
// uses one worker thread kept for the whole process (work handed over from
// that thread itself runs in place); other sizes get a thread of their own.
// An exception thrown by work is rethrown in the caller. When no thread with
// that stack can be created, smaller ones are tried (down to 8 MiB), and when
// none can be had at all, work runs on the calling thread. Wherever it runs,
// an overflow of its stack ends the process with a message and exit code 254
// instead of a crash (platform/StackOverflowWatch.h).
void runWithBigStack(const std::function<void()>& work, std::size_t stackBytes = bigStackBytes);

// True while the calling thread's stack has more than reserveBytes left.
// Deep recursion on hostile input checks it and gives up in an orderly way
// instead of overflowing, whatever the frame sizes of the build.
bool stackHasRoom(std::size_t reserveBytes = std::size_t(1) << 20);

}  // namespace Platform
