#pragma once

#include "platform/ui/BoxView.h"

#include <QString>
#include <QVariant>

class Button;
class ImageView;
class Label;
class RoundImageView;

// The layout both circle headers share (the channel page's and a circle's own page): a picture
// band W/5 high, the circle's icon overlapping its lower edge, theme and member counts on the
// strip below, a join or quit button at the right end of the strip and the private mark beside
// it. The headers differ in how they fill the counts, in their button rules and in whom they
// tell of taps.
class CircleHeaderBase : public BoxView
{
    Q_OBJECT
public:
    // The height is raised to the band plus the count strip when smaller.
    // placeholder: the picture shown until the remote ones arrive (empty: none).
    CircleHeaderBase(const QRect &frame, const QColor &background, const QString &placeholder,
                     QWidget *parent = nullptr);

    // Header height for the current screen width.
    static qreal heightForWidth(qreal w) { return w / 5 + 2 * w / 25; }

    // Shows the button with this title and puts the mark 40 pt left of it.
    void setJoinAndQuitButtonString(const QString &title);
    void isShowPrivateIcon(bool show);

    ImageView *backImage() const { return m_backImage; }
    RoundImageView *iconImage() const { return m_icon; }
    Label *themeLabel() const { return m_themeLabel; }
    Label *memberLabel() const { return m_memberLabel; }
    Button *joinButton() const { return m_button; }
    Label *privateMark() const { return m_private; }

protected:
    void loadPictures(const QVariant &backgroundUrl, const QVariant &iconUrl);
    // Sets a count label's text, as wide as the text (0 wide when !shown); the member label
    // follows the theme label.
    void placeCounts(const QString &themes, const QString &members, bool membersShown);
    void hideButtonMarkAtEnd();

    virtual void pictureTapped() = 0;
    // join: the button read "加入".
    virtual void buttonTapped(bool join) = 0;

    qreal m_w = 0;
    qreal m_band = 0; // picture band height
    qreal m_line = 0; // count strip height

private:
    void build(const QColor &background);

    QString m_placeholder;
    ImageView *m_backImage = nullptr;
    RoundImageView *m_icon = nullptr;
    Label *m_themeLabel = nullptr;
    Label *m_memberLabel = nullptr;
    Button *m_button = nullptr;
    Label *m_private = nullptr;
};
