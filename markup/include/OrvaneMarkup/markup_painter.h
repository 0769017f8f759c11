#pragma once

// Drawing one line of markup with any QPainter: on a widget, a QImage, a QPixmap or a printer, for
// custom widgets and item delegates. The markup is one line of text with HTML-like tags:
//   <b> <i> <u> <s>  bold, italic, underline, strike-through
//   <big> <small>    one size step up or down (2 pixels); <sub> <sup> lowered or raised half a line
//   <font color="red" bgcolor="#FFFF00" face="Liberation Serif" size="+2"> ... </font>
//   <a href="https://example.org/">a web link</a> or <a href="app:NAME">an app command</a>
//   24 named entities: &amp; &lt; &gt; &quot; &nbsp; &copy; &reg; &trade; &euro; &deg; ...
// Tags are matched in any case. Nothing in the markup is an error: a '<' that begins no known tag
// (a misspelt or unsupported tag, "<br>", "<b >", a lone '<') and everything after it are drawn as
// plain text; an unknown entity is drawn as written; an unclosed tag lasts to the end of the line;
// a closing tag without an opening one is dropped. Only one link is reported: the last complete one.
// The markup is read as UTF-8 up to its first NUL character, if it has one.
//
// See orvane_markup_global.h for the thread every call belongs to.

#include <OrvaneMarkup/orvane_markup_global.h>

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QPaintDevice;
class QPainter;

// How a line is drawn. The defaults are black text on white with blue links, in Qt's default font.
struct MarkupStyle
{
    // The base font, which </font> and the link return to: its family, its pixel size (or its
    // point size at the target's logical DPI), weight, italic, underline and strike-out.
    QFont font;
    QColor textColor = Qt::black;         // an invalid colour means black
    QColor backgroundColor = Qt::white;   // the line is drawn opaque on it; invalid means white
    QColor linkColor = QColor(0, 0, 255); // from each <a> on; invalid means blue
    // Invalid (the default): runs are drawn on the background and <font bgcolor> fills behind them.
    // A colour: every run's character cells are painted in it and bgcolor fills nothing.
    QColor textBackgroundColor;
    bool ellipsis = false;       // the run that crosses the right edge ends in "…"
    bool hover = false;          // the link drawn as under the mouse: underlined
    bool ignoreColorTag = false; // <font color> does not change the text colour (bgcolor still does)
    int maxText = 1000;          // at most this many bytes of the markup (as UTF-8) are used; 0 or less: none
};
// Colours are drawn without their alpha.

enum class MarkupLinkKind
{
    None,       // no complete link in the line
    Web,        // any target that is not an app command: a web address or a document's name
    AppCommand, // "app:NAME" (in any case, perhaps quoted): a command of the host program
};

// What a draw reports. Rectangles and edges are in the painter's coordinates.
struct MarkupResult
{
    bool drawn = false;   // false: nothing was drawn (see drawMarkup) and the rest is empty
    bool hasLink = false; // a complete link (<a href=...>...</a>) was drawn
    MarkupLinkKind linkKind = MarkupLinkKind::None;
    QRect linkRect; // where the link was drawn: the area to hit-test; empty without a link
    // The last link's target, entities as their characters ("&amp;" is "&"). Also set for an <a>
    // that was never closed, which is no link (hasLink false).
    QString target;
    QString appCommand; // for an app command: NAME, without its quotes (may be empty)
    int rightEdge = 0;  // where the drawn text ends; beyond the rectangle when it did not fit
};

// Draws `markup` into `rect` of the painter's device: the rectangle is filled with the background
// colour, and the line is drawn from its left edge, centred vertically, clipped to it (and to the
// painter's clip). The painter's transform applies; a painter scaled by a plain factor gets
// glyphs drawn at that scale. The painter's pen, brush and font are not used or changed.
// Returns `drawn` false, and draws nothing, when the painter is not active, `rect` is empty, the
// markup is empty, no QGuiApplication runs or the call is not on its thread. Bad markup is drawn
// as described above; it never fails the call.
ORVANE_MARKUP_EXPORT MarkupResult drawMarkup(QPainter& painter, const QRect& rect, const QString& markup,
                                             const MarkupStyle& style = MarkupStyle());

// The size the line needs: its drawn width (rightEdge from a left edge of 0) and the base font's
// line height, in the logical pixels of `device` (a screen of 96 DPI when null). An empty QSize
// for an empty markup, and when the call could not draw (as drawMarkup).
ORVANE_MARKUP_EXPORT QSize measureMarkup(const QString& markup, const MarkupStyle& style = MarkupStyle(),
                                         const QPaintDevice* device = nullptr);
