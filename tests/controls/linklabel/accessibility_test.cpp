// The hyperlink label as a screen reader reads it: a link named by its text and described by its
// target, visited after a successful open, whose press opens the target as a click does.

#include "label_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace t = orvane::testing;

namespace label_test {
namespace {

using ReaderTest = LabelTest;

QAccessibleInterface* Of(HWND hwnd)
{
    return QAccessible::queryAccessibleInterface(t::Widget(hwnd));
}

TEST_F(ReaderTest, LinkWithItsTextAndTarget)
{
    Open([](CLabelDlg& dlg) { dlg.m_lnkMail.SetUrl(kMailUrl); });
    QAccessibleInterface* link = Of(Mail());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name).toStdString(), kMailText);
    EXPECT_EQ(link->text(QAccessible::Description).toStdString(), kMailUrl);
    EXPECT_TRUE(link->state().linked);
    EXPECT_FALSE(link->state().traversed);
    ASSERT_TRUE(link->interface_cast(QAccessible::HyperlinkInterface));
    auto* hyper = static_cast<QAccessibleHyperlinkInterface*>(link->interface_cast(QAccessible::HyperlinkInterface));
    EXPECT_EQ(hyper->anchorTarget().toStdString(), kMailUrl);
    // The plain static beside it stays static text.
    ASSERT_TRUE(Of(Item(IDC_PLAIN)));
    EXPECT_EQ(Of(Item(IDC_PLAIN))->role(), QAccessible::StaticText);
}

TEST_F(ReaderTest, PressOpensTheTargetAsAClickDoes)
{
    Open([](CLabelDlg& dlg) { dlg.m_lnkMail.SetUrl(kMailUrl); });
    QAccessibleActionInterface* action = Of(Mail())->actionInterface();
    ASSERT_TRUE(action);
    ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(m_desktop.shell.requests.empty()) << "posted, not run inside the reader's call";
    ASSERT_SOON(m_desktop.shell.requests.size() == 1);
    EXPECT_EQ(m_desktop.shell.requests.back().verb, "open");
    EXPECT_EQ(m_desktop.shell.requests.back().file, kMailUrl);
    EXPECT_TRUE(Of(Mail())->state().traversed);
    EXPECT_EQ(m_dlg->m_nParentStnClicked, 0) << "the label takes its own click";
}

} // namespace
} // namespace label_test
