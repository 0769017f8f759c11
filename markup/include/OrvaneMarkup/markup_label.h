#pragma once

// MarkupLabel: a widget that shows one line of markup (see markup_painter.h for the tags) and makes
// its link live. Its QWidget font is the line's base font. Moving over the link underlines it and
// shows the hand cursor; a click on it (press and release on the link), or Enter or Space while the
// label has keyboard focus, activates it: app commands ("app:NAME") emit appCommandActivated, any
// other target emits linkActivated. The label opens nothing itself.
//
// While its line has a link the label takes keyboard focus (Tab or a click; the focus policy
// follows the text) and shows a focus frame around the link. Screen readers read it as a text,
// with the link as a child of role link whose action activates it; to give it that, the first
// label registers an accessibility factory that answers for MarkupLabel objects only. Nothing else
// is installed in the application: no style, palette, font, event filter or global object.
//
// The label and every call on it belong to the GUI thread (see orvane_markup_global.h).

#include <OrvaneMarkup/markup_painter.h>

#include <QWidget>

#include <memory>

class MarkupLabelPrivate;

class ORVANE_MARKUP_EXPORT MarkupLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor RESET resetTextColor)
    Q_PROPERTY(
        QColor backgroundColor READ backgroundColor WRITE setBackgroundColor RESET resetBackgroundColor)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor RESET resetLinkColor)
    Q_PROPERTY(bool ellipsis READ ellipsis WRITE setEllipsis)

public:
    explicit MarkupLabel(QWidget* parent = nullptr);
    explicit MarkupLabel(const QString& text, QWidget* parent = nullptr);
    ~MarkupLabel() override;

    // The markup; empty by default (the label then shows only its background). Bad markup is
    // shown as markup_painter.h describes, never refused. Only the first 1000 bytes (as UTF-8) are
    // drawn.
    QString text() const;
    void setText(const QString& text);

    // The colours; an invalid colour (the default, and what the reset calls restore) follows the
    // widget's palette: WindowText, Window and Link. Alpha is not drawn.
    QColor textColor() const;
    void setTextColor(const QColor& colour);
    void resetTextColor();
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& colour);
    void resetBackgroundColor();
    QColor linkColor() const;
    void setLinkColor(const QColor& colour);
    void resetLinkColor();

    // The run that crosses the right edge ends in "…"; off by default (the line is cut there).
    bool ellipsis() const;
    void setEllipsis(bool on);

    // The link as the last paint drew it (in the label's coordinates); no link before the first
    // paint, and none when the line has no complete link.
    bool hasLink() const;
    QRect linkRect() const;
    QString linkTarget() const;
    MarkupLinkKind linkKind() const;

    // Does what a click on the link does: emits linkActivated or appCommandActivated (not for an
    // app command without a name). Nothing without a link.
    void activateLink();

    // The line's drawn width and its base font's line height.
    QSize sizeHint() const override;
    // With ellipsis, room for the ellipsis alone; otherwise the whole line.
    QSize minimumSizeHint() const override;

signals:
    void textChanged(const QString& text);
    // A web address or a document's name, entities as their characters.
    void linkActivated(const QString& target);
    // The NAME of an "app:NAME" link.
    void appCommandActivated(const QString& command);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    std::unique_ptr<MarkupLabelPrivate> d;
    friend class MarkupLabelPrivate;
};
