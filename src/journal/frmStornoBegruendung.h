#pragma once
// The modal dialog asking why a booking is cancelled: a combo box with the
// ready-made correction reasons and free text, "&Abbruch" and "&Ok".

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;

class frmStornoBegruendung : public QDialog {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmStornoBegruendung");

    explicit frmStornoBegruendung(QWidget *parent = nullptr);

    // 2 after loading, 1 after "&Ok" with a reason.
    int ModalResult = 2;
    QComboBox *txtBemerkung = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    void cmdOK_Click();

    // Shows the dialog modally; true with the reason when confirmed.
    static bool Frage(QWidget *parent, QString &grund);
    // Replaces the modal display (tests): gets the dialog, answers for the user.
    using Anzeige = std::function<void(frmStornoBegruendung &dlg)>;
    static Anzeige SetAnzeige(Anzeige a);
};
