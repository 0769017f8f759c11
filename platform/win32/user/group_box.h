#pragma once

// The group box of a dialog: a frame and a caption drawn with the Qt style's colours, nothing
// inside, so the dialog's surface shows through exactly, and transparent to the mouse.

#include <QWidget>

namespace win32::user {

class GroupBoxWidget : public QWidget
{
public:
    explicit GroupBoxWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace win32::user
