// Watches the cursor the way a user's eye would: a move placed with
// SetCursorPos raises no hook event, so the position itself is polled.
//
// cursor_watcher.exe OUTFILE READYFILE STOPFILE [TIMEOUT_MS]
//   Writes READYFILE once it watches, then writes one line per change of the
//   cursor position, "MICROSECONDS X Y" (microseconds since the watch began),
//   into OUTFILE when STOPFILE appears (or after the time-out, 120 s unless given).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Change {
    long long microseconds;
    POINT position;
};

bool FileExists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: cursor_watcher OUTFILE READYFILE STOPFILE [TIMEOUT_MS]\n");
        return 2;
    }
    const long long timeoutMicroseconds = (argc > 4 ? std::atoll(argv[4]) : 120000) * 1000;
    // The playback's moves must not wait for the watcher, nor the watcher for them.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    std::vector<Change> changes;
    changes.reserve(1 << 20);
    POINT last{};
    GetCursorPos(&last);
    QueryPerformanceCounter(&start);
    if (FILE* ready = std::fopen(argv[2], "w")) std::fclose(ready);
    long long nextStopCheck = 0;
    for (;;) {
        POINT position;
        GetCursorPos(&position);
        QueryPerformanceCounter(&now);
        const long long microseconds = (now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart;
        if (position.x != last.x || position.y != last.y) {
            changes.push_back({microseconds, position});
            last = position;
        }
        // Looking for the stop file costs a file-system call: only now and then.
        if (microseconds >= nextStopCheck) {
            if (FileExists(argv[3]) || microseconds > timeoutMicroseconds) break;
            nextStopCheck = microseconds + 50000;
        }
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    for (const Change& change : changes)
        std::fprintf(out, "%lld %ld %ld\n", change.microseconds, change.position.x, change.position.y);
    std::fclose(out);
    return 0;
}
