#pragma once

#include "MessageRowCell.h"

class Label;

// A notice of the system messages: its title and, right-aligned under it, its date as the server
// sent it.
class SystemMessageCell : public MessageRowCell
{
    Q_OBJECT
public:
    struct Style : MessageRowCell::Style
    {
        static constexpr qreal titleFontSize = 16;
        static constexpr qreal timeFontSize = 14;
    };

    explicit SystemMessageCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    Label *myMessage_text() const { return m_text; }
    Label *myMessage_time() const { return m_time; }

protected:
    void layoutContentView() override;

private:
    Label *m_text = nullptr;
    Label *m_time = nullptr;
};
