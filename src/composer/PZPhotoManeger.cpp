/*
 * Forwards the viewer calls to one QDDownView that is created on first use and recreated if it has
 * been deleted.
 */
#include "PZPhotoManeger.h"

#include "QDDownView.h"

PZPhotoManeger *PZPhotoManeger::maneger()
{
    // Every call returns a new object without a parent; the caller owns it.
    return new PZPhotoManeger;
}

void PZPhotoManeger::showLocalPhotoViewer(const QList<ImageView *> &views, ImageView *selected)
{
    setUpPhotoData(views, selected, {}, 0);
}

void PZPhotoManeger::showNetworkPhotoViewer(const QList<ImageView *> &views, const QStringList &urls,
                                            ImageView *selected)
{
    // Type 0 shows local pictures and type 1 shows network ones from urls.
    setUpPhotoData(views, selected, urls, 1);
}

void PZPhotoManeger::setUpPhotoData(const QList<ImageView *> &views, ImageView *selected,
                                    const QStringList &urls, int type)
{
    if (!m_downView)
        m_downView = new QDDownView;
    // The delegate is set again on every opening, so a changed m_mydelegate takes effect.
    m_downView->setQDDownDelegate(m_mydelegate);
    m_downView->setDownViewUpPhotoData(views, selected, urls, type);
    m_downView->bringSelectBtn();
}

void PZPhotoManeger::changePhotoScroll(int index)
{
    // Does nothing before any viewer has been opened.
    if (m_downView)
        m_downView->changeCellSelect(index);
}
