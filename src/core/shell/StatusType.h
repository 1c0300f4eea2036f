#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "MytabBarViewController.h"
#include <functional>

class QDTabBarController;
class ViewController;

// One of the five tabs: its title, its glyph pair (everyday bar), its picture pair (picture bar)
// and the maker of its root screen.
struct ShellTab
{
    QString title;
    QString glyph;
    QString selectedGlyph;
    QString picture;
    QString selectedPicture;
    std::function<ViewController *()> makeRoot;
};

// The builders of the five-tab root. createWindController makes the everyday shell (home tab
// selected); rootViewController makes the picture shell of the older tab set and keeps it.
// Every call makes new tab roots, stacks and shell; nothing is reused.
class StatusType : public QObject
{
    Q_OBJECT
public:
    explicit StatusType(QObject *parent = nullptr);

    // The five tabs in order: home, videos, circles, discover, me.
    static QList<ShellTab> tabs();
    static QDTabBarController *createWindController();

    MytabBarViewController *rootViewController(const QString &identity);
    MytabBarViewController *_configuredRootViewController(const QString &identity);
    // The five stacks of the older tab set.
    QList<ViewController *> _configuredChildViewControllersStudent() const;
    // The last picture shell configured (nothing once it is gone).
    MytabBarViewController *rootViewController() const { return m_rootViewController; }

private:
    QPointer<MytabBarViewController> m_rootViewController;
};
