#pragma once
// "Barcodes erstellen": makes a workbook with the Code 39 sheet of the terminal's
// actions or of the current employees' badges and opens it in the desktop's
// spreadsheet program. Stays open after a sheet was made.

#include <QDate>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

class frmBarcodes : public QWidget {
    Q_OBJECT
public:
    explicit frmBarcodes(QWidget *parent = nullptr);

    // Today for the employee sheet (tests set it; empty: the clock).
    static void SetHeute(std::function<QDate()> heute);

    // The file of the last sheet made ("" when none).
    QString LetzteDatei() const { return m_datei; }

    QLabel *Label1 = nullptr;
    QRadioButton *optAktion[2] = {nullptr, nullptr};
    QPushButton *cmdBarcode = nullptr;
    QPushButton *cmdClose = nullptr;

    void cmdBarcode_Click();

private:
    void CreateAktionenBarcodes();
    void CreateMitarbeiterBarcodes();

    QString m_datei;
};
