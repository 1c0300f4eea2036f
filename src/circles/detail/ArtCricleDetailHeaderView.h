#pragma once

#include "circles/CircleHeaderBase.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <memory>

class ArtCircleSearchCellModel;

class ArtCricleDetailHeaderViewDelegate
{
public:
    virtual ~ArtCricleDetailHeaderViewDelegate() = default;
    virtual void headerImageClick() = 0;
    virtual void joinClick() = 0;
    virtual void exitClick() = 0;
};

// The head of a circle's own page: the shared circle header filled from a circle record, whose
// counts arrive as display texts ("主题12"). The creator mark hides the button and leaves the
// private mark where it is.
class ArtCricleDetailHeaderView : public CircleHeaderBase
{
    Q_OBJECT
public:
    explicit ArtCricleDetailHeaderView(const QRect &frame, QWidget *parent = nullptr);

    void reloadData(const std::shared_ptr<ArtCircleSearchCellModel> &record);
    void chageBtnTitle(int circleType, int inClub);

    ArtCricleDetailHeaderViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ArtCricleDetailHeaderViewDelegate *delegate) { m_delegate.set(delegate); }

protected:
    void pictureTapped() override;
    void buttonTapped(bool join) override;

private:
    WeakDelegate<ArtCricleDetailHeaderViewDelegate> m_delegate;
};
