#include "group_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace win32::user {

GroupBoxWidget::GroupBoxWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void GroupBoxWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFontMetrics fm(font());
    QString caption = windowTitle();
    const QString& shown = caption;
    // The frame line runs through the middle of the caption's first line, as in Win32.
    int top = fm.height() / 2;
    QRect frame = rect().adjusted(0, top, -1, -1);
    QRect textRect;
    if (!shown.isEmpty()) {
        int w = fm.horizontalAdvance(QString(shown).remove(QLatin1Char('&'))) + 4;
        textRect = QRect(8, 0, std::min(w, width() - 10), fm.height());
    }
    QColor dark = palette().color(QPalette::Mid);
    QColor light = palette().color(QPalette::Light);
    p.save();
    if (!textRect.isEmpty())
        p.setClipRegion(QRegion(rect()) - QRegion(textRect));
    // An etched frame: a dark line with a light one below and to its right.
    p.setPen(light);
    p.drawRect(frame.translated(1, 1));
    p.setPen(dark);
    p.drawRect(frame);
    p.restore();
    if (!textRect.isEmpty())
        style()->drawItemText(&p, textRect.adjusted(2, 0, 0, 0),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              shown, QPalette::WindowText);
}

} // namespace win32::user
