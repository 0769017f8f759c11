// The output frames' accessible objects: a text object per frame and its link.

#include "app/frame_accessible.h"

#include "app/main_dlg.h"
#include "renderer/markup_text.h"
#include "win32/accessibility.h"
#include "win32/link_accessible.h"
#include "win32/text.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// As the paint draws them: at most this many bytes of the text.
constexpr int kMaxText = 1000;

// The position in this table is the frame index used everywhere else: entry i must belong to the
// dialog's m_aDrawParams[i], so the order cannot change on its own.
constexpr int g_aFrameIds[3] = {IDC_OUTPUT1, IDC_OUTPUT2, IDC_OUTPUT3};

// Answers 0 to 2, or -1 for a window that is none of the output frames; FrameFactory turns the
// latter down.
int FrameIndex(HWND hFrame)
{
    const int nId = ::GetDlgCtrlID(hFrame);
    for (int i = 0; i < 3; ++i)
        if (g_aFrameIds[i] == nId)
            return i;
    return -1;
}

// FromHandlePermanent finds only an object already attached to the window, and the cast gives null
// for a parent of another class, so an equal control id in a different dialog is not mistaken for
// a frame.
CMainDlg* DialogOf(HWND hFrame)
{
    HWND hDlg = ::GetParent(hFrame);
    return hDlg ? dynamic_cast<CMainDlg*>(CWnd::FromHandlePermanent(hDlg)) : nullptr;
}

// What frame i shows, read afresh from the dialog at every question.
struct FrameView
{
    HWND hFrame;
    int nIndex;

    CMainDlg* Dialog() const { return ::IsWindow(hFrame) ? DialogOf(hFrame) : nullptr; }
    const MARKUP_DRAW_PARAMS* Record() const
    {
        CMainDlg* pDlg = Dialog();
        return pDlg ? &pDlg->m_aDrawParams[nIndex] : nullptr;
    }
    MARKUP_TEXT Text() const
    {
        MARKUP_TEXT mt;
        if (CMainDlg* pDlg = Dialog())
            GetMarkupText(pDlg->m_strText, kMaxText, &mt);
        return mt;
    }
    const FRAME_RUNS* Runs() const
    {
        CMainDlg* pDlg = Dialog();
        return pDlg ? &pDlg->m_aFrameRuns[nIndex] : nullptr;
    }
    bool HasLink() const
    {
        const MARKUP_DRAW_PARAMS* p = Record();
        return p && p->m_bHasLink && p->m_pszUrl;
    }
    // A rectangle of the dialog's client area, on the screen.
    QRect OnScreen(const RECT& rc) const
    {
        CMainDlg* pDlg = Dialog();
        if (!pDlg)
            return QRect();
        POINT pt{rc.left, rc.top};
        ::ClientToScreen(pDlg->GetSafeHwnd(), &pt);
        return QRect(pt.x, pt.y, rc.right - rc.left, rc.bottom - rc.top);
    }
};

// A run of the last paint, placed in the frame's text: characters [nStart, nEnd).
struct PlacedRun
{
    const FRAME_RUN* pRun;
    int nStart;
    int nEnd;
};

// The painted runs in the order of the text they drew. A run that is not the text's next words
// (a paint of other words than the dialog holds now) ends the placing: what follows has no box.
std::vector<PlacedRun> PlaceRuns(const FRAME_RUNS* pRuns, const QString& strText)
{
    std::vector<PlacedRun> out;
    if (!pRuns)
        return out;
    int nAt = 0;
    for (const FRAME_RUN& run : pRuns->aRuns) {
        const int nLength = int(run.strText.size());
        if (QStringView(strText).mid(nAt, nLength) != run.strText || nAt + nLength > strText.size())
            break;
        out.push_back(PlacedRun{&run, nAt, nAt + nLength});
        nAt += nLength;
    }
    return out;
}

// An attribute value the bridge to the desktop can carry: it splits the list at ';' and ':'
// without escapes, and a value that is empty or holds either would break it.
QString AttributeValue(QString str)
{
    str.replace(QLatin1Char(';'), QLatin1Char(' ')).replace(QLatin1Char(':'), QLatin1Char(' '));
    str = str.trimmed();
    return str.isEmpty() ? QStringLiteral("unknown") : str;
}

