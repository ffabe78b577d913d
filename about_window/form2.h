#pragma once
// SPDX-License-Identifier: MIT

#include <QWidget>

class QLabel;
class QPushButton;

// The About window: a title line and a credit line that swap with a second
// text on double-click, a usage hint and a "Close" button. It is made anew on
// each opening and deletes itself when it closes; whoever opened it learns of
// the closing through unloaded(), whichever way the window was closed.
class Form2 : public QWidget
{
    Q_OBJECT
public:
    explicit Form2(QWidget *parent = nullptr);

public slots:
    void CloseAbout();

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, each named as its member.
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Command1 = nullptr;
};
