#pragma once

#include "PersonalRequests.h"

#include "core/base/MasterForMyController.h"
#include "kit/ui/Palette.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>

class CollectionView;

// The signed-in user's own album ("个人相册"): a grid of the photos on the server (the first 99),
// "上传" to add one (picked, cut square and sent as JPEG), a long press to delete one, a tap to
// browse them full screen. Right "13" of the stored rights opens it and caps it by "CanDoCount".
class PersonalPhotoAlbum : public MasterForMyController,
                           public CollectionViewDataSource,
                           public CollectionViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal itemDivisor = 3.5;
        static constexpr qreal lineSpacing = 10;
        static constexpr qreal inset = 5;
        static constexpr double toastSeconds = 0.7;
        static constexpr double shortToastSeconds = 0.5;
        static constexpr double failedToastSeconds = 1;
        static constexpr double deletePressSeconds = 1;
        static constexpr int jpegQuality = 50;
        static constexpr int listSize = 99;
        static inline const QColor title = Palette::textGrey;
        static inline const QColor barButtons = Palette::accentRed;
        static inline const QString titleText = QStringLiteral("个人相册");
        static inline const QString upload = QStringLiteral("上传");
        static inline const QString loadFailed = QStringLiteral("加载数据失败");
        static inline const QString full = QStringLiteral("已达到最大上传数量!");
        static inline const QString replyFailed = QStringLiteral("获取数据失败，请在良好的网络环境下重试");
        static inline const QString requestFailed = QStringLiteral("请求失败，请在良好的网络环境下重试");
    };
    static QString albumRight() { return QStringLiteral("13"); }

    explicit PersonalPhotoAlbum(QObject *parent = nullptr);

    // "xiangpian.jpg" in the documents folder: the picture of the latest upload.
    static QString uploadPath();

    CollectionView *grid() const { return m_grid; }
    const QVariantList &photos() const { return m_photos; }

    void NavButtonClick(Button *sender) override;

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    static std::optional<QString> viewer();
    void loadPhotos();
    void applyLevelGate();
    void startUpload();
    void sourceChosen(int index, bool camera);
    void saveImage(const QImage &picture, const QString &path);
    void uploadAnswered(const PersonalRequests::UploadResult &result);
    void pressedAt(QPointF gridPoint);
    void deletePhotoWithPhotoAlID(const QString &photoAlID);

    PersonalRequests *m_requests = nullptr;
    CollectionViewFlowLayout *m_layout = nullptr;
    CollectionView *m_grid = nullptr;
    QVariantList m_photos;
    std::optional<QVariantMap> m_right;
};