QString Rgb(COLORREF cr)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(GetRValue(cr)).arg(GetGValue(cr)).arg(GetBValue(cr));
}

// A run's look in the attribute names of IAccessible2, which Qt's bridge turns into AT-SPI's
// (weight, style, underline, fg-color, bg-color, size, family-name, vertical-align).
// FIXME: Qt 6.4's bridge drops the strike-out entry; it is there for readers of the interface
// itself and for a bridge that carries it.
QString RunAttributes(const FRAME_RUN& run)
{
    const LOGFONTA& lf = run.lf;
    const QString strFace =
        win32::DecodeAnsi(lf.lfFaceName, int(strnlen(lf.lfFaceName, sizeof lf.lfFaceName)));
    QString str;
    str += QStringLiteral("font-family:%1;").arg(AttributeValue(strFace));
    str += QStringLiteral("font-size:%1pt;").arg(run.dPointSize, 0, 'g', 4);
    str += QStringLiteral("font-weight:%1;").arg(lf.lfWeight > 0 ? int(lf.lfWeight) : FW_NORMAL);
    str += QStringLiteral("font-style:%1;")
               .arg(lf.lfItalic ? QStringLiteral("italic") : QStringLiteral("normal"));
    if (lf.lfUnderline)
        str += QStringLiteral("text-underline-style:solid;text-underline-type:single;");
    str += QStringLiteral("text-line-through-type:%1;")
               .arg(lf.lfStrikeOut ? QStringLiteral("single") : QStringLiteral("none"));
    str += QStringLiteral("text-position:%1;")
               .arg(run.nShift > 0   ? QStringLiteral("sub")
                    : run.nShift < 0 ? QStringLiteral("super")
                                     : QStringLiteral("baseline"));
    str += QStringLiteral("color:%1;").arg(Rgb(run.crText));
    if (run.crBack != CLR_INVALID)
        str += QStringLiteral("background-color:%1;").arg(Rgb(run.crBack));
    return str;
}

// Character offsets of a byte range of the UTF-8 text, as the reader counts them.
int CharsIn(const std::string& s, int nBytes)
{
    // The clamp keeps a bad count inside the text. An accented letter of two bytes followed by a
    // plain one makes 3 bytes but 2 characters.
    return int(win32::DecodeAnsi(s.data(), std::clamp(nBytes, 0, int(s.size()))).size());
}

class FrameLinkAccessible : public win32::LinkAccessible
{
public:
    FrameLinkAccessible(QAccessibleInterface* pFrame, FrameView view)
        : win32::LinkAccessible(pFrame), m_view(view)
    {
    }

    bool isValid() const override { return ::IsWindow(m_view.hFrame) && m_view.HasLink(); }
    QRect rect() const override
    {
        const MARKUP_DRAW_PARAMS* p = m_view.Record();
        return p ? m_view.OnScreen(p->m_rectLink) : QRect();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.linked = true;
        s.hotTracked = m_view.Record() && m_view.Record()->m_bLinkHot;
        s.invisible = !isValid();
        return s;
    }
    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() || !m_view.Dialog())
            return;
        const FrameView view = m_view;
        win32::PostAccessibleAction(m_view.Dialog()->GetSafeHwnd(), [view] {
            CMainDlg* pDlg = view.Dialog();
            const MARKUP_DRAW_PARAMS* p = view.Record();
            if (pDlg && p && p->m_pszUrl)
                pDlg->m_linkHandler.ActivateLink(p->m_pszUrl, SW_SHOW, p->m_nID);
        });
    }

    QString anchor() const override
    {
        // The link offsets are bytes, end exclusive, so the cut is made before decoding. In "See
        // docs now", 4 and 8 give the four bytes of "docs".
        const MARKUP_TEXT mt = m_view.Text();
        return win32::DecodeAnsi(mt.strText.substr(mt.nLinkStart, mt.nLinkEnd - mt.nLinkStart));
    }
    QString anchorTarget() const override
    {
        const MARKUP_DRAW_PARAMS* p = m_view.Record();
        return p && p->m_pszUrl ? win32::DecodeAnsi(p->m_pszUrl, -1) : QString();
    }
    int startIndex() const override
    {
        // The byte offset is turned into characters to match the offsets that the frame's
        // text(nStart, nEnd) takes.
        const MARKUP_TEXT mt = m_view.Text();
        return CharsIn(mt.strText, mt.nLinkStart);
    }
    int endIndex() const override
    {
        const MARKUP_TEXT mt = m_view.Text();
        return CharsIn(mt.strText, mt.nLinkEnd);
    }

