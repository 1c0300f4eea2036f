#pragma once

#include "ShaiXuanLieBiaoView.h"
#include "ShaiXuanShiTu.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

class TapGesture;

// What a labelled theme list does with its filter bar: the label panel and a transparent catcher
// live on the window's overlay host; the bar's toggle drops the panel down under the bar to half
// the window's height, a tap beside it closes it, and a choice closes it, names the label on the
// bar and hands the list the "LabelList" to load with (empty for "全部").
class ShaiXuanPanelHost : public QObject, public ShaiXuanShiTuDelegate, public ShaiXuanLieBiaoViewDelegate
{
    Q_OBJECT
public:
    // The panel is a filter panel of question-and-answer labels when isWenDa, else of no kind.
    ShaiXuanPanelHost(ShaiXuanShiTu *bar, bool isWenDa, QObject *parent = nullptr);
    ~ShaiXuanPanelHost() override;

    ShaiXuanShiTu *shaiXuanShiTu() const { return m_bar; }
    ShaiXuanLieBiaoView *shaiXuanLieBiaoView() const { return m_panel; }
    QWidget *lieBiaoBGView() const { return m_catcher; }
    // The filter in force: empty, or the one label dictionary of the last choice.
    QVariantList listArr() const { return m_listArr; }
    bool isOpen() const;

    // Back to "全部" on the bar and in the panel, and no label in force. True when a label was in
    // force, so that the list reloads and its rows follow what the bar names.
    bool clearShaiXuanViewData();

    void clickRightButton() override;
    void shaiXuanDianJiWanChen(const QString &text, const QVariantMap &postDic) override;

signals:
    // A choice was made: load page 1 with this "LabelList".
    void labelListChosen(const QVariantList &listArr);

private:
    void attachToWindow();
    void dianjiClick();
    void closePanel();
    QRect panelFrame(qreal height) const;

    QPointer<ShaiXuanShiTu> m_bar;
    QPointer<QWidget> m_catcher;
    QPointer<ShaiXuanLieBiaoView> m_panel;
    QVariantList m_listArr;
};
