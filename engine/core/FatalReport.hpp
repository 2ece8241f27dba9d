#pragma once
// What the game leaves behind when it dies of a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL,
// SIGBUS) or a failed assertion: the input recording so far (a script that replays the game up
// to the crash), a last line in the log, and a message on stderr that says where both are. Then
// the signal takes its usual course: a fault runs into the handler there was before (the
// sanitizers' report, a core dump), a signal sent to the game is sent again.
//
// The handler runs on a stack of its own (a stack overflow is one of the crashes) and calls only
// write(2), open(2), fsync(2) and close(2): the paths, the file and the memory it writes are all
// prepared up front, and the recording's length is published atomically as it grows.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::fatal {

inline constexpr std::size_t MAX_PATH_BYTES = 4096;

// Installs the handlers for the five signals; once, later calls change nothing.
void InstallHandlers();

// The recording is a file written as it goes (`fd` open for writing at `path`): the handler adds
// a last line saying why it ends there. The file is closed by StopRecording.
void RecordTo(int fd, const std::string& path);
// The recording is kept in memory, at most `capacity` bytes, and written to `path` on a crash only.
void RecordInMemory(const std::string& path, std::size_t capacity);
// Adds text to the recording; main thread only. A file takes it at once (false: it could not be
// written); memory keeps it while there is room.
bool AppendRecording(std::string_view text);
// The frame the game is in (Time::FrameCount): a recording cut by a crash says it, so that its
// replay runs up to the same frame.
void NoteFrame(long long frame);
// Ends the recording (a file is closed, memory freed): a crash afterwards writes none.
void StopRecording();

// Where the log file is ("": stderr only), for the message; its last line goes to the log's own
// descriptor (LogFileDescriptor).
void SetLogPath(const std::string& path);

// What the message calls the crash ("a failed assertion" rather than SIGABRT); a literal.
void SetCause(const char* cause);

}  // namespace engine::fatal
