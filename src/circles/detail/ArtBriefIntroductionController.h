#pragma once

#include "ArtCircleDetailController.h"
#include "QDBriefIntroductionView.h"

#include "circles/CircleRequests.h"
#include "core/base/MasterWithPublicController.h"

#include <QPointer>

#include <memory>

class ArtCircleSearchCellModel;
class Button;
class ImageView;
class QDLeftRightStrButton;

// A circle's introduction: banner, description, the first members with the member row that
// leads to all of them, and the creation date. The creator also gets "编辑" (the circle editor)
// and "辞去管理员". Every fresh copy of the circle also goes to the circle page that opened it.
class ArtBriefIntroductionController : public MasterWithPublicController,
                                       public QDBriefIntroductionViewDelegate
{
    Q_OBJECT
public:
    explicit ArtBriefIntroductionController(QObject *parent = nullptr);
    ~ArtBriefIntroductionController() override;

    void setAcdc(ArtCircleDetailController *page) { m_acdc = page; }
    void clubModel(const std::shared_ptr<ArtCircleSearchCellModel> &record);
    // Asks for the circle again (after the editor changed it).
    void reloadCircleInfo();
    std::shared_ptr<ArtCircleSearchCellModel> acscm() const { return m_acscm; }

    ImageView *banner() const { return m_banner; }
    QDBriefIntroductionView *descriptionView() const { return m_description; }
    QDBriefIntroductionView *memberView() const { return m_members; }
    QDLeftRightStrButton *dateRow() const { return m_date; }
    Button *resignButton() const { return m_resign; }

    void memeberClick() override;
    void ciQuAdminClick();
    void NavButtonClick(Button *sender) override;

    // The answers: the first members, and the circle's record.
    void requestFinished(const CircleRequests::MembersResult &result);
    void requestFinished(const CircleRequests::ValueResult &result);
    // No reply came back.
    void requestFailed();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void layoutBlocks();
    void requestMembers();
    void refreshMemberRow();
    // The code and "Value" of either answer; false, with the reason shown, when there is no use.
    bool usable(const QString &code, bool valueIsNull);

    std::shared_ptr<ArtCircleSearchCellModel> m_acscm;
    QPointer<ArtCircleDetailController> m_acdc;
    QString m_rightTitle;
    BriefIntroductionModelList m_received;
    bool m_membersAsked = false;
    bool m_circleAsked = false;
    bool m_editorOpen = false;
    CircleRequests *m_requests = nullptr;

    ImageView *m_banner = nullptr;
    QDBriefIntroductionView *m_description = nullptr;
    QDBriefIntroductionView *m_members = nullptr;
    QDLeftRightStrButton *m_date = nullptr;
    Button *m_resign = nullptr;
};
