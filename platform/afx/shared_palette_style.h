#pragma once

// The application's style: Qt's own, drawing every control look with one palette for each set of
// colours.
//
// Once the application's palette has been set, as a colour-scheme change does, every widget Qt
// makes takes a palette of its own, each with a cache key of its own. The style keys the looks
// it keeps in Qt's pixmap cache by that key, and Qt 6.4 never drops the key of a look it evicts:
// every dialog opened would leave the keys of its looks behind for the rest of the session.

#include <QProxyStyle>

namespace afx {

class SharedPaletteStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

} // namespace afx
