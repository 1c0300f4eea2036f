#pragma once

// Picking a picture as a user does in the personal screens: the sheet's album button, the picker's
// first photo, the crop preview's "确定"; and photos in the library to pick from.

#include "composer/QDSubImageViewController.h"
#include "platform/photos/ImagePicker.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include "Touch.h"

#include <QDir>
#include <QImageWriter>
#include <QtTest>

namespace PersonalPicking {

inline void addLibraryPhoto(const QString &name, QColor colour)
{
    const QDir dir(PhotoLibrary::folder() + QStringLiteral("/PhotoAlbum"));
    dir.mkpath(QStringLiteral("."));
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(QImageWriter(dir.filePath(name), "jpeg").write(image));
    PhotoLibrary::shared().clearCache();
}

// What the stack or the screen presents now.
inline ViewController *presentedOver(NavigationController *nav)
{
    if (ViewController *shown = nav->presentedViewController())
        return shown;
    return nav->topViewController() ? nav->topViewController()->presentedViewController() : nullptr;
}

// The sheet on the window must offer albumTitle; it is tapped, then the first photo and "确定".
inline void pickFromSheet(QWidget *window, NavigationController *nav, const QString &albumTitle)
{
    ActionSheet *sheet = nullptr;
    QTRY_VERIFY((sheet = window->findChildren<ActionSheet *>().value(0)));
    int album = -1;
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
        if (sheet->buttonTitleAtIndex(i) == albumTitle)
            album = i;
    QVERIFY(album >= 0);
    QVERIFY(Touch::tap(sheet->buttonAtIndex(album)));
    ImagePicker *picker = nullptr;
    QTRY_VERIFY((picker = qobject_cast<ImagePicker *>(presentedOver(nav))));
    QTRY_VERIFY(picker->photoGrid()->cellForItem(IndexPath{0, 0}));
    QVERIFY(Touch::tap(picker->photoGrid()->cellForItem(IndexPath{0, 0})));
    QDSubImageViewController *crop = nullptr;
    QTRY_VERIFY((crop = qobject_cast<QDSubImageViewController *>(presentedOver(nav))));
    QTRY_VERIFY(crop->determineButton() && crop->determineButton()->isVisible());
    QVERIFY(Touch::tap(crop->determineButton()));
    QTRY_VERIFY(!presentedOver(nav));
}

} // namespace PersonalPicking
