#pragma once

#include "platform/ui/BoxView.h"
#include "platform/ui/scroll/WeakDelegate.h"

class BoxView;
class Button;
class ImageView;
class Label;
class RoundImageView;

// What the circle header reports to its page.
class TMClubHeaderViewDelegate
{
public:
    virtual ~TMClubHeaderViewDelegate() = default;
    virtual void headerImageClick() = 0;
    virtual void JoinButtonClick() = 0;
    virtual void exitButtonClick() = 0;
};

// The head of a circle page: the circle's picture band, its icon, theme and member counts, a
// join or quit button for the circles that offer one, and the private mark.
class TMClubHeaderView : public BoxView
{
    Q_OBJECT
public:
    // The height is raised to the band plus the count line when smaller.
    explicit TMClubHeaderView(const QRect &frame, QWidget *parent = nullptr);

    void setImage(const QVariant &backgroundUrl, const QVariant &iconUrl);
    void setLableString(const QString &themeCount, const QString &memberCount);
    void setJoinAndQuitButtonString(const QString &title);
    // Type 2 offers "退出" to a member (inUse non-zero) and "加入" otherwise; other types none.
    void chageBtnTitle(int circleType, int inClub);
    void isShowPrivateIcon(bool show);

    TMClubHeaderViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TMClubHeaderViewDelegate *delegate) { m_delegate.set(delegate); }

    ImageView *backImage() const { return m_backImage; }
    RoundImageView *iconImage() const { return m_icon; }
    Label *themeLabel() const { return m_themeLabel; }
    Label *memberLabel() const { return m_memberLabel; }
    Button *joinButton() const { return m_button; }
    Label *privateMark() const { return m_private; }

private:
    void createTMClubHeaderView();
    void JoinAndQuitButtonClick();

    qreal m_w = 0;
    qreal m_band = 0; // picture band height
    qreal m_line = 0; // count line height
    BoxView *m_back = nullptr;
    ImageView *m_backImage = nullptr;
    RoundImageView *m_icon = nullptr;
    Label *m_themeLabel = nullptr;
    Label *m_memberLabel = nullptr;
    Button *m_button = nullptr;
    Label *m_private = nullptr;
    WeakDelegate<TMClubHeaderViewDelegate> m_delegate;
};
