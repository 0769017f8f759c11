/*
 * Keeps the global recorder pointer; swapping returns the previous one so callers can restore it.
 */
#include "win32/recorder.h"
#include "state.h"

namespace win32 {

namespace gdi {
DrawRecorder* g_recorder = nullptr;
} // namespace gdi

DrawRecorder* SetDrawRecorder(DrawRecorder* recorder)
{
    DrawRecorder* previous = gdi::g_recorder;
    gdi::g_recorder = recorder;
    return previous;
}

} // namespace win32
