#include "frmDatenbankWaehlen_Access.h"

#include "Dateiauswahl.h"
#include "clsData.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }   // 15 twips per pixel

frmDatenbankWaehlen_Access::FileChooser g_chooser;

QString systemFileChooser(QWidget *parent, const QString &filter, const QString &initialName)
{
    return Dateiauswahl::Oeffnen(parent, QString(), initialName, filter);
}
} // namespace

frmDatenbankWaehlen_Access::frmDatenbankWaehlen_Access(clsData &db, QWidget *parent)
    : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmDatenbankWaehlen_Access"));
    setWindowTitle(QStringLiteral("Datenbank wählen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(tw(8070), tw(1440));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("Datanbankdatei:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(tw(120), tw(180), tw(7815), tw(735));

    txtDatei = new QLineEdit(Frame1);
    txtDatei->setObjectName(QStringLiteral("txtDatei"));
    txtDatei->setGeometry(tw(120), tw(300), tw(6195), tw(315));

    cmdGetFile = new QPushButton(QStringLiteral("&Durchsuchen"), Frame1);
    cmdGetFile->setObjectName(QStringLiteral("cmdGetFile"));
    cmdGetFile->setGeometry(tw(6420), tw(300), tw(1215), tw(315));
    cmdGetFile->setAutoDefault(false);

    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(tw(5400), tw(1020), tw(1215), tw(315));
    cmdCancel->setAutoDefault(false);

    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(tw(6720), tw(1020), tw(1215), tw(315));
    cmdOK->setAutoDefault(false);
    cmdOK->setDefault(true);   // Enter confirms the dialog

    connect(cmdGetFile, &QPushButton::clicked, this, &frmDatenbankWaehlen_Access::cmdGetFile_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDatenbankWaehlen_Access::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    txtDatei->setText(m_db.Datenbank());
}

frmDatenbankWaehlen_Access::FileChooser frmDatenbankWaehlen_Access::SetFileChooser(FileChooser chooser)
{
    FileChooser old = std::move(g_chooser);
    g_chooser = std::move(chooser);
    return old;
}

QString frmDatenbankWaehlen_Access::DateiFilter()
{
    // The file database is an SQLite file; the old Access file name stays offered.
    return QStringLiteral("Datenbank-Datei (*.mdb *.db *.sqlite *.sqlite3);;Alle Dateien (*)");
}

void frmDatenbankWaehlen_Access::cmdGetFile_Click()
{
    const QString chosen = g_chooser ? g_chooser(this, DateiFilter(), txtDatei->text())
                                     : systemFileChooser(this, DateiFilter(), txtDatei->text());
    if (!chosen.isEmpty())
        txtDatei->setText(chosen);
}

void frmDatenbankWaehlen_Access::cmdOK_Click()
{
    const QString text = txtDatei->text();
    // A text without any path separator names a file in the program folder.
    const bool bare = !text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('/'));
    const QString path = bare ? modAllgemein::ProgramFolder() + QLatin1Char('/') + text : text;
    const QFileInfo fi(path);
    if (text.isEmpty() || !fi.exists() || !fi.isFile()) {
        modMeldungen::MsgBox(QMessageBox::Warning,
                             QStringLiteral("Die gewählte Datenbankdatei konnte nicht gefunden werden."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // Refused here when the start-up would refuse it, through the same look that
    // writes nothing to the file.
    QString meldung;
    if (clsData::PruefeDatenbankdatei(path, &meldung) != clsData::Planungsdatenbank::Offen) {
        modMeldungen::MsgBox(QMessageBox::Warning, meldung, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // The choice is for the next start only: the running program keeps the
    // database it works with until it ends, so the values go to settings.ini
    // through a database object of their own.
    clsData naechsterStart;
    naechsterStart.setDatenbankArt(1);
    naechsterStart.setDatenbank(text);
    if (!naechsterStart.SaveDBConfig()) {
        // Not stored: the program would come back to the old database at the next
        // start, so no restart is asked for; the dialog stays open.
        modMeldungen::MsgBox(QMessageBox::Warning, naechsterStart.IniFehler(), QMessageBox::Ok, QMessageBox::NoButton,
                             this);
        return;
    }
    modMeldungen::MsgBox(QMessageBox::Information,
                         QStringLiteral("Bitte starten Sie das Programm neu, um mit der neuen Datenbank zu arbeiten"),
                         QMessageBox::Ok, QMessageBox::NoButton, this);
    modMeldungen::ProgrammBeenden();
    // Only reached when a test's end handler returned.
    accept();
}
