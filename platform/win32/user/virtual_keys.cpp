// Virtual-key codes of Qt key events. A Win32 virtual key names a key, not the character it makes:
// Shift+1 is '1' whatever it types, and on a Cyrillic layout the letter keys keep the codes of the
// Latin letters printed on a US keyboard. Qt's key codes name characters, so the key's position
// (the native scan code, an evdev code + 8 as xkb numbers keys on X11 and Wayland alike) decides
// where the character does not.

#include "window_record.h"

#include <QKeyEvent>

#include <array>
#include <cstdint>

namespace win32::user {

namespace {

// Keys whose code does not depend on the layout.
int FixedKeyOf(int key, bool keypad)
{
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VK_DECIMAL;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        default:
            if (key >= Qt::Key_0 && key <= Qt::Key_9)
                return VK_NUMPAD0 + (key - Qt::Key_0);
            break;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return VK_LWIN;
    case Qt::Key_Super_R:
        return VK_RWIN;
    default:
        return 0;
    }
}

// The punctuation keys of a US keyboard, by their unshifted and their shifted character.
struct PunctuationKey
{
    char plain;
    char shifted;
    int vk;
};
constexpr std::array<PunctuationKey, 11> kPunctuation{{
    {';', ':', VK_OEM_1},
    {'=', '+', VK_OEM_PLUS},
    {',', '<', VK_OEM_COMMA},
    {'-', '_', VK_OEM_MINUS},
    {'.', '>', VK_OEM_PERIOD},
    {'/', '?', VK_OEM_2},
    {'`', '~', VK_OEM_3},
    {'[', '{', VK_OEM_4},
    {'\\', '|', VK_OEM_5},
    {']', '}', VK_OEM_6},
    {'\'', '"', VK_OEM_7},
}};
constexpr char kShiftedDigits[] = ")!@#$%^&*("; // Shift+0 to Shift+9 on a US keyboard

int PlainPunctuationOf(int key)
{
    for (const PunctuationKey& p : kPunctuation)
        if (key == p.plain)
            return p.vk;
    return 0;
}

// The key a US keyboard makes this ASCII character with.
int UsKeyOf(int key)
{
    if (int vk = PlainPunctuationOf(key))
        return vk;
    for (const PunctuationKey& p : kPunctuation)
        if (key == p.shifted)
            return p.vk;
    for (int d = 0; d < 10; ++d)
        if (key == kShiftedDigits[d])
            return '0' + d;
    return 0;
}

// The code of the key at this position of a US keyboard, by evdev code (the native scan code - 8).
int PositionKeyOf(std::uint32_t scanCode)
{
    if (scanCode < 8)
        return 0;
    static constexpr char kRows[][13] = {
        "1234567890", // evdev 2 to 11
        "QWERTYUIOP", // 16 to 25
        "ASDFGHJKL",  // 30 to 38
        "ZXCVBNM",    // 44 to 50
    };
    static constexpr int kRowStart[] = {2, 16, 30, 44};
    unsigned code = scanCode - 8;
    for (int r = 0; r < 4; ++r) {
        unsigned first = unsigned(kRowStart[r]);
        std::size_t length = std::char_traits<char>::length(kRows[r]);
        if (code >= first && code < first + length)
            return kRows[r][code - first];
    }
    switch (code) {
    case 12:
        return VK_OEM_MINUS;
    case 13:
        return VK_OEM_PLUS;
    case 26:
        return VK_OEM_4;
    case 27:
        return VK_OEM_6;
    case 39:
        return VK_OEM_1;
    case 40:
        return VK_OEM_7;
    case 41:
        return VK_OEM_3;
    case 43:
        return VK_OEM_5;
    case 51:
        return VK_OEM_COMMA;
    case 52:
        return VK_OEM_PERIOD;
    case 53:
        return VK_OEM_2;
    case 86:
        return VK_OEM_102;
    default:
        return 0;
    }
}

bool IsAsciiLetter(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

} // namespace

int VirtualKeyOf(const QKeyEvent* e)
{
    int key = e->key();
    if (int vk = FixedKeyOf(key, e->modifiers() & Qt::KeypadModifier))
        return vk;
    // A Latin letter or digit names its key, wherever the layout puts it (AZERTY's A is VK 'A'); so
    // does the character a punctuation key makes unshifted.
    if (IsAsciiLetter(key) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (int vk = PlainPunctuationOf(key))
        return vk;
    // A shifted symbol or a character of another script: the key's position says which key it is.
    int vk = PositionKeyOf(e->nativeScanCode());
    QString text = e->text();
    bool letterText = !text.isEmpty() && text.at(0).isLetter();
    if (vk >= 'A' && vk <= 'Z' && !letterText && key < 0x80) {
        // The layout has a punctuation key where US has a letter (AZERTY's "?" on the M key's
        // place): it is a punctuation key, whichever.
        if (int us = UsKeyOf(key))
            return us;
    }
    if (vk)
        return vk;
    // No position known (an event with no native code): where a US keyboard has the character.
    if (key < 0x80)
        if (int us = UsKeyOf(key))
            return us;
    // A character that no key of the layout makes (a tool that types by remapping a spare key).
    if (!text.isEmpty() && text.at(0).isPrint())
        return VK_PACKET;
    return 0;
}

} // namespace win32::user
