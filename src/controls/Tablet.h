#pragma once
// The on-screen keypad for touch terminals: twelve keys (digits, Enter,
// Backspace) on a picture. A key click posts one key stroke to the widget that
// has the keyboard focus; the keys never take the focus themselves, so the
// strokes reach the field the user was typing in.

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

class QLabel;

// One key face (Image1(i)): a picture that reacts to clicks but takes no focus.
class TabletTaste : public QAbstractButton {
    Q_OBJECT
public:
    TabletTaste(int index, QWidget *parent);
    int Index() const { return m_index; }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
};

class Tablet : public QWidget {
    Q_OBJECT
public:
    explicit Tablet(QWidget *parent = nullptr);

    // The design width of the keypad in pixels (3795 twips).
    static int DesignWidth();
    // The key stroke of key i: Qt key and its text ("1".."9", "0", Enter, Backspace).
    static int KeyOf(int index);
    static QString TextOf(int index);

    TabletTaste *Image1[12] = {};
    QLabel *Image2 = nullptr;   // the keypad's background picture

    // Posts the key stroke of key i to the focused widget (nothing when no widget
    // has the focus); it does not wait for the stroke to be processed.
    static void SendeTaste(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
