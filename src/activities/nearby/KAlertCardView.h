#pragma once

#include "KNeighbouringModel.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class ImageView;
class Label;

class KAlertCardViewDelegate
{
public:
    virtual ~KAlertCardViewDelegate() = default;
    virtual void iconViewClickJumpToPersonInfo(const QString &userId, const QString &userName) = 0;
};

// The square name card of one nearby user: place, head (also blurred behind the card), name with
// sex, age and level badges, identity line, five counters, and a large glyph over a user the
// viewer already follows. A tap on the head asks the delegate to open the user's page.
class KAlertCardView : public QWidget
{
    Q_OBJECT
public:
    explicit KAlertCardView(const QRect &frame, QWidget *parent = nullptr);

    const KNeighbouringModel &NeighbouringModel() const { return m_model; }
    void setNeighbouringModel(const KNeighbouringModel &model);
    void setDelegate(KAlertCardViewDelegate *delegate) { m_delegate = delegate; }
    void hiddenBackgroundView();
    // Frozen, the card is painted from one picture of itself (taken now), so moving it costs a
    // picture's drawing; thawed, it is live again.
    void setFrozen(bool frozen);
    bool isFrozen() const { return !m_face.isNull(); }

    // Full years from birth ("yyyy-MM-dd") to today; 0 for text that is not such a date.
    static int ageWithDateOfBirth(const QString &birthday, const QDate &today);
    // The identity line: "学生 | 高二 | 音乐", "老师 | 美术", "机构" ...
    static QString identityLine(int userType, int grade, const QString &subjectId);
    static QString sexGlyph(int sex);
    // A head picture filling a circle of side with a white border, drawn once per picture.
    static QPixmap headPicture(const QPixmap &head, int side, qreal border);

    Label *locationLabel() const { return m_locationLabel; }
    Label *nameLabel() const { return m_nameLabel; }
    Label *sexLabel() const { return m_sexLabel; }
    Label *ageLabel() const { return m_ageLabel; }
    Label *levelLabel() const { return m_levelLabel; }
    Label *identityLabel() const { return m_identityLabel; }
    Label *loveLabel() const { return m_loveLabel; }
    ImageView *iconImageView() const { return m_iconImageView; }
    ImageView *fuzzyImageView() const { return m_fuzzyImageView; }
    QStringList counterTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildCard();
    void iconViewTapClick();
    void showHead();

    KNeighbouringModel m_model;
    KAlertCardViewDelegate *m_delegate = nullptr;
    QWidget *m_base = nullptr;
    QPixmap m_face;
    QWidget *m_bottomView1 = nullptr;
    QWidget *m_bottomView2 = nullptr;
    ImageView *m_fuzzyImageView = nullptr;
    Label *m_locationLabel = nullptr;
    ImageView *m_iconImageView = nullptr;
    Label *m_nameLabel = nullptr;
    Label *m_sexLabel = nullptr;
    Label *m_ageLabel = nullptr;
    Label *m_levelLabel = nullptr;
    Label *m_identityLabel = nullptr;
    Label *m_visitCount = nullptr;
    Label *m_attentionCountLabel = nullptr;
    Label *m_fansCountLabel = nullptr;
    Label *m_dynamicCountLabel = nullptr;
    Label *m_videoCountLabel = nullptr;
    Label *m_loveLabel = nullptr;
};
