#pragma once

// A dialog that holds two colour buttons (1010 and 1011) as the demo's main dialog does, exchanges
// their colours and custom colours with members, and records every picker message it receives,
// with the button's colour as it stood when the message arrived.

#include "controls/colorpicker/color_cells.h"
#include "controls/colorpicker/color_exchange.h"
#include "controls/colorpicker/color_grid.h"
#include "controls/colorpicker/color_messages.h"
#include "controls/colorpicker/tintabel.h"

#include "controls/colorpicker/color_popup.h"

#include "afx/afxwin.h"
#include "support/ui_testing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace test {

enum : int
{
    IDD_PICKER_HOST = 950,
    IDC_TEXT_COLOR = 1010,
    IDC_BACK_COLOR = 1011,
};

struct Received
{
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    COLORREF crButtonNow; // GetColor of the sending button on arrival
    bool operator==(const Received&) const = default;
};

void RegisterHostResources();

// Records what its popup reports (accept or cancel) and previews before handling them.
class CSpyTintabel : public CTintabel
{
public:
    std::vector<Received> m_fromPopup; // accept and cancel
    std::vector<Received> m_previews;  // UWM_COLOR_CHANGE
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == UWM_COLOR_ACCEPT || nMessage == UWM_COLOR_CANCEL)
            m_fromPopup.push_back({nMessage, wParam, lParam, GetColor()});
        if (nMessage == UWM_COLOR_CHANGE)
            m_previews.push_back({nMessage, wParam, lParam, GetColor()});
        return CTintabel::WindowProc(nMessage, wParam, lParam);
    }
};

class CHostDlg : public CDialog
{
public:
    CHostDlg() : CDialog(IDD_PICKER_HOST) {}

    CSpyTintabel m_btnText;
    CSpyTintabel m_btnBack;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBack = RGB(255, 255, 255);
    CString m_strTextCustom;
    CString m_strBackCustom;

    std::vector<Received> m_received;
    int m_nCommands = 0;             // BN_CLICKED from the colour buttons that reached the dialog
    bool m_bDestroyOnAccept = false; // the dialog goes away inside its UWM_COLOR_ACCEPT handler

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    LRESULT Record(UINT nMessage, WPARAM wParam, LPARAM lParam);
    LRESULT OnChange(WPARAM w, LPARAM l);
    LRESULT OnDropDown(WPARAM w, LPARAM l);
    LRESULT OnCloseUp(WPARAM w, LPARAM l);
    LRESULT OnColorAccept(WPARAM w, LPARAM l);
    LRESULT OnColorCancel(WPARAM w, LPARAM l);
    void OnButtonClicked() { ++m_nCommands; }
    DECLARE_MESSAGE_MAP()
};

// The custom row's top where the edge is 2, as the layout must place it.
constexpr int kCustomRowTop = 2 + 18 * 10;
// The palette's cells as the popup lays them out.
inline RECT CellRect(int nRow, int nCol)
{
    return ColorCellRect(nRow, nCol, COLOR_CELL_SIZE, GetSystemMetrics(SM_CXEDGE));
}
inline QPoint CellCenter(int nRow, int nCol)
{
    const RECT rc = CellRect(nRow, nCol);
    return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}
// A place in the popup's client coordinates, for tables of cases. Cells are found through the popup's own
// geometry, which needs the system's metrics, so a point is worked out only when the step runs.
struct Where
{
    int nRow = -1, nCol = -1; // a cell's centre; nCol 8: the row's end in the right border strip
    QPoint pt;                // with nRow -1: this point
};

inline Where Cell(int nRow, int nCol)
{
    return {nRow, nCol, {}};
}

inline Where Point(int x, int y)
{
    return {-1, -1, QPoint(x, y)};
}

inline QPoint Resolve(const Where& where)
{
    if (where.nRow < 0)
        return where.pt;
    if (where.nCol == COLOR_CELL_COLUMNS)
        return QPoint(CellRect(where.nRow, COLOR_CELL_COLUMNS - 1).right + 1, CellCenter(where.nRow, 0).y());
    return CellCenter(where.nRow, where.nCol);
}

inline std::pair<int, int> Hot(const CColorPopup* p)
{
    return {p->m_nHotRow, p->m_nHotCol};
}
inline std::pair<int, int> Sel(const CColorPopup* p)
{
    return {p->m_nSelRow, p->m_nSelCol};
}
inline COLORREF At(const QImage& image, int x, int y)
{
    QColor c = image.pixelColor(x, y);
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

// A shown host dialog per test; afterwards no popup, capture, window, timer or GDI object is left.
class PickerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Clicks the button and answers the popup it opened (the window holding the capture).
    CColorPopup* OpenPopup(int nID = IDC_TEXT_COLOR);
    // The popup's window, once it has painted.
    const QImage& PopupImage(CColorPopup* pPopup);
    // The messages of this kind the dialog received.
    std::vector<Received> ReceivedOf(UINT nMessage) const;

    CHostDlg dlg;
    win32::UserCounts m_userBefore;
    win32::GdiCounts m_gdiBefore;
};

} // namespace test
