#pragma once

#include "KAlertCardView.h"
#include "KNeighbouringModel.h"
#include "NearbyRequests.h"
#include "SDropDownChoices.h"

#include "core/base/PublicController.h"
#include "platform/location/LocationSource.h"

#include <QPointer>

#include <optional>

class ImageView;
class Label;
class PanGesture;

// "周边艺友": finds users near the signed-in user after a sex filter is chosen (a radar runs
// meanwhile) and shows them one at a time on a stack of two name cards. Swiping the top card right
// (or the like button) follows the user shown, left (or the ignore button) passes on; after the
// last user of a page the next page is asked for. The search never runs without a fix.
class KNeighbouringViewController : public PublicController,
                                    public SDropDownChoicesDelegate,
                                    public KAlertCardViewDelegate
{
    Q_OBJECT
public:
    explicit KNeighbouringViewController(QObject *parent = nullptr);

    void NavButtonClick(Button *sender) override;

    // SDropDownChoicesDelegate: each starts the search with its sex code.
    void lookGirlAction(Button *sender) override;
    void lookBoyAction(Button *sender) override;
    void lookGirlAndBoyButton(Button *sender) override;
    // KAlertCardViewDelegate: opens the user's page.
    void iconViewClickJumpToPersonInfo(const QString &userId, const QString &userName) override;

    // The top card's drag: a change by delta (window points), and the finger lifted.
    void panChanged(QPointF delta);
    void panEnded();

    ImageView *radar() const { return m_radar; }
    SDropDownChoices *choiceView() const { return m_choiceView; }
    KAlertCardView *nameCardView() const { return m_nameCardView; }
    KAlertCardView *nameCardViewCopy() const { return m_nameCardViewCopy; }
    Label *likeLabel() const { return m_likeLabel; }
    Label *ignoreLabel() const { return m_ignoreLabel; }
    Button *deleteButton() const { return m_deleteButton; }
    Button *collectingButton() const { return m_collectingButton; }
    // The opacity of a glyph label over the top card.
    static qreal glyphOpacity(const Label *label);
    int pageIndex() const { return m_pageIndex; }
    bool isDraggable() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // Location and the own position.
    void located(const LocationFix &fix);
    void locationRefused();
    void storePosition();
    // The search.
    void startSearch(const QString &sexCode);
    void loadNeighbouringData();
    void pageAnswered(const NearbyRequests::PageResult &result);
    void showPage();
    void tanChuang();
    void timeOut();
    void notMoreUser();
    void locateFailed();
    // Shows text for toastSeconds and pops the screen popSeconds later, while it is on top.
    void closeWith(const QString &text, double toastSeconds, double popSeconds);
    void popIfOnTop();
    void startRadar();
    void stopRadar();
    // The stack.
    void setupNameCardView();
    void createButton();
    Button *createButton(const QString &glyph, const QColor &normal);
    void buttonEnable(bool enabled);
    void deleteAction();
    void collectingAction();
    void throwCard(int direction, double seconds);
    void returnCard();
    void advance();
    void restCard();
    void followShownUser();
    void setGlyphOpacity(Label *label, qreal opacity);
    void handleDragging();
    QPoint restingTopLeft() const;
    QString ownUserId() const;
    NearbyRequests::Position position() const;

    NearbyRequests *m_requests = nullptr;
    QPointer<LocationSource> m_locationManager;
    std::optional<LocationFix> m_fristMyLocation;
    bool m_locationFailed = false;
    bool m_positionStored = false;
    QString m_address;
    QString m_sexCode;
    double m_oldDate = 0;
    int m_pageIndex = 1;
    QList<KNeighbouringModel> m_userDataArr;
    int m_index = 0;
    bool m_searching = false;
    bool m_closing = false;
    bool m_atRest = false;
    bool m_flying = false;
    QPointF m_lastFinger;

    ImageView *m_radar = nullptr;
    ImageView *m_ownHead = nullptr;
    QPointer<SDropDownChoices> m_choiceView;
    KAlertCardView *m_nameCardView = nullptr;
    KAlertCardView *m_nameCardViewCopy = nullptr;
    Label *m_likeLabel = nullptr;
    Label *m_ignoreLabel = nullptr;
    QPointer<PanGesture> m_dragging;
    Button *m_deleteButton = nullptr;
    Button *m_collectingButton = nullptr;
    QColor m_leftBarTint;
    bool m_leftHidesShadow = false;
};
