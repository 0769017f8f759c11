#include "link_test_support.h"

#include "win32/gdi.h"

namespace links_test {
namespace {

constexpr char kClassName[] = "LinksTestRecordingWindow";

LRESULT RecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg >= WM_APP)
        Received().push_back({hWnd, uMsg, wParam, lParam});
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

std::vector<ReceivedMessage>& Received()
{
    static std::vector<ReceivedMessage> messages;
    return messages;
}

HWND CreateRecordingWindow(int x, int y, int cx, int cy)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hbrBackground = HBRUSH(std::uintptr_t(COLOR_WINDOW + 1));
        wc.lpszClassName = kClassName;
        registered = RegisterClassA(&wc) != 0;
    }
    return CreateWindowExA(0, kClassName, "links", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr,
                           nullptr, nullptr);
}

} // namespace links_test
