#pragma once

#include "core/base/MasterForMyController.h"

class MyArtCircleDaZhongView;
class MyArtCircleThemeView;
class MyArtCircleWenDaView;
class SegmentedControl;

// The themes one user posted, as three lists on top of each other switched by "主题", "问答" and
// "大众评分" in the bar. Each list loads itself once; switching only shows another.
class MyArtCircleVC : public MasterForMyController
{
    Q_OBJECT
public:
    explicit MyArtCircleVC(QObject *parent = nullptr);

    QString userID() const { return m_userID; }
    // Read once, when the view loads; empty means the signed-in user.
    void setUserID(const QString &userID) { m_userID = userID; }

    SegmentedControl *segCtr() const { return m_segCtr; }
    MyArtCircleThemeView *themeView() const { return m_themeView; }
    MyArtCircleWenDaView *wenDaView() const { return m_wenDaView; }
    MyArtCircleDaZhongView *daZhongView() const { return m_daZhongView; }

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    void changeShowSegView();

    QString m_userID;
    SegmentedControl *m_segCtr = nullptr;
    int m_segSelectedIndex = 0;
    MyArtCircleThemeView *m_themeView = nullptr;
    MyArtCircleWenDaView *m_wenDaView = nullptr;
    MyArtCircleDaZhongView *m_daZhongView = nullptr;
};
