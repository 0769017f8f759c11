// CLinkLabel's hand cursor: the system's, or a copy of the help program's when the system has none.

#include "controls/linklabel/link_label.h"

#include "win32/shell.h"

namespace {

constexpr char kHelpProgram[] = "\\winhlp32.exe";
constexpr WORD kHelpHandCursor = 106;

} // namespace

BOOL CLinkLabel::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!m_hHandCursor)
        return FALSE;
    ::SetCursor(m_hHandCursor);
    return TRUE;
}

void CLinkLabel::LoadHandCursor()
{
    if (m_hHandCursor)
        return;
    m_hHandCursor = ::LoadCursorA(nullptr, IDC_HAND);
    if (m_hHandCursor)
        return;

    CString strPath;
    UINT nLength = ::GetWindowsDirectoryA(strPath.GetBuffer(MAX_PATH), MAX_PATH);
    // A directory that does not fit MAX_PATH leaves nothing written: the path stays empty.
    strPath.ReleaseBuffer(nLength > 0 && nLength < UINT(MAX_PATH) ? int(nLength) : 0);
    strPath += kHelpProgram;

    HMODULE hModule = ::LoadLibraryA(strPath);
    if (!hModule)
        return;
    if (HCURSOR hCursor = ::LoadCursorA(hModule, MAKEINTRESOURCE(kHelpHandCursor)))
        m_hHandCursor = ::CopyIcon(hCursor); // the copy outlives the module
    ::FreeLibrary(hModule);
}
