// The first program: one line of markup whose link opens in the browser.
#include <OrvaneMarkup/markup_label.h>
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MarkupLabel label("<b>Hello</b>, <font color=\"ForestGreen\">markup</font>! "
                      "Read <a href=\"https://example.org/\">more</a>.");
    QObject::connect(&label, &MarkupLabel::linkActivated,
                     [](const QString& target) { QDesktopServices::openUrl(QUrl(target)); });
    label.show();
    return app.exec();
}
