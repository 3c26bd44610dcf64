// A switch's text shown in an edit. The bytes the switch gave are kept and
// sent back unchanged until the operator edits the field, so a text that is
// not valid UTF-8, or fills its field to the last byte, goes back as it came
// instead of as its decoded and re-encoded form. An edited text is sent as
// UTF-8 and limited to the bytes of the wire field it travels in.
#pragma once

#include <string>

class QLineEdit;

namespace Pages {

// Refuses typing that takes the edit's UTF-8 beyond `bytes` (the width of the
// field the text is sent in), so no text is cut on the way. A longer text
// already shown (a read text decoded with replacement characters) may still
// be shortened.
void LimitBytes(QLineEdit* edit, int bytes);
// The edit's text as sent (UTF-8).
std::string EditText(const QLineEdit* edit);

class TDeviceText {
public:
    // Limits the edit to `fieldBytes` bytes of UTF-8.
    TDeviceText(QLineEdit* edit, int fieldBytes);

    // Shows the bytes a switch gave, as well as they decode, and keeps them.
    void Show(const std::string& bytes);
    // Shows nothing and keeps an empty text (no switch, or no read).
    void Clear() { Show(std::string()); }
    // Whether the operator changed the text since it was last shown.
    bool Edited() const;
    // Whether the text to send fits its field: the kept bytes as read, an
    // edited text when its UTF-8 does.
    bool Fits() const;
    // The bytes to send: as read unless edited.
    std::string Bytes() const;
    QLineEdit* Edit() const { return m_Edit; }

private:
    QLineEdit* m_Edit;
    int m_FieldBytes;
    std::string m_Read;
};

} // namespace Pages
