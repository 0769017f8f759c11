// The colour button and its popup palette as screen readers see them.

#include "controls/colorpicker/color_accessible.h"

#include "controls/colorpicker/color_cells.h"
#include "controls/colorpicker/color_messages.h"
#include "controls/colorpicker/color_popup.h"
#include "controls/colorpicker/tintabel.h"
#include "win32/accessibility.h"
#include "win32/text.h"

#include <QAccessibleActionInterface>

#include <array>

namespace {

// The rows a reader sees: the colour rows, without the separator and the custom row.
constexpr int kReaderRows = COLOR_CELL_COUNT / COLOR_CELL_COLUMNS - 2;
constexpr int kColorCells = kReaderRows * COLOR_CELL_COLUMNS;
// The button follows the last colour cell, so the valid child indexes run from 0 to kCustomChild
// inclusive.
constexpr int kCustomChild = kColorCells; // index of the "Custom..." button among the children

int PaletteRowOf(int nReaderRow)
{
    // Reader rows count on without a gap, while the palette has the separator and custom rows in
    // between. Reader row COLOR_SEPARATOR_ROW is therefore palette row COLOR_SEPARATOR_ROW + 2.
    // This holds only while those two rows are adjacent, the separator first.
    return nReaderRow < COLOR_SEPARATOR_ROW ? nReaderRow : nReaderRow + 2;
}

// The inverse of PaletteRowOf, with -1 for a row that holds no colours and for the "no row" value
// -1. It sets no upper bound; PaletteChildId checks that.
int ReaderRowOf(int nRow)
{
    if (nRow < 0 || nRow == COLOR_SEPARATOR_ROW || nRow == COLOR_CUSTOM_ROW)
        return -1;
    return nRow < COLOR_SEPARATOR_ROW ? nRow : nRow - 2;
}

QString HexName(COLORREF cr)
{
    // A COLORREF keeps red in its low byte, so 0x00800A becomes "#0A8000". Zero padding keeps each
    // component at two digits.
    return QStringLiteral("#%1%2%3")
        .arg(GetRValue(cr), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(cr), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(cr), 2, 16, QLatin1Char('0'))
        .toUpper();
}

CColorPopup* PopupOf(HWND hWnd)
{
    // Looked up from the handle at each call instead of being stored, since a reader can hold an
    // interface longer than the popup lives. The result is null for a window that isn't a palette,
    // and callers must test for it.
    return dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(hWnd));
}

// Child index of the current cell: the highlighted one, else the selected one; -1 for none.
int CurrentChild(const CColorPopup& popup)
{
    int nRow = popup.m_nHotRow, nCol = popup.m_nHotCol;
    if (nRow == -1 || nCol == -1) {
        nRow = popup.m_nSelRow;
        nCol = popup.m_nSelCol;
    }
    // PaletteChildId counts from 1 and returns 0 for no cell, so subtracting one gives the child
    // index, or -1.
    return PaletteChildId(nRow, nCol) - 1;
}

class PaletteAccessible;

// A colour cell, or the "Custom..." button (index kCustomChild).
class PaletteCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PaletteCellAccessible(PaletteAccessible* pList, int nIndex) : m_pList(pList), m_nIndex(nIndex) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override
    {
        return m_nIndex == kCustomChild ? QAccessible::Button : QAccessible::ListItem;
    }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && m_nIndex == kCustomChild)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // "Custom..." presses as Enter on it does: the colour dialog opens.
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& actionName) override;

    // The palette row and column.
    int Row() const
    {
        return m_nIndex == kCustomChild ? COLOR_CUSTOM_ROW : PaletteRowOf(m_nIndex / COLOR_CELL_COLUMNS);
    }
    int Column() const { return m_nIndex == kCustomChild ? 0 : m_nIndex % COLOR_CELL_COLUMNS; }

private:
    PaletteAccessible* m_pList;
    int m_nIndex;
};

