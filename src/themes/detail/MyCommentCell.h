/*
 * Declares one comment row of a theme detail page, the text view that draws the comment, and the
 * delegate interface the row reports to. The row is filled from a MyCommentFrame and holds its
 * delegate weakly. Its subviews are exposed through accessors.
 */
#pragma once

#include "MyCommentFrame.h"

#include "kit/form/QDCollectionPicture.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QStringList>
#include <QTextDocument>

class ImageView;
class Label;
class MyCommentCell;
class QTimer;

// Implemented by the page that owns the rows; each call comes from a gesture or from the picture
// grid of one cell.
class MyCommentCellDelegate
{
public:
    virtual ~MyCommentCellDelegate() = default;
    virtual void jumpPersonalPage(MyCommentCell *cell) = 0;
    virtual void replyTapclick(MyCommentCell *cell) = 0;
    virtual void bubbleTapclick(MyCommentCell *cell) = 0;
    // The cell passes its tag as row and -1 as towTag.
    virtual void longCellDelete(int row, int towTag) = 0;
    // Receives the full list of large picture addresses and the tapped position in it.
    virtual void PictureClickCell(const QStringList &largePictures, qint64 index) = 0;
};

// A comment's text: plain, or a reply drawn as one rich text ("回复name:content", the name in
// the name colour, letters spaced by 2).
class CommentTextView : public QWidget
{
    Q_OBJECT
public:
    explicit CommentTextView(QWidget *parent = nullptr);
    void setComment(const MyCommentModel &model);
    QString text() const { return m_document.toPlainText(); }
    // Lets callers read the laid-out text and its size.
    const QTextDocument &document() const { return m_document; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTextDocument m_document;
};

// One comment row: head, name, age, reply glyph, then the text, a voice bubble with its length,
// or a picture grid. Giving it a layout clears and redraws it.
class MyCommentCell : public TableViewCell, public QDCollectionPictureDelegate
{
    Q_OBJECT
public:
    // Colours and image names shared by the cell and its text view.
    struct Style
    {
        static inline const QColor name{0xe7, 0x6d, 0x78};
        static inline const QColor grey{0xb3, 0xb3, 0xb3};
        // Built from fractions; the light grey of the row's bottom rule.
        static inline const QColor rule = QColor::fromRgbF(0.898f, 0.902f, 0.902f);
        static QString bubble() { return QStringLiteral("留言对话框1.png"); }
        // The animation frames in order. m_voiceFrame indexes this list, so it needs three entries
        // to match the modulo in the timer.
        static QStringList voiceFrames()
        {
            return {QStringLiteral("留言语音播放01.png"), QStringLiteral("留言语音播放02.png"),
                    QStringLiteral("留言语音播放03.png")};
        }
        static QString voiceIdle() { return QStringLiteral("留言语音播放0.png"); }
    };

    explicit MyCommentCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    const MyCommentFrame &MCC_Frame() const { return m_frame; }
    void setMCC_Frame(const MyCommentFrame &frame);
    int MCC_CellTag() const { return m_tag; }
    // A long press reports this tag as the row, so it should be set whenever the cell is given a
    // row.
    void setMCC_CellTag(int tag) { m_tag = tag; }
    // Held weakly; callbacks are skipped when get() returns nothing.
    void setMCC_delegate(MyCommentCellDelegate *delegate) { m_delegate.set(delegate); }

    QWidget *MCC_BackView() const { return m_back; }
    ImageView *MCC_head() const { return m_head; }
    Label *MCC_name() const { return m_name; }
    Label *MCC_time() const { return m_time; }
    Label *MCC_Reply() const { return m_reply; }
    CommentTextView *MCC_Content() const { return m_content; }
    ImageView *MCC_Bubble() const { return m_bubble; }
    ImageView *MCC_VoiceIcon() const { return m_voiceIcon; }
    Label *MCC_VoiceTime() const { return m_voiceTime; }
    QDCollectionPicture *MCC_Picture() const { return m_picture; }
    Label *MCC_DownLine() const { return m_downLine; }
    // True while the voice animation timer runs.
    bool isVoiceAnimating() const;

    void QDCollectionPictureClickCell(const QStringList &largePictures, qint64 index) override;

private:
    void createMyCommentCellView();
    void clearKongjianData();
    void settingMCCFrame();
    void settingMCCData();
    void setVoiceAnimating(bool on);

    MyCommentFrame m_frame;
    int m_tag = 0;
    WeakDelegate<MyCommentCellDelegate> m_delegate;
    QWidget *m_back = nullptr;
    ImageView *m_head = nullptr;
    Label *m_name = nullptr;
    Label *m_time = nullptr;
    Label *m_reply = nullptr;
    CommentTextView *m_content = nullptr;
    ImageView *m_bubble = nullptr;
    ImageView *m_voiceIcon = nullptr;
    QDCollectionPicture *m_picture = nullptr;
    Label *m_voiceTime = nullptr;
    Label *m_downLine = nullptr;
    QTimer *m_voiceTimer = nullptr;
    // An index from 0 to 2 into Style::voiceFrames().
    int m_voiceFrame = 0;
};