private:
    FrameView m_view;
};

class FrameAccessible : public win32::WindowAccessible, public QAccessibleTextInterface
{
public:
    FrameAccessible(QWidget* pWidget, FrameView view) : WindowAccessible(pWidget, view.hFrame), m_view(view)
    {
        m_idLink = QAccessible::registerAccessibleInterface(new FrameLinkAccessible(this, view));
        // The runs are kept from now on; the next paint, asked for now, gives them.
        if (CMainDlg* pDlg = m_view.Dialog()) {
            pDlg->m_aFrameRuns[m_view.nIndex].bWanted = true;
            pDlg->InvalidateOutputs();
        }
    }
    ~FrameAccessible() override
    {
        if (CMainDlg* pDlg = m_view.Dialog()) {
            pDlg->m_aFrameRuns[m_view.nIndex].bWanted = false;
            pDlg->m_aFrameRuns[m_view.nIndex].aRuns.clear();
        }
        QAccessible::deleteAccessibleInterface(m_idLink);
    }

    // A reader keeps what it was told of the words; when a paint shows others, it hears only the
    // part that changed, as from an edit.
    void Painted()
    {
        const QString strNow = Shown();
        if (strNow == m_strTold)
            return;
        qsizetype nStart = 0;
        const qsizetype nShorter = std::min(strNow.size(), m_strTold.size());
        while (nStart < nShorter && strNow[nStart] == m_strTold[nStart])
            ++nStart;
        qsizetype nEnd = 0;
        while (nEnd < nShorter - nStart &&
               strNow[strNow.size() - 1 - nEnd] == m_strTold[m_strTold.size() - 1 - nEnd])
            ++nEnd;
        QAccessibleTextUpdateEvent e(object(), int(nStart),
                                     m_strTold.mid(nStart, m_strTold.size() - nStart - nEnd),
                                     strNow.mid(nStart, strNow.size() - nStart - nEnd));
        m_strTold = strNow;
        QAccessible::updateAccessibility(&e);
    }

