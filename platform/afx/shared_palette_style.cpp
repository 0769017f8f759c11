/*
 * Wraps three of the style's drawing calls so that options with equal palettes are drawn with one
 * and the same palette. Each override holds a SharedPaletteFor for the length of the call: it
 * swaps the option's palette for the one SharedPalette keeps, QProxyStyle draws, and the
 * destructor restores the option. The kept list is one per process, whatever the number of style
 * objects.
 */
#include "shared_palette_style.h"

#include <QStyleOption>

#include <deque>

namespace afx {

namespace {

// The palettes of the colours drawn last: a scheme brings its own, and the oldest go.
constexpr std::size_t kSharedPalettes = 8;

const QPalette& SharedPalette(const QPalette& palette)
{
    static auto* shared = new std::deque<QPalette>;
    for (const QPalette& p : *shared)
        if (p.isCopyOf(palette) || p == palette)
            return p;
    // A match is not moved forward, so the palette dropped is the one added first, not the one
    // unused longest.
    if (shared->size() == kSharedPalettes)
        shared->pop_back();
    shared->push_front(palette);
    return shared->front();
}

// Lends the look being drawn the shared palette of its colours, and gives its own back after.
class SharedPaletteFor
{
public:
    explicit SharedPaletteFor(const QStyleOption* option) : m_option(const_cast<QStyleOption*>(option))
    {
        if (!m_option)
            return;
        m_own = m_option->palette;
        // Copying a QPalette shares its data and cache key, so a later removal from the list
        // cannot disturb this draw.
        m_option->palette = SharedPalette(m_own);
    }
    ~SharedPaletteFor()
    {
        if (m_option)
            m_option->palette = m_own;
    }
    SharedPaletteFor(const SharedPaletteFor&) = delete;
    SharedPaletteFor& operator=(const SharedPaletteFor&) = delete;

private:
    QStyleOption* m_option;
    QPalette m_own;
};

} // namespace

void SharedPaletteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    const SharedPaletteFor shared(option);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SharedPaletteStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const SharedPaletteFor shared(option);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void SharedPaletteStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const
{
    const SharedPaletteFor shared(option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace afx
