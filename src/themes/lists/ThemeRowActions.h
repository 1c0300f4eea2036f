#pragma once

#include "kit/share/QDShareView.h"
#include "platform/ui/ViewController.h"
#include "themes/lists/ThemeListKind.h"
#include "themes/model/QDDataModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ThemeRequests;
class ThemeRows;

// What a tap on a theme row does, wherever theme rows are listed (the theme lists, a circle's
// channel page): the theme page, the author's home page, the photo browser, the adverts' pages,
// and the share panel with report or delete. The list keeps its rows, its bar and its likes and
// hands the tapped row's record here.
class ThemeRowActions : public QObject
{
    Q_OBJECT
public:
    ThemeRowActions(ThemeListKind kind, QObject *parent);
    ~ThemeRowActions() override;

    // The screen that pushes what a row opens and presents sign-in and pictures.
    ViewController *screen() const { return m_screen; }
    void setScreen(ViewController *screen) { m_screen = screen; }
    // Page 1 of the list again: after a delete here, and after one on a theme page a row opened
    // when the kind asks for that.
    void setReload(std::function<void()> reload) { m_reload = std::move(reload); }
    QDShareView *shareView() const { return m_shareView; }

    // True when someone is signed in; otherwise presents sign-in and answers false.
    bool gateSignIn();
    // The row itself: the theme's page.
    void rowTapped(const QDDataModel &row);
    // The author's head: their home page, after the sign-in check.
    void headTapped(const QDDataModel &row);
    // A single picture opens the browser; a video opens the theme's page.
    void pictureTapped(const QDDataModel &row);
    // A picture of a grid, in the browser at index.
    void picturesTapped(const QStringList &largePictures, int index);
    // A banner advert of the row, after the sign-in check.
    void advertTapped(const QDDataModel &row, int advertIndex);
    // A link advert, after the sign-in check.
    void advertLinkTapped(const QString &url, const QString &title);
    // A button of the row's bar, once the list has checked the sign-in; like runs the list's own.
    void barButtonTapped(ThemeListKind::Button button, const QDDataModel &row,
                         const std::function<void()> &like);
    // The bar's button with that tag over the rows' open row: the bar folds, then, once someone
    // is signed in, the kind's button in that place acts; like runs the list's own for the row.
    void barTapped(ThemeRows *rows, int tag, const std::function<void(const QDDataModel &row)> &like);

private:
    void openDetail(const QString &themeID, bool respons, bool withDeleteCallback);
    void push(ViewController *screen);
    void openWebPage(const QString &title, const QString &url);
    void showShareView(bool mine);
    void shareClicked(quint64 platform);
    void functionClicked(int action);
    void deleteEntity();
    // A report or delete answered: doneText on success, the kind's failure toasts otherwise.
    bool actionAnswered(bool replied, bool succeeded, const QString &doneText);

    ThemeListKind m_kind;
    ThemeRequests *m_requests = nullptr;
    QPointer<ViewController> m_screen;
    QPointer<QDShareView> m_shareView;
    std::optional<QDDataModel> m_entity;
    std::function<void()> m_reload;
};
