#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The owner side of a side drawer: the tab root that opened it hears of taps on its rows, head,
// settings row and (while nobody is signed in) sign-in button.
class CreateSideBarViewDelegate
{
public:
    virtual ~CreateSideBarViewDelegate() = default;
    // A menu row was tapped: 0 messages, 1 points shop, 2 points rules, 3 level rights, 4 invitation.
    virtual void clickCellTag(int row) = 0;
    // The head (or name) in the drawer was tapped.
    virtual void sideViewsHeadClick(QWidget *headButton) = 0;
    // The settings row was tapped.
    virtual void sideViewsSheZhiClick() = 0;
    // The sign-in button was tapped while nobody is signed in.
    virtual void sideViewsHeadQianDaoClickLogin() = 0;
};

// What a tab root needs of its side drawer (CreateSideBarView implements it).
class SideBar
{
public:
    virtual ~SideBar() = default;
    // Slides the drawer in and refreshes it.
    virtual void showSideBarVC() = 0;
    // The user's level as decimal text ("0" until the server said otherwise).
    virtual QString Level() const = 0;
};

// Makes the drawer of one tab root: the owner to report to and the identity selector ("0").
// The tab root owns the result and deletes it with itself.
using SideBarFactory =
    std::function<std::unique_ptr<SideBar>(CreateSideBarViewDelegate *owner, const QString &userType)>;
