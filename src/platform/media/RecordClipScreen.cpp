/*
 * Shows the video files of one folder as pickable rows in place of a camera. The constructor lists
 * the files; viewDidLoad builds the bar and one disabled row per clip; each row reads its clip's
 * duration and first frame through VideoStillsGrab and is enabled only when the duration fits the
 * settings. Picking writes the thumbnail to a file, dismisses the screen and calls the completion;
 * cancelling dismisses and calls the cancel callback; m_done lets only one of them run.
 */
#include "RecordClipScreen.h"

#include "VideoStills.h"

#include "platform/kits/Kits.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SystemPalette.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {
// Name filters for the folder listing; files with other extensions never become rows.
const QStringList kClipPatterns{QStringLiteral("*.mp4"), QStringLiteral("*.mov"), QStringLiteral("*.avi"),
                                QStringLiteral("*.m4v")};

QColor tintOf(const VideoRecordSettings &settings)
{
    // A negative first tint component means no tint was set, so system blue is used; otherwise the
    // three components are read as RGB fractions.
    if (settings.tint[0] < 0)
        return SystemPalette::systemBlue;
    return QColor::fromRgbF(float(settings.tint[0]), float(settings.tint[1]), float(settings.tint[2]));
}

// Under a minute it shows tenths (12.34 gives "12.3 秒"); from 60 s on it rounds to whole seconds
// as mm:ss, so 75.6 gives "01:16".
QString clockText(double seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1 秒").arg(QString::number(seconds, 'f', 1));
    const int whole = qRound(seconds);
    return QStringLiteral("%1:%2")
        .arg(whole / 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

RecordClipScreen::RecordClipScreen(const QString &folder, const VideoRecordSettings &settings,
                                   Completed completed, std::function<void()> cancelled, QObject *parent)
    : ViewController(parent), m_folder(folder), m_settings(settings), m_completed(std::move(completed)),
      m_cancelled(std::move(cancelled))
{
    // Sorted by file name, so row indexes follow that order; seconds stays -1 until the clip is
    // read.
    const QFileInfoList files = QDir(folder).entryInfoList(kClipPatterns, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        m_clips.append({file.absoluteFilePath(), {}, -1});
}

RecordClipScreen::~RecordClipScreen() = default;

bool RecordClipScreen::present(const VideoRecordSettings &settings, Completed completed,
                               std::function<void()> cancelled)
{
    // An empty folder setting means there is nothing to list and the caller gets false.
    const QString folder = AppConfig::instance().kitKey(QStringLiteral("recorderClips"));
    Window *window = Window::keyWindow();
    ViewController *top = window ? window->rootViewController() : nullptr;
    if (folder.isEmpty() || !top)
        return false;
    // Presents over whatever screen is already on top of the root, not over the root itself.
    while (top->presentedViewController())
        top = top->presentedViewController();
    top->presentViewController(
        new RecordClipScreen(folder, settings, std::move(completed), std::move(cancelled)), true);
    return true;
}

void RecordClipScreen::install()
{
    Kits::videoRecorderStandIn().setRecordScreen(&RecordClipScreen::present);
}

void RecordClipScreen::viewDidLoad()
{
    QWidget *root = view();
    View::setBackgroundColor(root, Qt::black);
    m_bar = new QWidget(root);
    View::setBackgroundColor(m_bar, Qt::black);
    m_title = new Label(m_bar);
    m_title->setFont(Fonts::boldSystem(17));
    m_title->setTextColor(Qt::white);
    m_title->setTextAlignment(Qt::AlignCenter);
    m_title->setText(QStringLiteral("拍摄视频"));
    m_cancel = new Button(m_bar);
    m_cancel->setTitle(QStringLiteral("取消"));
    m_cancel->setTitleFont(Fonts::system(16));
    m_cancel->setTitleColor(tintOf(m_settings));
    // Guarded by m_done, so a tap after a pick or an earlier cancel does nothing.
    connect(m_cancel, &Button::clicked, this, [this] {
        if (m_done)
            return;
        m_done = true;
        // The callback is copied to a local first so calling it does not rely on this screen's
        // members after dismissViewController.
        const std::function<void()> cancelled = m_cancelled;
        dismissViewController(true);
        if (cancelled)
            cancelled();
    });
    m_list = new ScrollView(root);
    m_list->setAlwaysBounceVertical(true);
    m_empty = new Label(root);
    m_empty->setTextColor(Qt::lightGray);
    m_empty->setFont(Fonts::system(15));
    m_empty->setTextAlignment(Qt::AlignCenter);
    m_empty->setNumberOfLines(0);
    m_empty->setText(QStringLiteral("没有可用的视频"));
    // Shown only when no clip was found; it is not updated afterwards.
    m_empty->setVisible(m_clips.isEmpty());
    for (int i = 0; i < m_clips.size(); ++i)
        addRow(i);
    // Lays out once right away so the widgets made here get their geometry immediately.
    viewDidLayoutSubviews();
}

void RecordClipScreen::addRow(int index)
{
    // Each row is a button holding a thumbnail, a name and a length label; the grab callback fills
    // them in and decides whether the row can be tapped.
    auto *row = new Button(m_list->contentView());
    row->setEnabled(false); // until its clip has been read
    auto *thumb = new ImageView(row);
    thumb->setContentMode(ImageView::ContentMode::AspectFill);
    thumb->setGeometry(12, 8, rowHeight - 16, rowHeight - 16);
    View::setBackgroundColor(thumb, Qt::darkGray);
    auto *name = new Label(QFileInfo(m_clips.at(index).path).fileName(), row);
    name->setFont(Fonts::system(16));
    name->setTextColor(Qt::white);
    auto *length = new Label(QStringLiteral("读取中…"), row);
    length->setFont(Fonts::system(13));
    length->setTextColor(Qt::lightGray);
    for (QWidget *part :
         {static_cast<QWidget *>(thumb), static_cast<QWidget *>(name), static_cast<QWidget *>(length)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The object names let viewDidLayoutSubviews find these labels again to size them.
    name->setObjectName(QStringLiteral("name"));
    length->setObjectName(QStringLiteral("length"));
    connect(row, &Button::clicked, this, [this, index] { pick(index); });
    m_rows.append(row);

    // The settings' quality is a fraction scaled to 1..100: 0.5 gives 50, 0 gives 1, 1.2 gives
    // 100.
    const int quality = qBound(1, qRound(m_settings.thumbnailCompressionQuality * 100), 100);
    // The time list ignores the duration and asks only for the frame at 0.
    VideoStillsGrab::grab(
        m_clips.at(index).path, [](double) { return QList<qint64>{0}; }, quality, this,
        [this, index, row, thumb, length](const VideoStills &stills) {
            Clip &clip = m_clips[index];
            // Counts failed reads too, so readRows includes rows that ended in the failure text.
            ++m_read;
            // Without a duration or a first still the row stays disabled with the failure text and
            // no thumbnail, so pick ignores it as well.
            if (!stills.durationSeconds || stills.jpegs.value(0).isEmpty()) {
                length->setText(QStringLiteral("无法读取"));
                return;
            }
            clip.seconds = *stills.durationSeconds;
            clip.thumbnail = stills.jpegs.first();
            thumb->setImage(QPixmap::fromImage(QImage::fromData(clip.thumbnail)));
            // A 0.05 s tolerance at both ends: with min 3 and max 10, a 2.96 s clip fits and a
            // 10.06 s clip does not.
            const bool fits = clip.seconds >= m_settings.minDuration - 0.05 &&
                              clip.seconds <= m_settings.maxDuration + 0.05;
            length->setText(fits ? clockText(clip.seconds)
                                 : clockText(clip.seconds) + QStringLiteral("  时长须在%1到%2秒之间")
                                                                 .arg(m_settings.minDuration)
                                                                 .arg(m_settings.maxDuration));
            // Only fitting clips enable their row; others show their length followed by the
            // allowed range.
            row->setEnabled(fits);
        });
}

void RecordClipScreen::pick(int index)
{
    const Clip &clip = m_clips.at(index);
    // An unread or failed clip has no thumbnail, so it cannot be picked.
    if (m_done || clip.thumbnail.isEmpty())
        return;
    const QString folder = AppPaths::documents() + QStringLiteral("/Video");
    QDir().mkpath(folder);
    // Named by the current time in milliseconds under the documents folder's Video directory.
    const QString thumbPath = folder + QStringLiteral("/%1.jpg").arg(QDateTime::currentMSecsSinceEpoch());
    QFile file(thumbPath);
    // A failed or short write returns without setting m_done, so the screen stays open for another
    // pick.
    if (!file.open(QIODevice::WriteOnly) || file.write(clip.thumbnail) != clip.thumbnail.size())
        return;
    file.close();
    m_done = true;
    // Completion and path are copied before the screen dismisses itself without animation, then
    // the clip's own path is reported with the new thumbnail file.
    const Completed completed = m_completed;
    const QString video = clip.path;
    dismissViewController(false);
    if (completed)
        completed(video, thumbPath);
}

void RecordClipScreen::viewDidLayoutSubviews()
{
    // Layout can be asked for before viewDidLoad has built the widgets; a null m_bar means there
    // is nothing to place yet.
    if (!m_bar)
        return;
    const QRect bounds = view()->rect();
    m_bar->setGeometry(0, 0, bounds.width(), barHeight);
    // The title leaves 70 px on each side for the 64 px cancel button; both sit 20 px below the
    // top of the bar.
    m_title->setGeometry(70, 20, bounds.width() - 140, barHeight - 20);
    m_cancel->setGeometry(0, 20, 64, barHeight - 20);
    const QRect content(0, barHeight, bounds.width(), bounds.height() - barHeight);
    m_list->setGeometry(content);
    // The empty message covers the top half of the content area, inset 20 px on each side.
    m_empty->setGeometry(content.adjusted(20, 0, -20, -content.height() / 2));
    for (int i = 0; i < m_rows.size(); ++i) {
        Button *row = m_rows.at(i);
        // Rows stack at the fixed rowHeight inside the list's content, so row 2 starts at y 152.
        row->setGeometry(0, i * rowHeight, bounds.width(), rowHeight);
        const int textLeft = rowHeight + 8;
        if (auto *name = row->findChild<Label *>(QStringLiteral("name")))
            name->setGeometry(textLeft, 14, bounds.width() - textLeft - 12, 24);
        if (auto *length = row->findChild<Label *>(QStringLiteral("length")))
            length->setGeometry(textLeft, 40, bounds.width() - textLeft - 12, 20);
    }
    // Content height grows with the row count: 5 rows give 380.
    m_list->setContentSize(QSizeF(bounds.width(), m_rows.size() * rowHeight));
}
