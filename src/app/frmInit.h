#pragma once
// The splash window shown during start-up: the program's picture with one status
// line (lblMsg) at its foot.

#include <QWidget>

class QLabel;

class frmInit : public QWidget {
    Q_OBJECT
public:
    explicit frmInit(QWidget *parent = nullptr);

    QLabel *lblMsg = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};
