#pragma once

#include "ArtCircleDetailController.h"
#include "QDBriefIntroductionView.h"

#include "core/base/MasterWithPublicController.h"
#include "net/request/RequestDelegate.h"

#include <QPointer>

#include <memory>

class ArtCircleSearchCellModel;
class Button;
class FormRequest;
class ImageView;
class QDLeftRightStrButton;

// A circle's introduction: banner, description, the first members with the member row that
// leads to all of them, and the creation date. The creator also gets "编辑" (the circle editor)
// and "辞去管理员". Every fresh copy of the circle also goes to the circle page that opened it.
class ArtBriefIntroductionController : public MasterWithPublicController,
                                       public QDBriefIntroductionViewDelegate,
                                       public RequestDelegate
{
    Q_OBJECT
public:
    enum Tag
    {
        TagMembers = 0,
        TagCircle = 1,
    };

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

    void requestFinished(FormRequest *request) override;
    void requestFailed(FormRequest *request) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void layoutBlocks();
    void requestMembers();
    void refreshMemberRow();
    FormRequest *track(FormRequest *request);

    std::shared_ptr<ArtCircleSearchCellModel> m_acscm;
    QPointer<ArtCircleDetailController> m_acdc;
    QString m_rightTitle;
    BriefIntroductionModelList m_received;
    bool m_membersAsked = false;
    bool m_circleAsked = false;
    bool m_editorOpen = false;
    QList<QPointer<FormRequest>> m_inFlight;

    ImageView *m_banner = nullptr;
    QDBriefIntroductionView *m_description = nullptr;
    QDBriefIntroductionView *m_members = nullptr;
    QDLeftRightStrButton *m_date = nullptr;
    Button *m_resign = nullptr;
};
