#pragma once
// Selection of the file database this workstation works with. Confirming valid
// input stores the path in the database object and settings.ini, asks for a
// restart and ends the program; when settings.ini cannot be written it says so and
// stays open with nothing changed. Cancelling changes nothing.

#include <QDialog>
#include <functional>

class clsData;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmDatenbankWaehlen_Access : public QDialog {
    Q_OBJECT
public:
    explicit frmDatenbankWaehlen_Access(clsData &db, QWidget *parent = nullptr);

    // The file-open dialog (CommonDialog1): gets the filter and the initial name,
    // returns the chosen path or "" when cancelled. Tests replace it.
    using FileChooser = std::function<QString(QWidget *parent, const QString &filter,
                                              const QString &initialName)>;
    static FileChooser SetFileChooser(FileChooser chooser);
    static QString DateiFilter();

    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtDatei = nullptr;
    QPushButton *cmdGetFile = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

private:
    void cmdGetFile_Click();
    void cmdOK_Click();

    clsData &m_db;
};
