#pragma once

// What a MarkupLabel keeps, shared with its accessible interface.

#include "OrvaneMarkup/markup_label.h"
#include "markup_canvas.h"

#include <QByteArray>
#include <QString>

class MarkupLabelPrivate
{
public:
    explicit MarkupLabelPrivate(MarkupLabel* label) : q(label) {}
    static MarkupLabelPrivate* of(MarkupLabel* label) { return label->d.get(); }

    // The style of the next paint: the widget's font, the colours resolved against its palette.
    MarkupStyle style() const;
    // The words the line shows (tags gone, entities as characters) and, in them, the link's words.
    QString shownText(int* linkStart = nullptr, int* linkEnd = nullptr) const;
    void setHover(bool over);
    // The text or the font changed: the size and the link as drawn are stale.
    void lineChanged();

    MarkupLabel* q;
    QString text;
    QByteArray bytes; // the text as the renderer reads it
    QColor textColor;
    QColor backgroundColor;
    QColor linkColor;
    bool ellipsis = false;
    bool hover = false;
    bool pressedOnLink = false;
    MarkupResult last; // of the last paint
    QSize sizeHint;    // invalid: not measured since the line changed
    QSize minimumSize;
    orvane_markup::MarkupCanvas canvas;
    orvane_markup::MarkupCanvas measurer; // its own image, so that measuring keeps the painted one
};

namespace orvane_markup {
// Registers, once, the factory that gives MarkupLabel objects their accessible interface.
void InstallLabelAccessibility();
// Tells a listening screen reader that the label's words changed.
void AnnounceLabelText(MarkupLabel* label);
} // namespace orvane_markup
