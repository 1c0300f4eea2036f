/*
 * Builds four square glyph buttons in a row, tagged 66 to 69, and reports the tag of each tapped
 * button to the weakly held delegate.
 */
#include "QDPubButtonView.h"

#include "kit/ui/Palette.h"
#include "kit/ui/PubIconButton.h"
#include "platform/ui/Label.h"

QDPubButtonView::QDPubButtonView(qreal width, QWidget *parent) : QWidget(parent)
{
    // Example: a width of 360 gives sides of 60, buttons at x 10, 80, 150 and 220, and a view
    // height of 70.
    const qreal s = side(width);
    resize(qRound(width), qRound(s + 10));
    const QString glyphs[] = {QStringLiteral("Ã"), QStringLiteral("Õ"), QStringLiteral("œ"),
                              QStringLiteral("Œ")};
    for (int i = 0; i < 4; ++i) {
        auto *button = new PubIconButton(this);
        button->setIsView(true);
        button->setIconFont(30);
        button->setIconText(glyphs[i]);
        button->setTextColor(Palette::barGrey);
        button->setBorder(1, Palette::formGrey);
        button->setTag(kAlbum + i);
        button->setGeometry(QRectF(10 + i * (s + 10), 10, s, s).toRect());
        const int tag = kAlbum + i;
        connect(button, &Button::clicked, this, [this, tag] {
            if (QDPubButtonViewDelegate *delegate = m_delegate.get())
                delegate->qdPubButtonChoose(tag);
        });
        m_buttons.append(button);
    }
}

PubIconButton *QDPubButtonView::button(int tag) const
{
    // Maps a tag back to its list index; a tag outside 66 to 69 gives null.
    return m_buttons.value(tag - kAlbum);
}
