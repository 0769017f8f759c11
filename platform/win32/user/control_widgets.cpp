// The Qt widgets that stand for the built-in control classes, and what they tell their parents.

#include "dispatch_scope.h"
#include "group_box.h"
#include "line_edit.h"
#include "plain_text_edit.h"
#include "window_record.h"

#include "win32/gdi.h"
#include "win32/gdi_font.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>

namespace win32::user {

namespace {

// Auto radio buttons check themselves and clear the others of their group: the run of siblings
// from the nearest WS_GROUP at or before the button to the next WS_GROUP.
void CheckInGroup(HWND button)
{
    Window* w = Find(button);
    Window* p = w ? Find(w->parent) : nullptr;
    if (!p)
        return;
    const auto& sib = p->children;
    auto it = std::find(sib.begin(), sib.end(), button);
    if (it == sib.end())
        return;
    auto first = it;
    while (first != sib.begin() && !(Find(*first) && (Find(*first)->style & WS_GROUP)))
        --first;
    for (auto i = first; i != sib.end(); ++i) {
        Window* s = Find(*i);
        if (!s)
            continue;
        if (i != first && (s->style & WS_GROUP))
            break;
        if (s->kind == WidgetKind::RadioButton && (s->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageA(*i, BM_SETCHECK, *i == button ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void ConnectButton(HWND hwnd, QAbstractButton* b, DWORD type)
{
    QObject::connect(b, &QAbstractButton::clicked, b, [hwnd, b, type](bool checked) {
        DispatchScope scope;
        if (!Find(hwnd))
            return;
        switch (type) {
        case BS_AUTORADIOBUTTON:
            CheckInGroup(hwnd);
            break;
        case BS_RADIOBUTTON:
        case BS_CHECKBOX:
        case BS_3STATE: {
            // Not automatic: the owner decides the check state on BN_CLICKED.
            QSignalBlocker block(b);
            b->setChecked(!checked);
            break;
        }
        default:
            break;
        }
        NotifyParent(hwnd, BN_CLICKED);
    });
}

QString ButtonText(const std::string& text)
{
    return FromAnsi(text);
}

} // namespace

QFont FontFromHandle(HFONT font)
{
    // The face and size GDI draws with, so a Qt control's text matches its dialog's.
    return win32::QtFontOf(font);
}

QWidget* CreateControlWidget(Window& w, QWidget* parent)
{
    if (IsClass(w, "BUTTON")) {
        DWORD type = w.style & BS_TYPEMASK;
        QAbstractButton* b = nullptr;
        switch (type) {
        case BS_GROUPBOX: {
            auto* g = new GroupBoxWidget(parent);
            g->setWindowTitle(FromAnsi(w.text));
            w.kind = WidgetKind::GroupBox;
            return g;
        }
        case BS_OWNERDRAW:
            return nullptr;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            b = new QCheckBox(ButtonText(w.text), parent);
            w.kind = WidgetKind::CheckBox;
            break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: {
            auto* r = new QRadioButton(ButtonText(w.text), parent);
            r->setAutoExclusive(false);
            b = r;
            w.kind = WidgetKind::RadioButton;
            break;
        }
        default: {
            auto* p = new QPushButton(ButtonText(w.text), parent);
            p->setAutoDefault(false);
            b = p;
            w.kind = WidgetKind::PushButton;
            break;
        }
        }
        ConnectButton(w.hwnd, b, type);
        return b;
    }
    if (IsClass(w, "EDIT")) {
        HWND hwnd = w.hwnd;
        auto changed = [hwnd] {
            DispatchScope scope;
            NotifyParent(hwnd, EN_UPDATE);
            NotifyParent(hwnd, EN_CHANGE);
        };
        bool frame = (w.style & WS_BORDER) || (w.exStyle & WS_EX_CLIENTEDGE);
        if (w.style & ES_MULTILINE) {
            auto* e = new PlainTextEdit(parent);
            e->setPlainText(FromAnsi(w.text));
            e->setReadOnly(w.style & ES_READONLY);
            e->setTabChangesFocus(true);
            e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            if (!frame)
                e->setFrameShape(QFrame::NoFrame);
            // Scroll bars only where the style asks for them, as Win32 has it. Bars shown "as
            // needed" next to wrapped text can also feed back on the layout without end.
            e->setVerticalScrollBarPolicy((w.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy((w.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
            QObject::connect(e, &QPlainTextEdit::textChanged, e, changed);
            w.kind = WidgetKind::TextEdit;
            return e;
        }
        auto* e = new LineEdit(FromAnsi(w.text), parent);
        e->setCursorPosition(0); // the text shows from its start, as after WM_SETTEXT
        e->setReadOnly(w.style & ES_READONLY);
        e->setFrame(frame);
        if (w.style & ES_PASSWORD)
            e->setEchoMode(QLineEdit::Password);
        if (w.style & ES_CENTER)
            e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if (w.style & ES_RIGHT)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QObject::connect(e, &QLineEdit::textChanged, e, changed);
        w.kind = WidgetKind::LineEdit;
        return e;
    }
    return nullptr;
}

void ConfigureWidget(Window& w)
{
    QWidget* widget = w.widget;
    if (!widget || !w.parent)
        return;
    bool isStatic = IsClass(w, "STATIC");
    if (w.kind == WidgetKind::GroupBox || isStatic)
        widget->setFocusPolicy(Qt::NoFocus);
    else
        widget->setFocusPolicy((w.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    if (isStatic)
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, !(w.style & SS_NOTIFY));
    if (w.kind != WidgetKind::Surface && w.kind != WidgetKind::GroupBox) {
        // Moves over a control are the control's, as in Win32, not its dialog's.
        widget->setMouseTracking(true);
        WatchControlInput(widget);
        if (auto* e = qobject_cast<QPlainTextEdit*>(widget))
            WatchControlInput(e->viewport());
    }
}

void ApplyFontToWidget(Window& w)
{
    if (w.widget && w.kind != WidgetKind::Surface)
        w.widget->setFont(FontFromHandle(w.font));
}

void NotifyParent(HWND control, UINT code)
{
    Window* w = Find(control);
    if (!w || w->destroying || !Find(w->parent))
        return;
    DispatchScope scope;
    SendMessageA(w->parent, WM_COMMAND, MAKEWPARAM(WORD(w->id), WORD(code)), LPARAM(control));
}

} // namespace win32::user
