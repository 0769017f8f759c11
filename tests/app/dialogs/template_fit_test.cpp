// The three dialogs as their templates lay them out in the dialog font: the dialog has its
// designed size (base units 6 x 13), and every static and button text shows in full inside its
// control (a static's word-wrapped lines fit its height, a button's or check box's text fits the
// room its style leaves for it).

#include "app/res/about_template.h"
#include "app/res/main_dialog_template.h"
#include "app/res/sample_text_template.h"

#include "support/ui_testing.h"
#include "win32/gdi.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace t = orvane::testing;

namespace dialogs_test {
namespace {

struct TemplateCase
{
    const char* name;
    const DialogTemplate* tmpl;
};

INT_PTR PlainDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

class TemplateFitTest : public ::testing::TestWithParam<TemplateCase>
{
protected:
    void SetUp() override
    {
        m_dialog = CreateDialogIndirectParamA(nullptr, GetParam().tmpl, nullptr, PlainDialogProc, 0);
        ASSERT_NE(m_dialog, nullptr);
    }
    void TearDown() override
    {
        if (m_dialog)
            DestroyWindow(m_dialog);
        t::FlushDeferredDeletes();
    }

    // The control made from item `index`: children are in template order.
    HWND Control(int index) const
    {
        HWND c = GetWindow(m_dialog, GW_CHILD);
        for (int i = 0; c && i < index; ++i)
            c = GetWindow(c, GW_HWNDNEXT);
        return c;
    }

    HWND m_dialog = nullptr;
};

RECT ClientOf(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

// The rectangle DrawText needs for a static's text at its control's width, in its font.
RECT StaticTextRect(HWND ctl, const DialogItem& item)
{
    RECT rc = ClientOf(ctl);
    RECT need{0, 0, rc.right, 0};
    UINT format = DT_CALCRECT | ((item.style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    format |= (item.style & SS_CENTERIMAGE) ? DT_SINGLELINE : DT_WORDBREAK;
    HDC dc = GetDC(ctl);
    HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(ctl, WM_GETFONT, 0, 0)));
    DrawTextA(dc, item.caption, -1, &need, format);
    SelectObject(dc, old);
    ReleaseDC(ctl, dc);
    return need;
}

// The width the button's style leaves for its label.
int LabelRoom(QAbstractButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement part = qobject_cast<QCheckBox*>(b)      ? QStyle::SE_CheckBoxContents
                              : qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents
                                                               : QStyle::SE_PushButtonContents;
    return b->style()->subElementRect(part, &opt, b).width();
}

TEST_P(TemplateFitTest, TheDialogHasItsDesignedSize)
{
    const DialogTemplate& tmpl = *GetParam().tmpl;
    RECT rc = ClientOf(m_dialog);
    EXPECT_EQ(rc.right, MulDiv(tmpl.cx, 6, 4));
    EXPECT_EQ(rc.bottom, MulDiv(tmpl.cy, 13, 8));
}

TEST_P(TemplateFitTest, EveryStaticAndButtonTextShowsInFull)
{
    const DialogTemplate& tmpl = *GetParam().tmpl;
    for (int i = 0; i < tmpl.count; ++i) {
        const DialogItem& item = tmpl.items[i];
        if (!item.caption || item.kind == DialogItemKind::Icon || item.kind == DialogItemKind::GroupBox)
            continue;
        HWND ctl = Control(i);
        ASSERT_NE(ctl, nullptr) << item.caption;
        RECT rc = ClientOf(ctl);
        if (item.kind == DialogItemKind::Static) {
            RECT need = StaticTextRect(ctl, item);
            EXPECT_LE(need.right, rc.right) << '"' << item.caption << "\" is wider than its static";
            EXPECT_LE(need.bottom, rc.bottom) << '"' << item.caption << "\" wraps onto a hidden line";
        } else {
            auto* b = qobject_cast<QAbstractButton*>(t::Widget(ctl));
            ASSERT_NE(b, nullptr) << item.caption;
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), LabelRoom(b))
                << '"' << item.caption << "\" is cut in its button";
        }
    }
}

const TemplateCase kTemplates[] = {
    {"Main", &g_mainDialogTemplate},
    {"About", &g_aboutDialogTemplate},
    {"SampleText", &g_sampleTextDialogTemplate},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, TemplateFitTest, ::testing::ValuesIn(kTemplates),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) { return info.param.name; });

} // namespace
} // namespace dialogs_test
