// The bare cost of placing the cursor, for comparing a playback's moves with:
// SetCursorPos over the places the figures' move files use, one call after
// another and nothing else.
//
// cursor_loop.exe COUNT
//   Makes COUNT calls and prints "cursor_loop_us=N", the microseconds they took.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "dpi_awareness.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cursor_loop COUNT\n");
        return 2;
    }
    const long count = std::atol(argv[1]);
    BecomeDpiAwareAsDexlane();
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (long i = 0; i < count; ++i) SetCursorPos(200 + static_cast<int>(i % 400), 300 + static_cast<int>(i % 7));
    QueryPerformanceCounter(&end);
    std::printf("cursor_loop_us=%lld\n", (end.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart);
    return 0;
}
