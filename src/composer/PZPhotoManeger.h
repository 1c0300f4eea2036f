/*
 * Declares the manager that holds the viewer and its delegates. The viewer is created and filled
 * by setUpPhotoData, and changePhotoScroll moves its selection afterwards.
 */
#pragma once

#include "QDDownView.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class ImageView;
class QDDownViewDelegate;

// Opens the picked-pictures viewer with its selection bar; a new manager for every opening.
class PZPhotoManeger : public QObject
{
    Q_OBJECT
public:
    // Returns a new manager without a parent, which the caller must delete.
    static PZPhotoManeger *maneger();

    QDDownView *downView() const { return m_downView; }
    void setMydelegate(QDDownViewDelegate *delegate) { m_mydelegate = delegate; }
    void setDelegate(QObject *delegate) { m_delegate = delegate; }

    void showLocalPhotoViewer(const QList<ImageView *> &views, ImageView *selected);
    void showNetworkPhotoViewer(const QList<ImageView *> &views, const QStringList &urls,
                                ImageView *selected);
    void setUpPhotoData(const QList<ImageView *> &views, ImageView *selected, const QStringList &urls,
                        int type);
    void changePhotoScroll(int index);

private:
    // Guarded so that a deleted viewer reads as null and is made again.
    QPointer<QDDownView> m_downView;
    // A plain pointer: it is not cleared if that delegate is destroyed.
    QDDownViewDelegate *m_mydelegate = nullptr;
    QPointer<QObject> m_delegate;
};
