// Draws one line of markup as orvanetest-render draws it by default ("MS Sans Serif" at 11
// pixels, black on white, blue links, 255 x 15) twice, and writes both pictures: a MarkupLabel
// (grabbed) and drawMarkup into a QImage, at the screen's device-pixel ratio.
//
//   snapshot MARKUP LABEL.png PAINTER.png

#include <OrvaneMarkup/markup_label.h>
#include <OrvaneMarkup/markup_painter.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MARKUP LABEL.png PAINTER.png\n", argv[0]);
        return 2;
    }
    const QString markup = QString::fromUtf8(argv[1]);
    const QSize size(255, 15);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);

    MarkupLabel label(markup);
    label.setFont(font);
    label.setTextColor(Qt::black);
    label.setBackgroundColor(Qt::white);
    label.setLinkColor(Qt::blue);
    label.setFixedSize(size);
    label.show();
    const bool labelSaved =
        label.grab().toImage().convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(argv[2]));

    const qreal ratio = label.devicePixelRatioF();
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    MarkupStyle style;
    style.font = font;
    QPainter painter(&image);
    const MarkupResult result = drawMarkup(painter, QRect(QPoint(0, 0), size), markup, style);
    painter.end();
    const bool painterSaved =
        image.convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(argv[3]));

    if (!result.drawn || !labelSaved || !painterSaved) {
        std::fprintf(stderr, "%s: nothing drawn or a picture not written\n", argv[0]);
        return 1;
    }
    return 0;
}
