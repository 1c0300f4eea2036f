#pragma once

#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QImage>
#include <QRectF>

class Button;
class MyScrollerView;

// Receives the cut-out picture.
class QDSubImageViewControllerDelegate
{
public:
    virtual ~QDSubImageViewControllerDelegate() = default;
    virtual void selectImageView(const QImage &picture) = 0;
};

// The crop preview, presented modally: the picture moved and zoomed behind a clear crop window
// with everything else darkened. "确定" hands over what the crop window shows, as a picture of
// exactly the window's size in points; "返回" leaves without a result.
class QDSubImageViewController : public ViewController
{
    Q_OBJECT
public:
    QDSubImageViewController(const QImage &image, const QRectF &cutViewFrame, QObject *parent = nullptr);
    // A picture of the application's resources, by name.
    QDSubImageViewController(const QString &imageUrl, const QRectF &cutViewFrame, QObject *parent = nullptr);

    void setQDSubDelegate(QDSubImageViewControllerDelegate *delegate) { m_delegate.set(delegate); }
    int qdSubImageType() const { return m_qdSubImageType; }
    QRectF rectScrollView() const { return m_rectScrollView; }
    MyScrollerView *scroller() const { return m_scroller; }
    Button *backButton() const { return m_back; }
    Button *determineButton() const { return m_determine; }

    void backClick();
    void determineClick();
    // A screen-sized picture, black at half opacity, with the crop window cleared.
    QImage getSubCenterClear() const;
    // The whole page as shown, one pixel per point.
    QImage getSnapshotImage();
    static QImage getSubImage(const QRectF &rect, const QImage &image);

protected:
    void viewDidLoad() override;

private:
    QImage m_pickerImage;
    QString m_imageUrl;
    int m_qdSubImageType = 1;
    QRectF m_rectScrollView;
    WeakDelegate<QDSubImageViewControllerDelegate> m_delegate;
    MyScrollerView *m_scroller = nullptr;
    Button *m_back = nullptr;
    Button *m_determine = nullptr;
};
