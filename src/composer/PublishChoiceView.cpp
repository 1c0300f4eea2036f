/*
 * Shows a bottom sheet of three kind rows and a cancel button over a dimmed full-frame view. Each
 * choice becomes a composer built with a kind number: text passes 0, voice 1, pictures 2, video 3.
 * The rows, VideoComplete and takePhoto's saved photo all end in openComposer, which pushes the
 * composer on the home screen's navigation stack. Cancel only notifies the delegate. Home and the
 * tab bar are held by QPointer, so either may be gone when a choice is made.
 */
#include "PublishChoiceView.h"

#include "PostOnController.h"

#include "core/shell/MytabBarViewController.h"
#include "kit/image/ImageXuanzhuan.h"
#include "platform/photos/ImagePicker.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThreadPool>

PublishChoiceView::PublishChoiceView(const QRect &frame, ViewController *home, MytabBarViewController *tabbar,
                                     QWidget *parent)
    : QWidget(parent), m_home(home), m_tabbar(tabbar)
{
    setGeometry(frame);
    const qreal w = frame.width();
    const qreal h = frame.height();
    m_sheet = new QWidget(this);
    m_sheet->setGeometry(rect());

    const qreal width = w - 2 * Style::sideMargin;
    auto *box = new BoxView(Qt::white, m_sheet);
    BoxStyle look = box->box();
    look.cornerRadius = Style::cornerRadius;
    box->setBox(look);
    // The sheet is laid out from the bottom up. For a 667-high frame the box spans y 467 to 587,
    // and cancel spans 597 to 637.
    box->setGeometry(
        QRectF(Style::sideMargin, h - Style::boxBottom - 3 * Style::rowHeight, width, 3 * Style::rowHeight)
            .toRect());
    const QList<std::pair<int, QString>> rows{{kPicturesTag, QStringLiteral("图片")},
                                              {kVoiceTag, QStringLiteral("录音")},
                                              {kTextTag, QStringLiteral("文字")}};
    for (int i = 0; i < rows.size(); ++i) {
        auto *row = new Button(box);
        row->setTag(rows.at(i).first);
        row->setTitle(rows.at(i).second);
        row->setTitleFont(Fonts::system(Style::titleSize));
        row->setTitleColor(Style::rowTitle);
        row->setGeometry(QRectF(0, i * Style::rowHeight, width, Style::rowHeight).toRect());
        connect(row, &Button::clicked, this, &PublishChoiceView::buttonClick);
        m_buttons.append(row);
        // A 1-pixel rule lies on the top edge of every row but the first. It is created after the
        // row, so it draws over it.
        if (i > 0) {
            auto *rule = new BoxView(Style::rule, box);
            rule->setGeometry(QRectF(0, i * Style::rowHeight, width, 1).toRect());
        }
    }
    auto *cancel = new Button(m_sheet);
    cancel->setTag(kCancelTag);
    cancel->setTitle(QStringLiteral("取消"));
    cancel->setTitleFont(Fonts::system(Style::titleSize));
    cancel->setTitleColor(Qt::white);
    cancel->setBackgroundColor(Style::cancelBack);
    cancel->setCornerRadius(Style::cornerRadius);
    cancel->setGeometry(
        QRectF(Style::sideMargin, h - Style::cancelBottom - Style::rowHeight, width, Style::rowHeight)
            .toRect());
    connect(cancel, &Button::clicked, this, &PublishChoiceView::buttonClick);
    // m_buttons holds the three rows and then cancel. button(tag) searches this list, so
    // kCameraTag, which has no button, gives nullptr.
    m_buttons.append(cancel);
}

void PublishChoiceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The whole view is filled with half-transparent black, not just the sheet, which dims
    // everything beneath it.
    painter.fillRect(rect(), Style::dim);
}

Button *PublishChoiceView::button(int tag) const
{
    for (Button *b : m_buttons)
        if (b->tag() == tag)
            return b;
    return nullptr;
}

void PublishChoiceView::buttonClick(Button *button)
{
    // A null sender counts as tag 0 and falls through to default, doing nothing.
    switch (button ? button->tag() : 0) {
    case kPicturesTag:
        openComposer(QString(), 2);
        break;
    case kVoiceTag:
        openComposer(QString(), 1);
        break;
    case kTextTag:
        openComposer(QString(), 0);
        break;
    case kCancelTag:
        if (PublishChoiceViewDelegate *delegate = m_delegate.get())
            delegate->clickCancel();
        break;
    default:
        break;
    }
}

void PublishChoiceView::VideoComplete(const QVariantMap &info)
{
    openComposer(info.value(QStringLiteral("FilePath")).toString(), 3);
}

void PublishChoiceView::openComposer(const QString &path, int kind)
{
    // The sheet is hidden first, so it stays hidden even when no composer is built or no
    // navigation controller is found. In the second case the composer is deleted, because nothing
    // took it.
    hide();
    PostOnController *composer = PostOnController::initWithImage(path, kind);
    if (!composer)
        return;
    if (m_tabbar && m_tabbar->showButtonView())
        m_tabbar->showButtonView()->hide();
    NavigationController *nav = m_home ? m_home->navigationController() : nullptr;
    if (!nav) {
        delete composer;
        return;
    }
    nav->pushViewController(composer, true);
}

void PublishChoiceView::takePhoto()
{
    hide();
    if (!ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera)) {
        (new AlertView(QStringLiteral("Error"), QStringLiteral("你没有摄像头"), QStringLiteral("Drat!")))
            ->show();
        return;
    }
    if (!m_home)
        return;
    auto *picker = new ImagePicker;
    picker->setSourceType(ImagePicker::SourceType::Camera);
    picker->setAllowsEditing(false);
    // The callbacks can outlive both the home screen and this view, so they hold guarded pointers
    // and check them before use.
    QPointer<ViewController> home = m_home;
    QPointer<PublishChoiceView> self(this);
    connect(picker, &ImagePicker::didFinishPicking, this,
            [home, self](const QImage &bitmap, QImageIOHandler::Transformations orientation) {
                if (home)
                    home->dismissViewController(true);
                // The photo is turned upright before saving, so the file needs no orientation
                // data.
                const QImage upright =
                    ImageXuanzhuan::fixOrientation(
                        OrientedImage{bitmap, OrientedImage::fromTransformations(orientation)})
                        .bitmap;
                const QString path = AppPaths::documentFile(Style::photoName());
                // Encoding a camera photo takes long enough to stall the screen: done on a worker.
                QThreadPool::globalInstance()->start([self, upright, path] {
                    // A quality of 0.5 becomes 50 on QImage's 0 to 100 scale.
                    upright.save(path, "JPG", int(Style::photoQuality * 100));
                    // The result is queued back to the application object's thread. There self is
                    // checked again, since the view may be destroyed while the photo saves.
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(),
                        [self, path] {
                            if (self)
                                self->photoSaved(path);
                        },
                        Qt::QueuedConnection);
                });
            });
    // Cancelling only dismisses the picker, and the sheet stays hidden.
    connect(picker, &ImagePicker::didCancel, this, [home] {
        if (home)
            home->dismissViewController(true);
    });
    m_home->presentViewController(picker, true);
}

void PublishChoiceView::photoSaved(const QString &path)
{
    // A camera photo opens the composer with the pictures kind, but with the saved file's path.
    openComposer(path, 2);
}
