#pragma once
// Small windows that tell the user something: the board-initialisation notice, the
// hot-plug window and the warning window.
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

// Shown while a board driver sets the board up; frameless, centred on the screen.
class TBoardLoadScreenForm : public QDialog {
    Q_OBJECT
public:
    explicit TBoardLoadScreenForm(QWidget* owner = nullptr);

    QLabel* LabelSetupMessage;
};

// Tells the user that a hot-plug board went away or came back.
class TFormHotPlug : public QDialog {
    Q_OBJECT
public:
    explicit TFormHotPlug(QWidget* owner = nullptr);
    // The caption: 1 Russian, any other language English.
    void SetLanguage(int language);

    void SetUpperText(const QString& text);
    void SetLowerText(const QString& text);
    void ClearTexts();
    // The gauge fills in ten steps of Timer1 and then closes the window.
    void StartProgress();
    void StopProgress();

    void Timer1Timer();
    void Timer2Timer();

    QLabel* Label1;  // upper text
    QLabel* Label2;  // its shadow
    QLabel* Label3;  // lower text's shadow
    QLabel* Label4;  // lower text
    QProgressBar* CGauge1;
    QPushButton* Button1;
    QTimer* Timer1;  // gauge step, 100 ms
    QTimer* Timer2;  // blinking of the upper text, 500 ms
    int ProgressStep = 0;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FormHide();
};

// A message with the warning icon and an Ok button.
class TWarningWindowForm : public QDialog {
    Q_OBJECT
public:
    explicit TWarningWindowForm(QWidget* owner = nullptr);
    // The caption: 1 Russian, any other language English.
    void SetLanguage(int language);

    QLabel* Label1;
    QLabel* PaintBox1;
    QPushButton* Button1;
};
