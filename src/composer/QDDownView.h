#pragma once

#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class Button;
class ImageView;
class PhotoBrowser;
class QDDownViewDelegate;

// The selection bar laid over the picked-pictures viewer: a translucent top bar with a keep toggle
// for the picture on screen. One flag per picture (all kept when the viewer opens); the flags go
// to the delegate when the viewer closes.
class QDDownView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int barHeight = 64;
    static constexpr int toggleSide = 26;

    QDDownView(QWidget *parent = nullptr);

    QList<bool> dataArr() const { return m_dataArr; }
    int selectCell() const { return m_selectCell; }
    int myType() const { return m_myType; }
    QWidget *navView() const { return m_navView; }
    Button *selectBtn() const { return m_selectBtn; }
    PhotoBrowser *pager() const { return m_pager; }
    void setQDDownDelegate(QDDownViewDelegate *delegate);

    // Opens the viewer (type 0 local pictures, 1 network pictures) on the views' pictures at the
    // tapped one.
    void setDownViewUpPhotoData(const QList<ImageView *> &views, ImageView *selected, const QStringList &urls,
                                int type);
    void clickSelectBtn();
    void bringSelectBtn();
    void changeCellSelect(int index);
    // Viewer reports.
    void scrollEndIndex(int index);
    void photoViwerWilldealloc(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<bool> m_dataArr;
    int m_selectCell = 0;
    int m_myType = 0;
    QWidget *m_navView;
    Button *m_selectBtn;
    QPointer<PhotoBrowser> m_pager;
    WeakDelegate<QDDownViewDelegate> m_delegate;
};
