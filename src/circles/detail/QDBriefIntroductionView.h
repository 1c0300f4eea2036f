#pragma once

#include "BriefIntroductionModel.h"

#include "platform/ui/BoxView.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/WeakDelegate.h"

class BoxView;
class Label;
class QDLeftRightStrButton;

class QDBriefIntroductionViewDelegate
{
public:
    virtual ~QDBriefIntroductionViewDelegate() = default;
    virtual void memeberClick() = 0;
};

// A block of the circle introduction. Kind 0: the heading "本圈简介" over the description.
// Kind 1: the member row (title and ">") over a strip of member heads, seven empty heads until
// members arrive. A head opens that member's home page on the delegate's stack.
class QDBriefIntroductionView : public BoxView, public CollectionViewDataSource, public CollectionViewDelegate
{
    Q_OBJECT
public:
    enum Kind
    {
        Description = 0,
        Members = 1,
    };
    static constexpr int placeholderCount = 7;

    QDBriefIntroductionView(const QRect &frame, int briefType, QWidget *parent = nullptr);

    int briefType() const { return m_type; }
    // Description (kind 0), row title (kind 1), and the members to show when there are any.
    void jianJieChengYuan(const QString &description, const QString &title,
                          const BriefIntroductionModelList &members);
    void setTitleString(const QString &title);
    void setBriefIntroductionString(const QString &text);

    QDBriefIntroductionViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(QDBriefIntroductionViewDelegate *delegate) { m_delegate.set(delegate); }

    Label *titleLabel() const { return m_title; }
    Label *descriptionLabel() const { return m_description; }
    QDLeftRightStrButton *memberRow() const { return m_row; }
    CollectionView *strip() const { return m_strip; }
    const BriefIntroductionModelList &members() const { return m_members; }

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

signals:
    // The block's height changed (a description longer than the block).
    void heightChanged();

private:
    void createQDBriefIntroductionViewType(int type);
    void changeSelfFrame();

    int m_type = 0;
    qreal m_unit = 0; // a twelfth of the screen width
    Label *m_title = nullptr;
    BoxView *m_line = nullptr;
    Label *m_description = nullptr;
    QDLeftRightStrButton *m_row = nullptr;
    CollectionView *m_strip = nullptr;
    BriefIntroductionModelList m_members;
    WeakDelegate<QDBriefIntroductionViewDelegate> m_delegate;
};
