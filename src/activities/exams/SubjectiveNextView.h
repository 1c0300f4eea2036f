#pragma once

#include "ExamRequests.h"
#include "ExamStyle.h"
#include "SubjectiveFrame.h"

#include "kit/form/QDCollectionPicture.h"

#include <QPointer>
#include <QWidget>

class ImageView;
class Label;
class QDCollectionPicture;
class TapGesture;
class ViewController;
class voiceBroadcastView;

// A subjective question: its title with the points, its text, and its media: a picture grid or
// one picture (both open the photo browser), a voice bar (the clip fetched and decoded in the
// background), or a video cover with a play mark that asks for the clip's address and plays it
// over the window.
class SubjectiveNextView : public QWidget, public QDCollectionPictureDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal inset = 10;
        static constexpr qreal titleSize = 18;
        static constexpr qreal contentSize = 16;
        static constexpr qreal markSide = 30;
        static constexpr qreal markGlyphSize = 30;
        static inline const QColor title = ExamStyle::grey;
        static inline const QColor content = ExamStyle::lightGrey;
        static inline const QColor border = ExamStyle::line;
        static inline const QString videoGlyph = QStringLiteral("_");
        static inline const QString lengthFormat = QStringLiteral("%1\"");
        static inline const QString browserIdentifier = QStringLiteral("oo");
    };

    explicit SubjectiveNextView(QWidget *parent = nullptr);

    void setSuperDelegete(ViewController *screen) { m_superDelegete = screen; }
    // Lays the view out from the record and fills it.
    void setSubjectiveFrame(const SubjectiveFrame &frame);
    const SubjectiveFrame &subjectiveFrame() const { return m_frame; }

    void QDCollectionPictureClickCell(const QStringList &largePictures, qint64 index) override;

    Label *titleName() const { return m_titleName; }
    Label *contentName() const { return m_contentName; }
    ImageView *picture() const { return m_picture; }
    QDCollectionPicture *col_picture() const { return m_collection; }
    voiceBroadcastView *voicBroadView() const { return m_voiceBar; }
    Label *lbl_videoIcon() const { return m_videoIcon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPictures();
    void showPicture(bool video);
    void showVoice();
    void pictureTapped();
    void playVideo();
    void openBrowser(const QStringList &pictures, int index);

    SubjectiveFrame m_frame;
    QPointer<ViewController> m_superDelegete;
    ExamRequests *m_requests;
    Label *m_titleName;
    Label *m_contentName;
    ImageView *m_picture;
    QDCollectionPicture *m_collection = nullptr;
    voiceBroadcastView *m_voiceBar;
    Label *m_videoIcon;
    TapGesture *m_pictureTap;
    quint64 m_clipGeneration = 0;
};
