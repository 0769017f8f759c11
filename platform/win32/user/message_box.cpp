// Message boxes and beeps.

#include "modal_scope.h"
#include "window_record.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// The box's icon, drawn for the device pixels it shows on, so it is as sharp at ratio 2 as at 1: the
// style has these images at 32 pixels only, which scaled up are blurred. Drawn on a 32-unit grid.
QPixmap MessageBoxIcon(const QWidget& box, QMessageBox::Icon kind)
{
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const qreal ratio = box.devicePixelRatioF();
    const int device = std::max(1, int(std::lround(size * ratio)));
    QImage image(device, device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(device / 32.0, device / 32.0);
    const QColor blue(0x2A, 0x6F, 0xDB), red(0xD9, 0x30, 0x2C), yellow(0xF2, 0xC1, 0x2E);
    switch (kind) {
    case QMessageBox::Critical:
        p.setPen(QPen(red.darker(160), 1));
        p.setBrush(red);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
        break;
    case QMessageBox::Warning: {
        p.setPen(QPen(yellow.darker(170), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(yellow);
        const QPointF corners[] = {{16, 2.5}, {30, 28.5}, {2, 28.5}};
        p.drawPolygon(corners, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(14.4, 10, 3.2, 11), 1.2, 1.2);
        p.drawEllipse(QPointF(16, 24.6), 1.9, 1.9);
        break;
    }
    case QMessageBox::Information:
    case QMessageBox::Question: {
        p.setPen(QPen(blue.darker(160), 1));
        p.setBrush(blue);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        if (kind == QMessageBox::Information) {
            p.drawEllipse(QPointF(16, 9.5), 2.3, 2.3);
            p.drawRoundedRect(QRectF(14.1, 13.5, 3.8, 11), 1.2, 1.2);
        } else {
            QFont font = box.font();
            font.setBold(true);
            font.setPixelSize(22);
            QPainterPath mark;
            mark.addText(0, 0, font, QStringLiteral("?"));
            const QRectF bounds = mark.boundingRect();
            p.drawPath(mark.translated(16 - bounds.center().x(), 16 - bounds.center().y()));
        }
        break;
    }
    default:
        break;
    }
    p.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Centred on its owner's window rectangle (on the screen without one) and kept inside the work
// area, as Win32 places a message box. Qt sizes the box only as it is shown, so the place is
// taken then, before the window is mapped.
class CentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    // The icon, drawn for the device pixels of the screen the box shows on once it shows.
    void SetIcon(QMessageBox::Icon icon)
    {
        setIcon(icon);
        m_drawnIcon = icon;
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        if (m_drawnIcon != NoIcon)
            if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
                label->setPixmap(MessageBoxIcon(*this, m_drawnIcon));
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
        QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        QRect area = owner && owner->isVisible() ? owner->frameGeometry() : work;
        // Our own frame is taken to be as thick as the owner's: ours is not known before mapping.
        QMargins frame;
        if (owner)
            frame = QMargins(owner->geometry().left() - owner->frameGeometry().left(),
                             owner->geometry().top() - owner->frameGeometry().top(),
                             owner->frameGeometry().right() - owner->geometry().right(),
                             owner->frameGeometry().bottom() - owner->geometry().bottom());
        QRect outer(QPoint(0, 0), size().grownBy(frame));
        outer.moveCenter(area.center());
        outer.moveLeft(std::max(work.left(), std::min(outer.left(), work.right() + 1 - outer.width())));
        outer.moveTop(std::max(work.top(), std::min(outer.top(), work.bottom() + 1 - outer.height())));
        // A window's position is its frame's.
        move(outer.topLeft());
    }

private:
    QMessageBox::Icon m_drawnIcon = NoIcon;
};

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    using namespace win32::user;
    QWidget* parent = nullptr;
    HWND top = GetAncestorTopLevel(owner);
    if (Window* w = Find(top))
        parent = w->widget;
    CentredMessageBox box(parent);
    box.setObjectName(QStringLiteral("win32_message_box"));
    box.setWindowTitle(FromAnsi(caption ? caption : "Error"));
    box.setText(FromAnsi(text ? text : ""));
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        box.SetIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.SetIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.SetIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.SetIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice
    {
        QMessageBox::StandardButton button;
        int id;
    };
    std::vector<Choice> choices;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    box.setDefaultButton(choices.front().button);
    if (choices.size() == 1 || (type & MB_TYPEMASK) != MB_YESNO)
        box.setEscapeButton(choices.back().button);
    int answer = 0;
    {
        ModalScope modal(&box, parent ? top : nullptr);
        RunQtDialog(&box);
        answer = box.result();
    }
    for (const Choice& c : choices)
        if (answer == c.button)
            return c.id;
    // Closed without a button: the cancel answer where there is one, as Esc gives.
    return choices.back().id == IDNO ? IDNO : choices.back().id;
}

namespace {
win32::BeepSink g_beepSink = nullptr;
} // namespace

win32::BeepSink win32::SetBeepSink(BeepSink sink)
{
    BeepSink previous = g_beepSink;
    g_beepSink = sink;
    return previous;
}

BOOL MessageBeep(UINT type)
{
    if (g_beepSink)
        g_beepSink(type);
    else
        QApplication::beep();
    return TRUE;
}
