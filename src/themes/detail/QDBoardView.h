#pragma once

#include "kit/ui/Palette.h"
#include "kit/voice/VoiceRecorderBaseVC.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QImage>
#include <QList>
#include <QPointer>

class Button;
class ChatVoiceRecorderVC;
class Label;
class QDTextEditor;
class ViewController;

// Receives what the comment board produces.
class QDBoardViewDelegate
{
public:
    virtual ~QDBoardViewDelegate() = default;
    // A recording finished: the WAV file and its name under the documents folder.
    virtual void VoicePath(const QString &path, const QString &fileName) = 0;
    // "发送" was pressed with the text and the chosen pictures.
    virtual void sendOutText(const QString &text, const QList<QImage> &pictures) = 0;
};

// The comment input board: a voice toggle, a growing text box, a picture toggle and "发送" in a
// row that docks on the keyboard; a hold-to-record button in voice mode; a picture panel below
// the row. Text and pictures survive every state change until clearMyDataQD().
class QDBoardView : public BoxView, public VoiceRecorderBaseVCDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int maxText = 198;
        static constexpr qreal rowHeight = 44;
        static inline const QColor pink = Palette::salmon;
        static inline const QColor grey = Palette::barGrey;
        static inline const QColor background = Palette::formGrey;
    };

    // The board as created: (0, 0, W, 44), all subviews built, sending disabled.
    static QDBoardView *initQDBoard(QWidget *parent);

    void setQDBoardDelegate(QDBoardViewDelegate *delegate) { m_delegate.set(delegate); }
    // The screen that presents the picture pickers.
    void setPresenter(ViewController *presenter);
    QString themeID() const { return m_themeID; }
    void setThemeID(const QString &id) { m_themeID = id; }
    bool isNavgation() const { return m_isNavgation; }
    void setIsNavgation(bool on) { m_isNavgation = on; }
    void setFitWhenKeyboardShowOrHide(bool fit);
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &text);

    void becomeFirstResponderQD();
    void resignFirstResponderQD();
    void clearMyDataQD();

    QString text() const;
    QList<QImage> pictures() const { return m_pictures; }
    // The chosen pictures changed (the picker, or a removal in the grid).
    void pictureDidSelect(const QList<QImage> &pictures);
    float textHeight() const { return m_textHeight; }
    bool isPicture() const { return m_isPicture; }
    bool isSound() const { return m_isSound; }
    // The recording's name: its own, so the theme's clip "Audio/<ThemeID>.wav" is never touched.
    QString recordingName() const { return QStringLiteral("Audio/comment_") + m_themeID; }

    QDTextEditor *textView() const { return m_textView; }
    BoxView *textBackView() const { return m_textBack; }
    Label *placeholderLabele() const { return m_placeholderLabel; }
    Button *lbl_soundRecording() const { return m_soundToggle; }
    Button *lbl_picture() const { return m_pictureToggle; }
    Button *btn_input() const { return m_holdButton; }
    Button *btn_sendOut() const { return m_send; }
    BoxView *functionBackView() const { return m_functionBack; }
    QWidget *functionView() const { return m_functionView; }
    ChatVoiceRecorderVC *recorderVC() const { return m_recorder; }

    void VoiceRecorderBaseVCRecordFinish(const QString &filePath, const QString &fileName) override;

private:
    explicit QDBoardView(QWidget *parent);
    void build();
    qreal H() const;
    qreal navShift() const { return m_isNavgation ? 64 : 0; }
    void applySendRule();
    bool shouldChange(int start, int length, const QString &replacement);
    void textDidChange();
    void keyboardWillShow(const QRectF &frame, double duration);
    void keyboardWillHide(double duration);
    void togglePicture();
    void toggleSound();
    void leaveVoiceMode();
    void placeFunctionViews(qreal y);
    void moveCentreY(qreal y, double seconds);
    void setFrameAnimated(const QRectF &frame, double seconds);

    QString m_themeID;
    QString m_placeholder;
    bool m_isNavgation = false;
    bool m_fit = false;
    bool m_isPicture = false;
    bool m_isSound = false;
    float m_textHeight = 44;
    QList<QImage> m_pictures;
    QPointer<ViewController> m_presenter;
    WeakDelegate<QDBoardViewDelegate> m_delegate;
    QList<QMetaObject::Connection> m_keyboardConnections;

    BoxView *m_functionBack = nullptr;
    QWidget *m_functionView = nullptr;
    Button *m_soundToggle = nullptr;
    BoxView *m_textBack = nullptr;
    QDTextEditor *m_textView = nullptr;
    Label *m_placeholderLabel = nullptr;
    Button *m_pictureToggle = nullptr;
    Button *m_holdButton = nullptr;
    Button *m_send = nullptr;
    ChatVoiceRecorderVC *m_recorder = nullptr;
};
