#pragma once

#include "circles/CircleHeaderBase.h"
#include "platform/ui/scroll/WeakDelegate.h"

// What the circle header reports to its page.
class TMClubHeaderViewDelegate
{
public:
    virtual ~TMClubHeaderViewDelegate() = default;
    virtual void headerImageClick() = 0;
    virtual void JoinButtonClick() = 0;
    virtual void exitButtonClick() = 0;
};

// The head of a channel page of the circles tab: the shared circle header filled from the circle
// information, the counts prefixed here and the member count left out below one.
class TMClubHeaderView : public CircleHeaderBase
{
    Q_OBJECT
public:
    // The height is raised to the band plus the count line when smaller.
    explicit TMClubHeaderView(const QRect &frame, QWidget *parent = nullptr);

    void setImage(const QVariant &backgroundUrl, const QVariant &iconUrl);
    void setLableString(const QString &themeCount, const QString &memberCount);
    // Type 2 offers "退出" to a member (inUse non-zero) and "加入" otherwise; other types none.
    void chageBtnTitle(int circleType, int inClub);

    TMClubHeaderViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TMClubHeaderViewDelegate *delegate) { m_delegate.set(delegate); }

protected:
    void pictureTapped() override;
    void buttonTapped(bool join) override;

private:
    WeakDelegate<TMClubHeaderViewDelegate> m_delegate;
};
