/*
 * Text without a mnemonic goes straight to the painter; otherwise a QTextLayout of a single
 * unwrapped line carries the underline as a format range.
 */
#include "qt_fallback.h"

#include <QTextLayout>
#include <QTextOption>

namespace win32::gdi {

void DrawDecoratedLayout(QPainter& painter, const TextLayout& layout, const QPointF& origin)
{
    if (layout.mnemonic < 0) {
        painter.setFont(layout.font);
        // This drawText takes the baseline, hence the added ascent; QTextLayout's draw below takes
        // the top left.
        painter.drawText(origin + QPointF(0, layout.ascent), layout.text);
        return;
    }
    QTextLayout text(layout.text, layout.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    text.setTextOption(option);
    QTextLayout::FormatRange range;
    range.start = layout.mnemonic;
    // A surrogate pair is two UTF-16 units, and the range must cover both.
    range.length = layout.text[layout.mnemonic].isHighSurrogate() ? 2 : 1;
    range.format.setFontUnderline(true);
    text.setFormats({range});
    text.beginLayout();
    QTextLine line = text.createLine();
    if (line.isValid())
        line.setNumColumns(int(layout.text.size()));
    text.endLayout();
    text.draw(&painter, origin);
}

} // namespace win32::gdi
