#pragma once

namespace Platform {

// A file is replaced by writing a temporary file beside it and renaming that
// over it. If SIGINT or SIGTERM ends the run part way, the temporary file is
// removed first, so neither a half-written file nor a stray temporary stays
// behind; the process then ends by the same signal, as the caller expects.
// SIGXFSZ is caught and does nothing, so a file-size limit fails the write
// (EFBIG) instead of killing the process without a word.
//
// Installs the handlers once; later calls do nothing. A signal that was
// ignored when the program started stays ignored, and one that already has
// a handler keeps it.
void prepareFileReplacement();

// Registers the temporary file `name` in the folder open as `folder` (a
// descriptor usable with unlinkat) for removal by the handlers. Returns a
// ticket for releaseTemporaryFile, or -1 when nothing could be registered
// (too many at once, or a name longer than a file name can be); the file is
// then unguarded but the write goes on.
int guardTemporaryFile(int folder, const char* name);

// Ends the guard; after a rename the name is gone and must not be removed.
void releaseTemporaryFile(int ticket);

}  // namespace Platform
