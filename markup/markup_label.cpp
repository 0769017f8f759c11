/*
 * Shows a line of markup and makes its link respond to mouse and keyboard. A paint has the canvas
 * draw the line and keeps the result in d->last; hit tests, activation and the link getters read
 * that result, so after a change of text or font there is no link until the next paint. Such
 * changes go through lineChanged(), which also drops the cached sizes, while the colour setters
 * just ask for a repaint.
 */
#include "OrvaneMarkup/markup_label.h"

#include "markup_label_private.h"
#include "renderer/markup_text.h"
#include "win32/text.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

// The label draws at most this many bytes of its text, as the demo draws its frames.
constexpr int kMaxText = 1000;

// Turns a byte offset into a count of QString units by decoding the bytes before it: offset 3 in
// "éa" gives 2, as é takes two bytes in UTF-8.
int CharsIn(const std::string& s, int nBytes)
{
    return int(win32::DecodeAnsi(s.data(), std::clamp(nBytes, 0, int(s.size()))).size());
}

} // namespace

MarkupStyle MarkupLabelPrivate::style() const
{
    MarkupStyle s;
    s.font = q->font();
    const QPalette& pal = q->palette();
    s.textColor = textColor.isValid() ? textColor : pal.color(QPalette::WindowText);
    s.backgroundColor = backgroundColor.isValid() ? backgroundColor : pal.color(QPalette::Window);
    s.linkColor = linkColor.isValid() ? linkColor : pal.color(QPalette::Link);
    s.ellipsis = ellipsis;
    s.hover = hover;
    s.maxText = kMaxText;
    return s;
}

// Parses the text afresh instead of using the last paint's result, so it also answers before the
// first paint. Link positions are in QString units, both 0 without a link; if parsing fails they
// are not written.
QString MarkupLabelPrivate::shownText(int* linkStart, int* linkEnd) const
{
    MARKUP_TEXT mt;
    if (!GetMarkupText(bytes.constData(), kMaxText, &mt))
        return QString();
    if (linkStart)
        *linkStart = mt.bHasLink ? CharsIn(mt.strText, mt.nLinkStart) : 0;
    if (linkEnd)
        *linkEnd = mt.bHasLink ? CharsIn(mt.strText, mt.nLinkEnd) : 0;
    return win32::DecodeAnsi(mt.strText);
}

void MarkupLabelPrivate::setHover(bool over)
{
    // Mouse moves call this each time; without this test each one would cause a repaint.
    if (over == hover)
        return;
    hover = over;
    if (over)
        q->setCursor(Qt::PointingHandCursor);
    else
        q->unsetCursor();
    q->update();
}

void MarkupLabelPrivate::lineChanged()
{
    sizeHint = QSize();
    minimumSize = QSize();
    // The old link rectangle no longer fits the new line. Clearing the press as well keeps a click
    // begun on the old link from activating the new one.
    last = MarkupResult();
    pressedOnLink = false;
    setHover(false);
    q->updateGeometry();
    q->update();
}

MarkupLabel::MarkupLabel(QWidget* parent) : QWidget(parent), d(std::make_unique<MarkupLabelPrivate>(this))
{
    // Without tracking, moves arrive only while a button is held, and the hover would not follow
    // the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Every pixel is drawn opaque: Qt need not paint what lies below.
    setAttribute(Qt::WA_OpaquePaintEvent);
    orvane_markup::InstallLabelAccessibility();
}

MarkupLabel::MarkupLabel(const QString& text, QWidget* parent) : MarkupLabel(parent)
{
    setText(text);
}

// Defined here because unique_ptr needs the complete MarkupLabelPrivate, which the header only
// declares.
MarkupLabel::~MarkupLabel() = default;

QString MarkupLabel::text() const
{
    return d->text;
}

void MarkupLabel::setText(const QString& text)
{
    if (text == d->text)
        return;
    d->text = text;
    d->bytes = text.toUtf8();
    // d->last still describes the old text, so the focus policy comes from parsing the new one.
    // The announcement and the signal come last, when the label already holds the new state.
    MARKUP_TEXT mt;
    const bool bLink = GetMarkupText(d->bytes.constData(), kMaxText, &mt) && mt.bHasLink;
    setFocusPolicy(bLink ? Qt::StrongFocus : Qt::NoFocus);
    d->lineChanged();
    orvane_markup::AnnounceLabelText(this);
    emit textChanged(d->text);
}

QColor MarkupLabel::textColor() const
{
    return d->textColor;
}

void MarkupLabel::setTextColor(const QColor& colour)
{
    if (colour == d->textColor)
        return;
    d->textColor = colour;
    update();
}

void MarkupLabel::resetTextColor()
{
    setTextColor(QColor());
}

QColor MarkupLabel::backgroundColor() const
{
    return d->backgroundColor;
}

void MarkupLabel::setBackgroundColor(const QColor& colour)
{
    if (colour == d->backgroundColor)
        return;
    d->backgroundColor = colour;
    update();
}

