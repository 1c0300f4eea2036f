#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

// Base of every page of the pagers. The screen makes the pages; a pager sets a page up (its
// record, its owner) the first time it comes near and then asks it to load its data.
class BottomView : public QWidget
{
    Q_OBJECT
public:
    explicit BottomView(QWidget *parent = nullptr);

    // Set by the pager when it sets the page up; nothing clears it.
    bool isShow() const { return m_isShow; }
    void setIsShow(bool shown) { m_isShow = shown; }
    // The screen that owns the pager; pages push further screens on its navigation stack.
    QObject *superController() const { return m_superController; }
    void setSuperController(QObject *controller) { m_superController = controller; }
    // A callback the owning screen sets on a page and the page calls.
    std::function<void(BottomView *)> block() const { return m_block; }
    void setBlock(std::function<void(BottomView *)> block) { m_block = std::move(block); }
    // The page's record: its title record or whatever record the screen gave the pager.
    QVariantMap bottomDict() const { return m_bottomDict; }
    void setBottomDict(const QVariantMap &record) { m_bottomDict = record; }

    // Loads and shows the page's data; the pager calls it when it sets the page up.
    virtual void loadViewData() {}
    // Drops the page's data; the pagers never call it.
    virtual void clearViewData() {}
    // Receives the page's record from the title-strip pager; kept as the page's record.
    virtual void setVideoDic(const QVariantMap &record) { m_bottomDict = record; }

private:
    bool m_isShow = false;
    QPointer<QObject> m_superController;
    std::function<void(BottomView *)> m_block;
    QVariantMap m_bottomDict;
};
