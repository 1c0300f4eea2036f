#pragma once

#include "NextPostView.h"
#include "PZPhotoManeger.h"
#include "PositionViewController.h"
#include "PostComposing.h"
#include "PostedModel.h"
#include "QDPhotoGropViewController.h"
#include "QDPubButtonView.h"
#include "QDVCollectionView.h"
#include "ReleaseTheRecordingView.h"
#include "VideoReleaseView.h"
#include "VideoTypeChooseView.h"

#include "core/base/PublicController.h"
#include "kit/voice/voiceBroadcastView.h"

#include <QPointer>
#include <QVariantMap>

#include <functional>

class BoxView;
class QDFriendBtn;
class QDPlaceBtn;
class QDTextView;
class ScrollView;

// The post composer. Kind 0 a theme (text with pictures, a voice clip or a video, a place and the
// friends switch; "发布" hands a PostedModel to the delegate), kind 1 a question or rating request
// (the label step first), kind 2 the title of a video the caller recorded (the video-type step;
// the title and types go to the caller's block).
class PostedViewController : public PublicController,
                             public QDPubButtonViewDelegate,
                             public QDVCollectionViewDelegate,
                             public QDPhotoGropViewControllerDelegate,
                             public voiceBroadcastViewDelegate,
                             public ReleaseTheRecordingDelegate,
                             public PositionViewControllerDelegate,
                             public NextPostViewDelegate,
                             public VideoReleaseViewDelegate
{
    Q_OBJECT
public:
    // Media states.
    enum PostOneType
    {
        NoMedia = 0,
        Voice = 1,
        Pictures = 2,
        Video = 3
    };
    static constexpr int kMaxPictures = 9;

    explicit PostedViewController(QObject *parent = nullptr);
    ~PostedViewController() override;

    int typeShow() const { return m_typeShow; }
    // Sets the kind; the first call builds the screen (give isWenDa and isShowFriend before).
    void setTypeShow(int kind);
    bool isWenDa() const { return m_isWenDa; }
    void setIsWenDa(bool isWenDa) { m_isWenDa = isWenDa; }
    bool isShowFriend() const { return m_isShowFriend; }
    void setIsShowFriend(bool show);
    QVariantMap videoDict() const { return m_videoDict; }
    // {"video": path, "thumbnailP": thumbnail path}; shown in the video box without a delete badge.
    void setVideoDict(const QVariantMap &dict);
    using PubVideoBlock = std::function<void(const QVariantMap &result, PostedViewController *composer)>;
    void setPubVideo(PubVideoBlock block) { m_pubVideo = std::move(block); }
    PostedModelPtr postedModel() const { return m_postedModel; }
    // Refills the screen from the model; nothing for none.
    void setPostedModel(const PostedModelPtr &model);
    void setDelegate(PostedViewControllerDelegate *delegate) { m_delegate.set(delegate); }
    // Back to an empty post.
    void clearViewControllerData();
    // Label dictionaries {"ParentLabelType": type, <group ID>: [label IDs]} to the post form.
    void changeArrInDic(const QVariantList &dicts);

    int postOnetype() const { return m_postOnetype; }
    QVariantList labelList() const { return m_labelList; }
    QList<QDImageModelPtr> pubCollectionOldArr() const { return m_pictures; }
    QString soundRecordingPath() const { return m_soundRecordingPath; }
    bool isFriend() const { return m_isFriend; }
    bool isHiddenStatus() const { return m_isHiddenStatus; }

    QDTextView *textView() const { return m_textView; }
    QDPubButtonView *pubButtonView() const { return m_pubButtonView; }
    QDVCollectionView *collectionView() const { return m_grid; }
    BoxView *voiceStrip() const { return m_voiceStrip; }
    voiceBroadcastView *voiceBar() const { return m_voiceBar; }
    VideoReleaseView *videoReleaseView() const { return m_videoBox; }
    QDPlaceBtn *placeBtn() const { return m_placeBtn; }
    QDFriendBtn *friendBtn() const { return m_friendBtn; }
    ReleaseTheRecordingView *recordingView() const { return m_recordingView; }
    NextPostView *nextPostView() const { return m_nextPostView; }
    VideoTypeChooseView *videoTypeChooseView() const { return m_videoTypeView; }
    ScrollView *scrollView() const { return m_scroll; }

    void NavButtonClick(Button *sender) override;

    void qdPubButtonChoose(int tag) override;
    void clickAddButton() override;
    void pictureDidSelect(const QList<QDImageModelPtr> &pictures) override;
    void selectCollectionCell(int index) override;
    void didSelectPhotos(const QList<PhotoAsset> &assets) override;
    void deleteForkClick() override;
    void clickComplete(const QString &path) override;
    void selectCityName(const QString &name) override;
    void ClickPublishButton(const QVariantMap &labels) override;
    void videoImageClick(const QString &videoPath) override;
    void videoBackCLick() override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScreen();
    void setUpForKind();
    void hiddenMediaView(int state);
    void layoutRows();
    bool hasMedia() const;
    void publish();
    void openAlbum();
    void openCamera();
    void openRecorder();
    void showVideoTypeStep();
    void appendPictures(const QList<QDImageModelPtr> &pictures);
    void dismissKeyboard();
    void setRightEnabled(bool enabled);

    int m_typeShow = 0;
    bool m_built = false;
    bool m_isWenDa = false;
    bool m_isShowFriend = false;
    QVariantMap m_videoDict;
    PubVideoBlock m_pubVideo;
    PostedModelPtr m_postedModel;
    WeakDelegate<PostedViewControllerDelegate> m_delegate;

    QList<QDImageModelPtr> m_pictures;
    QString m_soundRecordingPath;
    double m_times = 0;
    int m_postOnetype = NoMedia;
    bool m_isFriend = true;
    QVariantList m_labelList;
    bool m_isHiddenStatus = false;

    ScrollView *m_scroll = nullptr;
    QDTextView *m_textView = nullptr;
    QDPubButtonView *m_pubButtonView = nullptr;
    QDVCollectionView *m_grid = nullptr;
    BoxView *m_voiceStrip = nullptr;
    voiceBroadcastView *m_voiceBar = nullptr;
    VideoReleaseView *m_videoBox = nullptr;
    QDPlaceBtn *m_placeBtn = nullptr;
    QDFriendBtn *m_friendBtn = nullptr;
    ReleaseTheRecordingView *m_recordingView = nullptr;
    QPointer<NextPostView> m_nextPostView;
    QPointer<VideoTypeChooseView> m_videoTypeView;
};