// A list, not a table: a reader then says the focused cell alone at each move, where in a table
// it reads the whole row whenever the row changes.
class PaletteAccessible : public win32::WindowAccessible
{
public:
    PaletteAccessible(QWidget* pWidget, HWND hWnd) : WindowAccessible(pWidget, hWnd) {}
    ~PaletteAccessible() override
    {
        // Cells point back to this table and must not outlive it. An id of 0 marks a child that
        // was never asked for.
        for (QAccessible::Id id : m_aChildIds)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    CColorPopup* Popup() const { return PopupOf(hwnd()); }

    QAccessible::Role role() const override { return QAccessible::List; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return WindowAccessible::text(t);
        // Named after its button's label: "Text Color".
        CColorPopup* p = Popup();
        QString name = p && p->m_pButton ? win32::AccessibleLabel(p->m_pButton->GetSafeHwnd()) : QString();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        return name.isEmpty() ? QStringLiteral("Colors") : name;
    }
    // The keyboard is the palette window's, but the reader's focus is its current cell.
    QAccessible::State state() const override
    {
        QAccessible::State s = WindowAccessible::state();
        s.focused = false;
        return s;
    }
    int childCount() const override { return kColorCells + 1; }
    QAccessibleInterface* child(int nIndex) const override
    {
        if (nIndex < 0 || nIndex > kCustomChild)
            return nullptr;
        // Made once and kept, so a reader sees the same object for a cell each time.
        QAccessible::Id& id = m_aChildIds[std::size_t(nIndex)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new PaletteCellAccessible(const_cast<PaletteAccessible*>(this), nIndex));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override
    {
        for (int i = 0; i <= kCustomChild; ++i)
            if (m_aChildIds[std::size_t(i)] && QAccessible::accessibleInterface(m_aChildIds[std::size_t(i)]) == pChild)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i <= kCustomChild; ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        CColorPopup* p = Popup();
        return p ? child(CurrentChild(*p)) : nullptr;
    }

private:
    // Indexed by child, with the button in the extra last place. Mutable because child() is const
    // and fills it on first use.
    mutable std::array<QAccessible::Id, kColorCells + 1> m_aChildIds{};
};

bool PaletteCellAccessible::isValid() const
{
    return m_pList->isValid() && m_pList->Popup();
}

QWindow* PaletteCellAccessible::window() const
{
    return m_pList->window();
}

QAccessibleInterface* PaletteCellAccessible::parent() const
{
    return m_pList;
}

void PaletteCellAccessible::doAction(const QString& actionName)
{
    if (actionName != pressAction() || m_nIndex != kCustomChild || !m_pList->Popup())
        return;
    // Posted: the colour dialog's modal loop must not hold up the reader's call.
    const HWND hWnd = m_pList->hwnd();
    win32::PostAccessibleAction(hWnd, [hWnd] {
        if (CColorPopup* p = PopupOf(hWnd))
            p->PressCustom();
    });
}

QString PaletteCellAccessible::text(QAccessible::Text t) const
{
    CColorPopup* p = m_pList->Popup();
    if (!p)
        return QString();
    if (m_nIndex == kCustomChild) {
        if (t == QAccessible::Name)
            return win32::DecodeAnsi(static_cast<LPCTSTR>(p->m_strCustomLabel), -1);
        if (t == QAccessible::Description)
            return QStringLiteral("Selects a custom color");
        return QString();
    }
    const COLOR_CELL& cell = g_aColorCells[Row() * COLOR_CELL_COLUMNS + Column()];
    if (t == QAccessible::Name)
        return QString::fromLatin1(cell.pszName);
    if (t == QAccessible::Description) {
        QString str = cell.crColor == 0xFFFFFFFF ? QString() : HexName(cell.crColor & 0xFFFFFF);
        // Readers say the selected state of a list's item only where the list offers selection,
        // which Qt's bridge does not carry: the chosen colour says so in words too.
        if (state().selected)
            str += str.isEmpty() ? QStringLiteral("selected") : QStringLiteral(", selected");
        return str;
    }
    return QString();
}

QRect PaletteCellAccessible::rect() const
{
    CColorPopup* p = m_pList->Popup();
    if (!p)
        return QRect();
    RECT rc{};
    if (m_nIndex == kCustomChild)
        rc = p->m_rcCustomRow;
    else
        p->CellRect(Row(), Column(), &rc);
    POINT pt{rc.left, rc.top};
    ::ClientToScreen(p->GetSafeHwnd(), &pt);
    return QRect(pt.x, pt.y, rc.right - rc.left, rc.bottom - rc.top);
}

QAccessible::State PaletteCellAccessible::state() const
{
    QAccessible::State s;
    CColorPopup* p = m_pList->Popup();
    if (!p)
        return s;
    s.focusable = true;
    // Selected: the colour the button has now; moving the highlight does not change it.
    s.selectable = m_nIndex != kCustomChild;
    s.focused = CurrentChild(*p) == m_nIndex;
    s.selected = p->m_nSelRow == Row() && p->m_nSelCol == Column() && m_nIndex != kCustomChild;
    s.hotTracked = p->m_nHotRow == Row() && p->m_nHotCol == Column();
    return s;
}

// The colour button: a button with a popup, named by its label and its colour.
class TintabelAccessible : public win32::WindowAccessible
{
public:
    using WindowAccessible::WindowAccessible;

    QAccessible::Role role() const override { return QAccessible::ButtonDropGrid; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return WindowAccessible::text(t);
        auto* p = dynamic_cast<CTintabel*>(CWnd::FromHandlePermanent(hwnd()));
        QString label = win32::AccessibleLabel(hwnd());
        QString color = p ? ColorNameForReader(p->GetColor()) : QString();
        // The label keeps its colon here: "Text Color:" with an unlisted colour 0x00800A gives
        // "Text Color: #0A8000".
        return label.isEmpty() ? color : label + QLatin1Char(' ') + color;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = WindowAccessible::state();
        s.hasPopup = true;
        s.expandable = true;
        // Open while its palette holds the mouse (it lets go only for the colour dialog).
        auto* pPopup = dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(::GetCapture()));
        // The capture may belong to the palette of another colour button, so the popup's owner is
        // compared with this window.
        s.expanded = pPopup && pPopup->m_pButton && pPopup->m_pButton->GetSafeHwnd() == hwnd();
        s.collapsed = !s.expanded;
        return s;
    }
};

} // namespace

