#pragma once

#include "InstructionalChooseView.h"
#include "InstructionalShaiXuanView.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class InstrictionalTopTypeView;
class InstructionalScrollerView;
class VideoPageVC;

// The videos tab's teaching page: the filter bar, the list under it and, on the window's overlay
// host, a transparent catcher with the label, audience and order drop-downs under the bar. Every
// choice closes the drop-down and reloads the list with all three current values; the search
// glyph presents the search screen in its own navigation stack; a tapped video pushes its page.
class InstructionalVideoView : public QWidget, public InstructionalShaiXuanDelegate
{
    Q_OBJECT
public:
    // Which drop-down was opened last.
    enum ChooseType
    {
        NoneOpened = 0,
        LabelPanel = 1,
        AudiencePanel = 2,
        OrderPanel = 3,
    };

    // Builds everything and asks for the list's first page at once.
    explicit InstructionalVideoView(const QRect &frame, QWidget *parent = nullptr);
    ~InstructionalVideoView() override;

    void setInstructionalVideoSuperView(VideoPageVC *controller);

    InstrictionalTopTypeView *instrictionalTopTypeView() const { return m_bar; }
    QWidget *chooseBackView() const { return m_catcher; }
    InstructionalShaiXuanView *shaiXuanLieBiaoViewOne() const { return m_labelPanel; }
    InstructionalChooseView *renQunChooseView() const { return m_audiencePanel; }
    InstructionalChooseView *paiXuChooseView() const { return m_orderPanel; }
    InstructionalScrollerView *listScrollerView() const { return m_list; }
    int chooseType() const { return m_chooseType; }
    QVariantMap typeDic() const { return m_typeDic; }
    int AdaptationType() const { return m_adaptationType; }
    int OrderByType() const { return m_orderByType; }

    void shaiXuanDianJiWanChen(const QString &text, const QVariantMap &postDic) override;
    // Closes the drop-down opened last.
    void backClick();
    void relodCollectionViewData();

private:
    void createChooseBackView();
    void createTopTypeView();
    void attachToWindow();
    QWidget *panelOf(int type) const;
    void openPanel(int type, bool selected);
    void audienceChosen(const QString &text);
    void orderChosen(const QString &text);
    void openSearch();
    void openVideo(const InstructionalCollectionModel &video);

    QPointer<VideoPageVC> m_controller;
    InstrictionalTopTypeView *m_bar = nullptr;
    QPointer<QWidget> m_catcher;
    QPointer<InstructionalShaiXuanView> m_labelPanel;
    QPointer<InstructionalChooseView> m_audiencePanel;
    QPointer<InstructionalChooseView> m_orderPanel;
    InstructionalScrollerView *m_list = nullptr;
    int m_chooseType = NoneOpened;
    QVariantMap m_typeDic;
    int m_adaptationType = 0;
    int m_orderByType = 0;
};