    // Read-only text: a reader reads it as text, not as a label of something else.
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QAccessible::State s = WindowAccessible::state();
        s.readOnly = true;
        s.multiLine = false;
        return s;
    }
    // The link's words are in the text: as a child too, a reader would read them twice. It is
    // found by pointing at it, as a label's links are in the other toolkits.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* pLink = m_view.HasLink() ? QAccessible::accessibleInterface(m_idLink) : nullptr;
        return pLink && pLink->rect().contains(x, y) ? pLink : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return WindowAccessible::interface_cast(type);
    }

    // The text interface: the shown words, no caret and no selection.
    QString text(QAccessible::Text t) const override { return WindowAccessible::text(t); }
    QString text(int nStart, int nEnd) const override { return Shown().mid(nStart, nEnd - nStart); }
    int characterCount() const override { return int(Shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* pStart, int* pEnd) const override { *pStart = *pEnd = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // Each painted run is one range of attributes; characters no run drew have none.
    QString attributes(int nOffset, int* pStart, int* pEnd) const override
    {
        const QString strText = Shown();
        const std::vector<PlacedRun> aRuns = PlaceRuns(m_view.Runs(), strText);
        *pStart = *pEnd = -1;
        if (nOffset < 0 || nOffset >= strText.size())
            return QString();
        for (const PlacedRun& r : aRuns)
            if (nOffset >= r.nStart && nOffset < r.nEnd) {
                *pStart = r.nStart;
                *pEnd = r.nEnd;
                return RunAttributes(*r.pRun);
            }
        *pStart = aRuns.empty() ? 0 : aRuns.back().nEnd;
        *pEnd = int(strText.size());
        return QString();
    }
    QRect characterRect(int nOffset) const override
    {
        for (const PlacedRun& r : PlaceRuns(m_view.Runs(), Shown()))
            if (nOffset >= r.nStart && nOffset < r.nEnd) {
                const FRAME_RUN& run = *r.pRun;
                const int i = nOffset - r.nStart;
                return AreaOnScreen(QRect(run.aEdges[std::size_t(i)], run.nTop,
                                          run.aEdges[std::size_t(i) + 1] - run.aEdges[std::size_t(i)],
                                          run.nHeight));
            }
        return QRect();
    }
    int offsetAtPoint(const QPoint& pt) const override
    {
        for (const PlacedRun& r : PlaceRuns(m_view.Runs(), Shown())) {
            const FRAME_RUN& run = *r.pRun;
            for (int i = 0; i < r.nEnd - r.nStart; ++i) {
                const QRect box = AreaOnScreen(
                    QRect(run.aEdges[std::size_t(i)], run.nTop,
                          run.aEdges[std::size_t(i) + 1] - run.aEdges[std::size_t(i)], run.nHeight));
                if (box.contains(pt))
                    return r.nStart + i;
            }
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}

private:
    QString Shown() const { return win32::DecodeAnsi(m_view.Text().strText); }
    // A rectangle of the draw area (the record's m_rect, where the bitmap was copied), on the
    // screen.
    QRect AreaOnScreen(const QRect& rc) const
    {
        const MARKUP_DRAW_PARAMS* p = m_view.Record();
        if (!p)
            return QRect();
        const RECT rcClient{p->m_rect.left + rc.left(), p->m_rect.top + rc.top(),
                            p->m_rect.left + rc.right() + 1, p->m_rect.top + rc.bottom() + 1};
        return m_view.OnScreen(rcClient);
    }

    FrameView m_view;
    QAccessible::Id m_idLink = 0;
    QString m_strTold = Shown();
};

// Qt offers objects of every kind to an installed factory; null means that this one does not
// handle the object.
QAccessibleInterface* FrameFactory(const QString&, QObject* pObject)
{
    if (!pObject || !pObject->isWidgetType())
        return nullptr;
    HWND hFrame = win32::WindowOfWidget(pObject);
    // The lookup must lead back to the same widget, so a widget that merely belongs to a frame's
    // window gets no second frame object.
    if (!hFrame || win32::WidgetOfWindow(hFrame) != pObject)
        return nullptr;
    const int nIndex = FrameIndex(hFrame);
    if (nIndex < 0 || !DialogOf(hFrame))
        return nullptr;
    return new FrameAccessible(static_cast<QWidget*>(pObject), FrameView{hFrame, nIndex});
}

} // namespace

void InstallMainDlgAccessibility(CMainDlg* pDlg)
{
    // A local static is initialised once per process, so opening another dialog does not install
    // the factory again.
    static const bool bInstalled = [] {
        QAccessible::installFactory(&FrameFactory);
        return true;
    }();
    (void)bInstalled;

    auto item = [pDlg](int nId) { return ::GetDlgItem(pDlg->GetSafeHwnd(), nId); };
    // The frames may have been asked about while the dialog was being built.
    for (int nId : g_aFrameIds)
        if (auto* pWidget = static_cast<QObject*>(win32::WidgetOfWindow(item(nId))))
            if (QAccessibleInterface* pIface = QAccessible::queryAccessibleInterface(pWidget))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(pIface));

    // The glyph buttons show "+" and "-"; a reader says what they do.
    win32::SetAccessibleName(item(IDC_FONT_PLUS), QStringLiteral("Larger font"));
    win32::SetAccessibleName(item(IDC_FONT_MINUS), QStringLiteral("Smaller font"));
}

void AnnounceFrameText(CMainDlg* pDlg, int nIndex)
{
    if (!QAccessible::isActive() || !pDlg || nIndex < 0 || nIndex > 2)
        return;
    HWND hFrame = ::GetDlgItem(pDlg->GetSafeHwnd(), g_aFrameIds[nIndex]);
    auto* pWidget = static_cast<QObject*>(win32::WidgetOfWindow(hFrame));
    QAccessibleInterface* pIface = pWidget ? QAccessible::queryAccessibleInterface(pWidget) : nullptr;
    if (auto* pFrame = dynamic_cast<FrameAccessible*>(pIface))
        pFrame->Painted();
}
