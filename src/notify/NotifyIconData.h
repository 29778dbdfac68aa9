#pragma once

#include <QString>

#include <algorithm>
#include <array>

// A NUL-terminated text field of the notify-icon record: at most capacity - 1 UTF-16 units,
// then zeros. Longer texts are cut, never refused.
template <qsizetype N> struct ShellText {
    std::array<char16_t, N> units{};

    void assign(const QString &text, qsizetype capacity = N)
    {
        qsizetype length = std::min(text.size(), std::min(capacity, N) - 1);
        // Never keep half of a surrogate pair: it would show as a broken glyph.
        if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
            --length;
        units.fill(0);
        std::copy_n(text.utf16(), length, units.begin());
    }

    // As assign(), but a text that does not fit ends with an ellipsis in the field's last
    // place, so that the reader knows that more follows.
    void assignElided(const QString &text)
    {
        if (text.size() < N) {
            assign(text);
            return;
        }
        assign(text, N - 1);
        assign(this->text() + QChar(0x2026));
    }

    // The text up to the first NUL.
    QString text() const
    {
        const auto end = std::find(units.begin(), units.end(), u'\0');
        return QString::fromUtf16(units.data(), end - units.begin());
    }
};

// The record the tray component keeps for the whole life of its icon. Every operation
// changes some fields and hands the record's state to the service again, with uFlags
// naming what changed. The layout is the one with balloon fields; the text capacities
// include the terminating NUL.
struct NotifyIconData {
    enum Flag : quint32 { NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4, NIF_INFO = 16 };
    static constexpr quint32 NOTIFYICON_VERSION = 3;

    static constexpr qsizetype TipCapacity = 128;
    // Trays without balloons read only the older, shorter tooltip.
    static constexpr qsizetype ShortTipCapacity = 64;
    static constexpr qsizetype InfoCapacity = 256;
    static constexpr qsizetype InfoTitleCapacity = 64;

    // The size the record announces: wide or narrow characters, with or without the
    // balloon fields.
    static constexpr quint32 recordSize(bool useUnicode, bool balloonCapable)
    {
        if (balloonCapable)
            return useUnicode ? 936 : 488;
        return useUnicode ? 152 : 88;
    }

    quint32 cbSize = 0;
    quint32 uID = 0; // the icon's identity for its whole life
    quint32 uFlags = 0;
    quint32 uCallbackMessage = 0;
    quint32 hIcon = 0;
    ShellText<TipCapacity> szTip;
    ShellText<InfoCapacity> szInfo;
    // One slot in the record: the interface version when the icon is set up, the
    // balloon's time-out in milliseconds when a balloon is shown.
    union {
        quint32 uTimeout = 0;
        quint32 uVersion;
    };
    ShellText<InfoTitleCapacity> szInfoTitle;
    quint32 dwInfoFlags = 0;
};
