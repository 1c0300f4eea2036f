/*
 * Shows a picture, either given directly or loaded from the application's resources by name,
 * inside a scroller sized to the crop rectangle. A black page back sits behind it and paints the
 * picture where it lies outside the crop window. Above it come a half-black overlay with the
 * window cleared and a white frame around the window. The back holds a reference to the
 * controller's scroller pointer, so it sees the scroller once viewDidLoad creates it, and it
 * repaints on every move the scroller reports. On confirm, the whole page is rendered to a
 * screen-sized image at one pixel per point. The crop rectangle is copied out and given to the
 * delegate, and the controller then dismisses itself.
 */
#include "QDSubImageViewController.h"

#include "MyScrollerView.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"

#include <QPainter>

namespace {
// The page's back: black, with the picture drawn where it lies outside the crop window too.
class PageBack : public QWidget
{
public:
    // The scroller is held as a reference to the caller's pointer rather than a copy of it. The
    // back is built before the scroller exists and picks it up once the pointer is set.
    PageBack(QWidget *parent, MyScrollerView *&scroller) : QWidget(parent), m_scroller(scroller) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        // Until the scroller exists, or while its picture view is hidden, the back stays plain
        // black.
        if (!m_scroller || !m_scroller->photoImageView()->isVisible())
            return;
        // pictureRect is in the scroller's coordinates. Shifting it by the scroller's position
        // puts it in the page's coordinates, which the back uses because it is placed at the
        // screen bounds on the same page.
        const QRectF picture = m_scroller->pictureRect().translated(m_scroller->pos());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The source rectangle is the whole pixmap in device-independent units, stretched to fill
        // the picture rectangle.
        painter.drawPixmap(picture, m_scroller->photoImageView()->image(),
                           QRectF(QPointF(), m_scroller->photoImageView()->image().deviceIndependentSize()));
    }

private:
    MyScrollerView *&m_scroller;
};

Button *titleButton(QWidget *parent, const QString &title, QRect frame)
{
    auto *button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(Fonts::system(16));
    button->setGeometry(frame);
    button->show();
    return button;
}
} // namespace

QDSubImageViewController::QDSubImageViewController(const QImage &image, const QRectF &cutViewFrame,
                                                   QObject *parent)
    : ViewController(parent), m_pickerImage(image), m_qdSubImageType(1), m_rectScrollView(cutViewFrame)
{
}

QDSubImageViewController::QDSubImageViewController(const QString &imageUrl, const QRectF &cutViewFrame,
                                                   QObject *parent)
    : ViewController(parent), m_imageUrl(imageUrl), m_qdSubImageType(0), m_rectScrollView(cutViewFrame)
{
}

void QDSubImageViewController::viewDidLoad()
{
    QWidget *page = view();
    View::setBackgroundColor(page, Qt::black);
    // Type 1 uses the picked image. Otherwise the named resource is drawn at its natural size, or
    // a null image is used when no resource has that name.
    const QImage picture = m_qdSubImageType == 1 ? m_pickerImage
                           : ImageNamed::exists(m_imageUrl)
                               ? ImageNamed::pixmap(m_imageUrl, ImageNamed::naturalSize(m_imageUrl)).toImage()
                               : QImage();
    // Created before the scroller so that it stacks beneath it.
    auto *back = new PageBack(page, m_scroller);
    back->setGeometry(ScreenMetrics::bounds().toRect());
    back->show();
    m_scroller = new MyScrollerView(m_rectScrollView.toRect(), picture, page);
    m_scroller->show();
    // Each reported move repaints the back, so the picture outside the window follows the picture
    // inside it.
    connect(m_scroller, &MyScrollerView::pictureMoved, back, qOverload<>(&QWidget::update));

    // Stacked above the scroller, with interaction turned off so touches pass through to the
    // scroller.
    auto *darkening = new ImageView(page);
    darkening->setContentMode(ImageView::ContentMode::AspectFit);
    darkening->setImage(QPixmap::fromImage(getSubCenterClear()));
    darkening->setGeometry(ScreenMetrics::bounds().toRect());
    View::setUserInteractionEnabled(darkening, false);
    darkening->show();

    auto *frame = new BoxView(Qt::transparent, page);
    frame->setBorder(1, Qt::white);
    frame->setGeometry(m_rectScrollView.toRect());
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->show();

    m_back = titleButton(page, QStringLiteral("返回"), QRect(20, 20, 50, 30));
    connect(m_back, &Button::clicked, this, [this] { backClick(); });
    m_determine = titleButton(page, QStringLiteral("确定"), QRect(int(ScreenMetrics::W()) - 70, 20, 50, 30));
    connect(m_determine, &Button::clicked, this, [this] { determineClick(); });
}

QImage QDSubImageViewController::getSubCenterClear() const
{
    // Clear composition replaces the destination pixels with transparency. Painting transparent in
    // the default mode would leave the half-black fill unchanged.
    QImage image(ScreenMetrics::size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 0, 128));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(m_rectScrollView, Qt::transparent);
    return image;
}

QImage QDSubImageViewController::getSnapshotImage()
{
    QImage image(ScreenMetrics::size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A ratio of 1 makes one pixel per point, so the crop rectangle in points indexes the image
    // directly.
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::black);
    view()->render(&image);
    return image;
}

QImage QDSubImageViewController::getSubImage(const QRectF &rect, const QImage &image)
{
    return image.copy(rect.toRect());
}

void QDSubImageViewController::backClick()
{
    dismissViewController(true);
}

void QDSubImageViewController::determineClick()
{
    // The overlay is clear inside the window, so the copied region shows the picture undimmed.
    const QImage cut = getSubImage(m_rectScrollView, getSnapshotImage());
    // The delegate is held weakly. If it is gone, no picture is sent, but the controller still
    // dismisses.
    if (QDSubImageViewControllerDelegate *receiver = m_delegate.get())
        receiver->selectImageView(cut);
    dismissViewController(true);
}