QString ColorNameForReader(COLORREF crColor)
{
    // The high byte isn't part of the colour and would spoil the comparison, so it is masked off
    // on both sides.
    const COLORREF cr = crColor & 0xFFFFFF;
    // Fixed colours and system colours, the latter as the system has them now; not the place
    // holders of the separator and custom rows, nor the custom colours.
    for (int i = 0; i < COLOR_SEPARATOR_ROW * COLOR_CELL_COLUMNS; ++i) {
        // When cells share a colour, the first in table order gives the name. A colour that
        // matches none is named by its hex value.
        const COLOR_CELL& cell = g_aColorCells[i];
        const COLORREF crCell = cell.nSysColor != -1 ? GetSysColor(cell.nSysColor) : cell.crColor;
        if ((crCell & 0xFFFFFF) == cr)
            return QString::fromLatin1(cell.pszName);
    }
    return HexName(cr);
}

int PaletteChildId(int nRow, int nCol)
{
    // The column is ignored for the custom row, which is a single button.
    if (nRow == COLOR_CUSTOM_ROW)
        return kCustomChild + 1;
    const int nReaderRow = ReaderRowOf(nRow);
    if (nReaderRow < 0 || nReaderRow >= kReaderRows || nCol < 0 || nCol >= COLOR_CELL_COLUMNS)
        return 0;
    // Counts from 1, leaving 0 for "no cell": palette row 0, column 3 gives 4. The first cell
    // below the custom row gives COLOR_SEPARATOR_ROW * COLOR_CELL_COLUMNS + 1, since the two
    // skipped rows aren't counted.
    return nReaderRow * COLOR_CELL_COLUMNS + nCol + 1;
}

LRESULT CTintabel::OnGetObject(WPARAM, LPARAM lParam)
{
    auto* pWidget = static_cast<QWidget*>(win32::WidgetOfWindow(m_hWnd));
    // OBJID_CLIENT is a negative 32-bit value. Cutting lParam to LONG makes the comparison work
    // whether it arrived sign-extended or zero-extended in 64 bits. Requests for other objects, or
    // a window without a widget, go to the default handling.
    if (LONG(lParam) != OBJID_CLIENT || !pWidget)
        return Default();
    // The button keeps no pointer to the new object, so it passes to the receiver of the result.
    return LRESULT(new TintabelAccessible(pWidget, m_hWnd));
}

void CColorPopup::PressCustom()
{
    MoveHighlight(COLOR_CUSTOM_ROW, 0);
    CloseWithResult(UWM_COLOR_ACCEPT);
}

void CColorPopup::OnSetFocus(CWnd*)
{
    Default();
    // After Qt has told the reader of the window's own focus (which follows this message), so the
    // current cell is what the reader has last.
    AnnounceCurrentCell(this);
}

void AnnounceCurrentCell(CColorPopup* pPopup)
{
    if (!pPopup || !pPopup->GetSafeHwnd())
        return;
    win32::PostAccessibleAction(pPopup->GetSafeHwnd(), [hWnd = pPopup->GetSafeHwnd()] {
        if (CColorPopup* p = PopupOf(hWnd))
            if (int nChild = CurrentChild(*p); nChild >= 0)
                NotifyWinEvent(EVENT_OBJECT_FOCUS, hWnd, OBJID_CLIENT, nChild + 1);
    });
}

LRESULT CColorPopup::OnGetObject(WPARAM, LPARAM lParam)
{
    auto* pWidget = static_cast<QWidget*>(win32::WidgetOfWindow(m_hWnd));
    if (LONG(lParam) != OBJID_CLIENT || !pWidget)
        return Default();
    // Each request that gets this far makes a new table with no cells yet; they appear as child()
    // is called.
    return LRESULT(new PaletteAccessible(pWidget, m_hWnd));
}
