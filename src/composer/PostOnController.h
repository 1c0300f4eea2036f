/*
 * A composer screen controller that also serves as delegate for the picture grid, the photo group
 * picker, the voice bar, the recording view and the screening picker, and keeps the whole draft in
 * its own members. The delegate callbacks fill that draft: pictures, voice path, label list and
 * the club switch. Posting is a chain of private steps. pubTheme branches into sendPictureTheme,
 * sendTextTheme or postVoice, and the picture and text requests come back through their *Answered
 * handlers. Those handlers continue the chain or end it through rollback, failPictures or
 * finishPosted.
 */
#pragma once

#include "ComposerRequests.h"
#include "ProfessionalScreeningView.h"
#include "QDImageModel.h"
#include "QDPhotoGropViewController.h"
#include "QDVCollectionView.h"
#include "ReleaseTheRecordingView.h"

#include "core/base/PublicController.h"
#include "kit/voice/voiceBroadcastView.h"

#include <QPointer>
#include <QVariantList>

class BoxView;
class PubIconButton;
class QDTextView;

// The second composer, "发布主题": a text with pictures or one voice clip, the "只发到学友圈"
// switch and major labels, posted by the screen itself. A picture theme is created ("2015") and
// its pictures follow one by one ("4205"), undone ("2015-1") when one fails; a text theme is one
// "2015"; a voice theme goes to a notification only. Nothing waits on the main thread.
class PostOnController : public PublicController,
                         public QDVCollectionViewDelegate,
                         public QDPhotoGropViewControllerDelegate,
                         public voiceBroadcastViewDelegate,
                         public ReleaseTheRecordingDelegate,
                         public ProfessionalScreeningViewDelegate
{
    Q_OBJECT
public:
    // Tags handed to iconTapped and iconButton to tell the album, camera and voice icons apart.
    enum IconTag
    {
        kAlbumTag = 66,
        kCameraTag = 67,
        kVoiceTag = 68
    };
    enum SheetTag
    {
        kSheetWithPictures = 1098,
        kSheetWithoutPictures = 1099
    };
    // Which attachment the draft holds; since it is one value, pictures and a voice clip cannot
    // both be set, and None leaves a text-only theme.
    enum class Mode
    {
        None,
        Voice,
        Pictures
    };
    // Fixed sizes, colours and strings read while building and laying out the screen; layoutBox
    // grows the box with the grid, so a grid 200 high gives a box 310 high.
    struct Style
    {
        // Upper bounds for the draft: characters in the text view and entries in m_pictures.
        static constexpr int maxText = 1498;
        static constexpr int maxPictures = 9;
        static constexpr qreal boxMargin = 10;
        static constexpr qreal boxRadius = 10;
        static constexpr qreal textHeight = 100;
        static constexpr qreal gridTop = 105;
        static constexpr qreal boxExtra = 110; // the box is the grid's height plus this
        static constexpr qreal iconGlyphSize = 30;
        static constexpr qreal barGap = 20;
        static constexpr qreal barHeight = 25;
        static constexpr qreal barGlyphSize = 22;
        static constexpr qreal barTextSize = 14;
        static constexpr qreal switchSide = 25;
        // An absolute rectangle at x 15, y 135, 250 by 50, so it does not follow the screen width.
        static constexpr QRectF playerFrame{15, 135, 250, 50};
        static constexpr qreal panelBottomGap = 64;
        static constexpr double popDelay = 0.3;
        static inline const QColor boxBorder = QColor::fromRgbF(0.85f, 0.85f, 0.85f);
        static inline const QColor iconColor = QColor::fromRgbF(0.6f, 0.6f, 0.6f);
        static inline const QColor ringGrey = QColor::fromRgbF(0.75f, 0.75f, 0.75f);
        static inline const QColor dotRed = QColor::fromRgbF(0.89f, 0.133f, 0.271f);
        // Alpha 128 of 255 makes the overlay's backing and track about half transparent.
        static inline const QColor overlayBack{0, 0, 0, 128};
        static inline const QColor overlayTrack{255, 255, 255, 128};
        static inline const QColor overlayFill = QColor::fromRgbF(0.914f, 0.439f, 0.478f);
        static QString placeholder() { return QStringLiteral("此刻，想和大家分享什么?"); }
        static QString title() { return QStringLiteral("发布主题"); }
        static QString alertTitle() { return QStringLiteral("系统提示"); }
    };

    // The composer, or none (after telling the user) when no signed-in user with a subject is
    // stored. The path and kind are kept only; they do not change the screen.
    static PostOnController *initWithImage(const QString &path, int kind);
    ~PostOnController() override;

    void NavButton(int tag);
    void NavButtonClick(Button *sender) override;

    QString imagePath() const { return m_imagePath; }
    int entryKind() const { return m_entryKind; }
    Mode mode() const { return m_mode; }
    int postOnetype() const { return m_postOnetype; }
    // Returns the list by value; QList is implicitly shared, so this is cheap and callers cannot
    // change the draft through it.
    QList<QDImageModelPtr> pubCollectionOldArr() const { return m_pictures; }
    QString soundRecordingPath() const { return m_soundRecordingPath; }
    bool isOnlyForClub() const { return m_isOnlyForClub; }
    QVariantList labelList() const { return m_labelList; }
    QString myThemeID() const { return m_myThemeID; }

    BoxView *box() const { return m_box; }
    QDTextView *textView() const { return m_textView; }
    PubIconButton *iconButton(int tag) const;
    QDVCollectionView *collectionView() const { return m_grid; }
    Button *onlyForClubSwitch() const { return m_switch; }
    voiceBroadcastView *voiceBar() const { return m_voiceBar; }
    ReleaseTheRecordingView *recordingView() const { return m_recordingView; }
    ProfessionalScreeningView *picker() const { return m_picker; }

    // Delegate callbacks from the child views; they change the draft members and the screen, never
    // post by themselves.
    void clickAddButton() override;
    void pictureDidSelect(const QList<QDImageModelPtr> &pictures) override;
    void selectCollectionCell(int index) override;
    void didSelectPhotos(const QList<PhotoAsset> &assets) override;
    void deleteForkClick() override;
    void clickComplete(const QString &path) override;
    void proChosed(const QVariantList &choice, bool isSelectedAll) override;
    void proCloseChosed(const QVariantList &choice, bool isSelectedAll) override;

protected:
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Private so the only way in is initWithImage, which may return null instead of a screen.
    PostOnController(const QString &path, int kind);
    void buildScreen();
    QWidget *buildPlaceBar(QWidget *page);
    void setMode(Mode mode);
    void layoutBox();
    void iconTapped(int tag);
    void openAlbum();
    void openCamera();
    void appendPictures(const QList<QDImageModelPtr> &pictures);
    void dismissKeyboard();
    void setPostEnabled(bool enabled);
    void nextStep();
    void makeLabelList(const QVariantList &choice);
    void pubTheme();
    void sendPictureTheme();
    void sendTextTheme();
    void postVoice();
    void voiceConverted(const QString &amrPath, bool converted);
    void pictureThemeAnswered(const ComposerRequests::StoredResult &result);
    void picturesWritten();
    void uploadPicture();
    void pictureAnswered(const ComposerRequests::StoredResult &result);
    void textThemeAnswered(const ComposerRequests::StoredResult &result);
    void showOverlay(int done);
    void rollback();
    void failPictures(const QString &message);
    void notifyPosted(const QVariantMap &object);
    void finishPosted(const QString &message);
    void clearScreen();
    void releasePictureFolder();
    QString text() const;
    static void showAlert(const QString &message);

    QString m_imagePath;
    int m_entryKind = 0;
    Mode m_mode = Mode::None;
    int m_postOnetype = 2;
    QList<QDImageModelPtr> m_pictures;
    QString m_soundRecordingPath;
    double m_times = 0;
    bool m_isOnlyForClub = false;
    QVariantList m_labelList;
    // The theme id and request count carry state between the asynchronous picture steps; rollback
    // needs the id to undo a created theme.
    QString m_myThemeID;
    int m_requestCount = 0;
    // Records whether the screen holds the picture folder, so releasePictureFolder knows whether
    // there is anything to release.
    bool m_holdsPictureFolder = false;

    ComposerRequests *m_requests = nullptr;
    BoxView *m_box = nullptr;
    QDTextView *m_textView = nullptr;
    QList<PubIconButton *> m_icons;
    QDVCollectionView *m_grid = nullptr;
    QWidget *m_placeBar = nullptr;
    Button *m_switch = nullptr;
    voiceBroadcastView *m_voiceBar = nullptr;
    ReleaseTheRecordingView *m_recordingView = nullptr;
    // A QPointer turns null by itself when the picker widget is destroyed, so it must be checked
    // before each use.
    QPointer<ProfessionalScreeningView> m_picker;
};
