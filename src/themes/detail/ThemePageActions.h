#pragma once

#include "net/model/Entity_Theme.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class QDShareView;
class QObject;
class QWidget;
class ViewController;

// What the theme pages (ordinary and public-rating) do alike with the theme they show.
namespace ThemePageActions {

// The signed-in user's ID; none when nobody (or an empty ID) is signed in.
std::optional<QString> signedInUser();

// Shows the share panel over the key window, made on first use, with collect and then delete (own
// theme) or report; "已收藏" first when collected. Both blocks are set again each time.
void showSharePanel(QPointer<QDShareView> &panel, bool mine, bool collected,
                    std::function<void(quint64)> platformClicked, std::function<void(int)> functionClicked);

// Shares the theme to a platform with its text tagged by tag ("#主题#" and the like).
void shareTheme(const Entity_Theme &theme, const QString &tag, quint64 platform);

// The delete confirmation: "确定" (the first button) runs onConfirm while context lives.
void confirmDelete(QObject *context, const QString &message, std::function<void()> onConfirm);

// Only the author deletes a theme: the wire names the author, who must be the one signed in.
bool signedInUserMayDelete(const Entity_Theme &theme);

// The full-screen picture viewer over presenting, at index.
void showPictures(ViewController *presenting, const QStringList &addresses, int index);

// The "MediaID" of the first media item when it is a video; none otherwise.
std::optional<QString> firstVideoID(const QVariantList &mediaList);
// The "HDImageUrl" of the first media item; none when there is no item.
std::optional<QString> firstPicture(const QVariantList &mediaList);

// Plays a web address over the key window, growing from growsFrom; anything else is ignored.
void playVideo(const QString &path, QWidget *growsFrom);

// Pushes the personal page of a user over from, when the maker is set.
void openPersonalHome(ViewController *from, const QString &userID, const QString &userName);

} // namespace ThemePageActions
