// Using the library changes nothing in the program around it.

#include "OrvaneMarkup/markup_label.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct HostState
{
    QStyle* style;
    QString styleName;
    QPalette palette;
    QFont font;
    QStringList substituted;
    int topLevelWidgets;
    int windows;

    static HostState Now()
    {
        return HostState{QApplication::style(),
                         QApplication::style()->name(),
                         QApplication::palette(),
                         QApplication::font(),
                         QFont::substitutions(),
                         int(QApplication::topLevelWidgets().size()),
                         int(QGuiApplication::allWindows().size())};
    }
};

// Run in a process of its own (see CMakeLists.txt), before anything of the library was used.
TEST(HostProgram, KeepsItsStylePaletteFontsAndWindows)
{
    const HostState before = HostState::Now();
    {
        QImage image(300, 20, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        MarkupStyle style;
        style.font = QFont(QStringLiteral("Times New Roman"));
        ASSERT_TRUE(drawMarkup(p, image.rect(),
                               QStringLiteral("<font face=\"Comic Sans MS\">x</font> <b>y</b>"), style)
                        .drawn);
        auto* label = new MarkupLabel(QStringLiteral("MS Sans Serif <a href=\"x\">and a link</a>"));
        label->setFont(QFont(QStringLiteral("MS Sans Serif")));
        label->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(label));
        label->repaint();
        (void)label->sizeHint();
        delete label;
    }
    const HostState after = HostState::Now();
    EXPECT_EQ(after.style, before.style);
    EXPECT_EQ(after.styleName, before.styleName);
    EXPECT_TRUE(after.palette == before.palette);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.substituted, before.substituted) << "no font substitution is installed";
    EXPECT_EQ(after.topLevelWidgets, before.topLevelWidgets);
    EXPECT_EQ(after.windows, before.windows);
    // The host's own fonts still resolve as they did: nothing maps a face to another.
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("MS Sans Serif")).isEmpty());
}

} // namespace
