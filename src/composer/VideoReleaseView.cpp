/*
 * Shows the attached video's thumbnail as a button, with a small delete badge on its top-right
 * corner. Both clicks go to the delegate, and each resize or path change rebuilds the layout and
 * the cropped thumbnail.
 */
#include "VideoReleaseView.h"

#include "kit/ui/Palette.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"

#include <QImage>
#include <QPainter>

namespace {

// The picture cut to the button's aspect, filling it.
QPixmap filled(const QImage &image, QSize size)
{
    // A null picture or an empty target gives an empty pixmap.
    if (image.isNull() || size.isEmpty())
        return {};
    const QImage scaled = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The picture is scaled to cover the size and then cropped at the centre. For example, 200x100
    // into 80x80 scales to 160x80 and keeps x 40 to 119.
    return QPixmap::fromImage(scaled.copy((scaled.width() - size.width()) / 2,
                                          (scaled.height() - size.height()) / 2, size.width(),
                                          size.height()));
}

} // namespace

VideoReleaseView::VideoReleaseView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_pictureBtn = new Button(this);
    // Passes the current video path, so the delegate gets whatever path was set last.
    connect(m_pictureBtn, &Button::clicked, this, [this] {
        if (VideoReleaseViewDelegate *delegate = m_delegate.get())
            delegate->videoImageClick(m_videoPath);
    });
    m_fork = new Button(this);
    m_fork->setTitle(QStringLiteral("ø"));
    m_fork->setTitleFont(Fonts::icon(15));
    m_fork->setTitleColor(Palette::salmon);
    m_fork->setBackgroundColor(QColor(0, 0, 0, 128));
    m_fork->setCornerRadius(11);
    connect(m_fork, &Button::clicked, this, [this] {
        if (VideoReleaseViewDelegate *delegate = m_delegate.get())
            delegate->videoBackCLick();
    });
    layoutViews();
}

void VideoReleaseView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void VideoReleaseView::layoutViews()
{
    const int h = height();
    // For a height of 100, the thumbnail is 100x80 at (20, 10), and the 22x22 badge sits at (110,
    // 0), straddling the corner.
    const QRect thumb(20, 10, h, qMax(0, h - 20));
    m_pictureBtn->setGeometry(thumb);
    m_fork->setGeometry(thumb.right() + 1 - 10, thumb.top() - 10, 22, 22);
    // Raised so the badge, which overlaps the thumbnail, stays clickable above it.
    m_fork->raise();
    m_pictureBtn->setImage(filled(m_thumbnail, thumb.size()));
}

void VideoReleaseView::setVideoPath(const QString &videoPath, const QString &imagePath)
{
    m_videoPath = videoPath;
    m_imagePath = imagePath;
    m_thumbnail = QImage(imagePath);
    // An unreadable image path falls back to a bundled placeholder at 140x100.
    if (m_thumbnail.isNull())
        m_thumbnail = ImageNamed::pixmap(QStringLiteral("图片.png"), QSizeF(140, 100)).toImage();
    layoutViews();
}

void VideoReleaseView::setIsShowDelete(bool hide)
{
    // Stores the argument as given, so true means the badge is hidden.
    m_isShowDelete = hide;
    m_fork->setHidden(hide);
}

void VideoReleaseView::clearData()
{
    m_videoPath = QString(QLatin1String(""));
    m_imagePath = QString(QLatin1String(""));
    // No relayout happens here; the button's image is cleared directly.
    m_thumbnail = QImage();
    m_pictureBtn->setImage(QPixmap());
}
