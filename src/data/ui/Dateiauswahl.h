#pragma once
// The one file dialog of the program: Qt's own dialog (the same on every desktop),
// in German with sizes written "604,00 KiB" and dates "dd.MM.yyyy HH:mm" whatever
// the system's locale, and its columns as wide as their contents. File types and
// icons come from the file names alone: the dialog opens no file it lists (the
// database file among them). Saving over the database file or its companions is
// refused, under any name or link; a name typed without an ending gets the ending
// of the chosen file type ("*.pdf": "flex" is saved as "flex.pdf").
//
//     const QString datei = Dateiauswahl::Oeffnen(this, QString(), alterPfad, filter);
//
// Both functions return the chosen path, or "" when the dialog was cancelled.

#include <QFileDialog>
#include <QString>
#include <memory>

class QWidget;

namespace Dateiauswahl {

QString Oeffnen(QWidget *parent, const QString &caption, const QString &start, const QString &filter);
QString Speichern(QWidget *parent, const QString &caption, const QString &start, const QString &filter);

// The dialog itself, not yet shown (what both functions run).
std::unique_ptr<QFileDialog> Dialog(QWidget *parent, const QString &caption, const QString &start,
                                    const QString &filter, QFileDialog::AcceptMode modus);

// The text of the date column for a time of last change.
QString DatumText(const QDateTime &zeit);

// The text of the size column for a file of `bytes` bytes ("604,00 KiB").
QString GroesseText(qint64 bytes);

} // namespace Dateiauswahl