void MarkupLabel::resetBackgroundColor()
{
    setBackgroundColor(QColor());
}

QColor MarkupLabel::linkColor() const
{
    return d->linkColor;
}

void MarkupLabel::setLinkColor(const QColor& colour)
{
    if (colour == d->linkColor)
        return;
    d->linkColor = colour;
    update();
}

void MarkupLabel::resetLinkColor()
{
    setLinkColor(QColor());
}

bool MarkupLabel::ellipsis() const
{
    return d->ellipsis;
}

void MarkupLabel::setEllipsis(bool on)
{
    if (on == d->ellipsis)
        return;
    d->ellipsis = on;
    // The size hint for the whole line stays; the minimum is what depends on this setting.
    d->minimumSize = QSize();
    updateGeometry();
    update();
}

bool MarkupLabel::hasLink() const
{
    return d->last.hasLink;
}

QRect MarkupLabel::linkRect() const
{
    return d->last.linkRect;
}

QString MarkupLabel::linkTarget() const
{
    return d->last.hasLink ? d->last.target : QString();
}

MarkupLinkKind MarkupLabel::linkKind() const
{
    return d->last.linkKind;
}

void MarkupLabel::activateLink()
{
    if (!d->last.hasLink)
        return;
    // A receiver may change the text: the link is read before anything is emitted.
    const MarkupResult link = d->last;
    if (link.linkKind == MarkupLinkKind::AppCommand) {
        if (!link.appCommand.isEmpty())
            emit appCommandActivated(link.appCommand);
        return;
    }
    emit linkActivated(link.target);
}

QSize MarkupLabel::sizeHint() const
{
    if (!d->sizeHint.isValid()) {
        // An empty line is as tall as a line of one blank.
        const QByteArray line = d->bytes.isEmpty() ? QByteArray(" ") : d->bytes;
        // Measuring overwrites the image it draws on, so a separate measurer keeps the painted one
        // reusable.
        QSize s = d->measurer.measure(line, d->style(), logicalDpiY());
        if (d->bytes.isEmpty())
            s.setWidth(0);
        d->sizeHint = s.expandedTo(QSize(0, 0));
    }
    return d->sizeHint;
}

QSize MarkupLabel::minimumSizeHint() const
{
    if (!d->ellipsis)
        return sizeHint();
    if (!d->minimumSize.isValid()) {
        const QSize whole = sizeHint();
        const QSize dots = d->measurer.measure(QByteArray("\xE2\x80\xA6"), d->style(), logicalDpiY());
        // A line narrower than the ellipsis needs no more than itself: widths of 5 and 12 give 5,
        // while 200 and 12 give 12.
        d->minimumSize = QSize(std::min(whole.width(), dots.width()), whole.height());
    }
    return d->minimumSize;
}

bool MarkupLabel::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Leave:
        // Once the mouse is outside, no move event comes to end the hover.
        d->setHover(false);
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void MarkupLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const MarkupStyle s = d->style();
    d->last = d->canvas.draw(d->bytes, s, size(), devicePixelRatioF(), logicalDpiY());
    // The image carries its device-pixel ratio, so it covers the widget at logical size. With
    // nothing drawn, for instance for empty text, the fill is needed because the widget is
    // declared opaque.
    if (d->last.drawn)
        p.drawImage(0, 0, d->canvas.image());
    else
        p.fillRect(rect(), s.backgroundColor);
    if (hasFocus() && d->last.hasLink && !d->last.linkRect.isEmpty()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = d->last.linkRect;
        option.backgroundColor = s.backgroundColor;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void MarkupLabel::mouseMoveEvent(QMouseEvent* e)
{
    d->setHover(d->last.hasLink && d->last.linkRect.contains(e->position().toPoint()));
    QWidget::mouseMoveEvent(e);
}

void MarkupLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        d->pressedOnLink = d->last.hasLink && d->last.linkRect.contains(e->position().toPoint());
    QWidget::mousePressEvent(e);
}

void MarkupLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const bool bOnLink = d->last.hasLink && d->last.linkRect.contains(e->position().toPoint());
        const bool bActivate = d->pressedOnLink && bOnLink;
        // Cleared before activation, since a receiver may run an event loop or change the label.
        d->pressedOnLink = false;
        if (bActivate) {
            activateLink();
            e->accept();
            return;
        }
    }
    QWidget::mouseReleaseEvent(e);
}

void MarkupLabel::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // Enter on the keypad carries KeypadModifier, so that one is masked out; with Ctrl, Shift or
    // Alt held the key goes on to QWidget.
    if (d->last.hasLink && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        activateLink();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void MarkupLabel::changeEvent(QEvent* e)
{
    // A new font changes the line's width and height, so the cached sizes must go too; palette and
    // style changes just repaint.
    if (e->type() == QEvent::FontChange)
        d->lineChanged();
    else if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(e);
}
