#pragma once

// Counts Qt deliveries in progress. A window destroyed while one is running (a click handler that
// closes its dialog) has its widget deleted later, when control is back in the event loop.

namespace win32::user {

class DispatchScope
{
public:
    DispatchScope() { ++s_depth; }
    ~DispatchScope() { --s_depth; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    static bool active() { return s_depth > 0; }

private:
    static inline int s_depth = 0;
};

} // namespace win32::user
