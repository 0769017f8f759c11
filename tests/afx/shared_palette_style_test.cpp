// The application's style: control looks drawn with one palette for each set of colours.

#include "afx/shared_palette_style.h"

#include "afx/afxwin.h"

#include <QApplication>
#include <QCommonStyle>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Notes the palette of every look it is asked to draw.
class PaletteProbe : public QCommonStyle
{
public:
    // Draws nothing. The stored copy shares its data with the option's palette, so it keeps the
    // same cache key and the test can tell one shared palette from two equal ones.
    void drawPrimitive(PrimitiveElement, const QStyleOption* option, QPainter*, const QWidget*) const override
    {
        palettes.push_back(option->palette);
    }
    // Mutable because drawPrimitive is const.
    mutable std::vector<QPalette> palettes;
};

TEST(SharedPaletteStyleTest, WidgetsOfOneSchemeDrawWithOnePalette)
{
    const QPalette saved = QApplication::palette();
    QPalette scheme = saved;
    scheme.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(scheme);
    auto* probe = new PaletteProbe;
    afx::SharedPaletteStyle style(probe);
    QWidget parent;
    QPushButton a(&parent), b(&parent), other(&parent);
    QPalette otherColours = other.palette();
    // Changing one colour puts this button in a scheme of its own, which must not be merged with
    // that of the other two.
    otherColours.setColor(QPalette::Button, QColor(0xAB, 0xCD, 0xEF));
    other.setPalette(otherColours);
    // Qt gives each widget a palette of its own once the application's has been set.
    ASSERT_NE(a.palette().cacheKey(), b.palette().cacheKey());

    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (QPushButton* w : {&a, &b, &other}) {
        QStyleOption option;
        option.initFrom(w);
        // The key is noted before drawing because the style may swap the palette only for the
        // duration of the call.
        const qint64 own = option.palette.cacheKey();
        style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, w);
        EXPECT_EQ(option.palette.cacheKey(), own) << "the option gets its own palette back";
    }
    ASSERT_EQ(probe->palettes.size(), 3u);
    // The entries follow the loop's order: `a`, `b`, `other`. Equal keys for the first two prove a
    // shared palette, and the colours below prove it is the right one for each scheme.
    EXPECT_EQ(probe->palettes[0].cacheKey(), probe->palettes[1].cacheKey());
    EXPECT_EQ(probe->palettes[1].color(QPalette::Button), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(probe->palettes[2].color(QPalette::Button), QColor(0xAB, 0xCD, 0xEF));
    // The palette is global to the process, so later tests need the old one back.
    QApplication::setPalette(saved);
}

TEST(SharedPaletteStyleTest, TheApplicationKeepsTheStyleTheUserChose)
{
    // The name is saved rather than the pointer, since setStyle deletes the style it replaces.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(QStringLiteral("Windows")); // as -style windows does
    AfxWinInit();
    // The second call must find the wrapper in place and not wrap it again.
    AfxWinInit();
    auto* style = dynamic_cast<afx::SharedPaletteStyle*>(QApplication::style());
    ASSERT_TRUE(style);
    EXPECT_EQ(style->baseStyle()->name().toLower(), "windows");
    EXPECT_EQ(dynamic_cast<afx::SharedPaletteStyle*>(style->baseStyle()), nullptr) << "wrapped once";
    QApplication::setStyle(before);
}

} // namespace
