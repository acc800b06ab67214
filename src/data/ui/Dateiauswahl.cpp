#include "Dateiauswahl.h"

#include "Fehlertexte.h"
#include "Objects.h"
#include "clsData.h"
#include "modMeldungen.h"

#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTreeView>

namespace {

// File types and icons from the file name alone. Qt's own provider reads the first
// bytes of every file whose name does not settle its type, the database file among
// them; on Linux, closing that handle drops every lock SQLite holds on the file for
// this process, and the next program to close the file deletes the write-ahead log
// under us. Folders are told by their kind, which needs no reading either.
class NamensTypen : public QFileIconProvider {
public:
    QIcon icon(IconType typ) const override { return QFileIconProvider::icon(typ); }

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QFileIconProvider::icon(Folder);
        const QMimeType typ = nachName(info);
        QIcon bild = QIcon::fromTheme(typ.iconName());
        if (bild.isNull())
            bild = QIcon::fromTheme(typ.genericIconName());
        return bild.isNull() ? QFileIconProvider::icon(File) : bild;
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QFileIconProvider::type(info);
        const QMimeType typ = nachName(info);
        if (!typ.isDefault())
            return typ.comment().isEmpty() ? typ.name() : typ.comment();
        // A name without a known ending: its ending ("db-Datei").
        return info.suffix().isEmpty() ? QStringLiteral("Datei") : info.suffix() + QStringLiteral("-Datei");
    }

private:
    QMimeType nachName(const QFileInfo &info) const
    {
        return m_typen.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase m_typen;
};

// One for the whole run: the file system model of a dialog may still ask it while
// the dialog is taken down.
QAbstractFileIconProvider *namensTypen()
{
    static auto *const typen = new NamensTypen;
    return typen;
}

// The dialog refuses to save over the database file or SQLite's files beside it,
// under any name or link: whatever is written next (a PDF file) would open, cut and
// close it. The name checked is the one that would be written, its ending added;
// the refusal comes before the question whether to replace an existing file.
class Dialogfenster : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        if (acceptMode() == QFileDialog::AcceptSave && ObjData) {
            const QStringList dateien = selectedFiles();
            if (!dateien.isEmpty() && ObjData->IstDatenbankdatei(dateien.constFirst())) {
                modMeldungen::MsgBox(QMessageBox::Warning,
                                     Fehlertexte::DateiWaehlenNichtDatenbank(dateien.constFirst()),
                                     QMessageBox::Ok, QMessageBox::NoButton, this);
                return;
            }
        }
        QFileDialog::accept();
    }
};

// The ending of a name filter's first pattern ("pdf" of "PDF-Dateien (*.pdf)"), ""
// when it has none.
QString EndungDesFilters(const QString &filter)
{
    static const QRegularExpression muster(QStringLiteral("\\*\\.([A-Za-z0-9]+)[ );]"));
    const QRegularExpressionMatch m = muster.match(filter + QLatin1Char(' '));
    return m.hasMatch() ? m.captured(1) : QString();
}

// QFileSystemModel's columns: name, size, type, date modified.
constexpr int SpalteGroesse = 1;
constexpr int SpalteDatum = 3;

// Passes the file system model through; only sizes and dates are written in the
// program's own German form, whatever the system's locale.
class AnzeigeProxy : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && (index.column() == SpalteGroesse || index.column() == SpalteDatum)) {
            if (const auto *fs = qobject_cast<const QFileSystemModel *>(sourceModel())) {
                const QModelIndex q = mapToSource(index);
                if (index.column() == SpalteDatum)
                    return Dateiauswahl::DatumText(fs->lastModified(q));
                return fs->isDir(q) ? QString() : Dateiauswahl::GroesseText(fs->size(q));
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The detail view's columns follow their contents; the name takes what is left.
void SpaltenAnpassen(QFileDialog &d)
{
    auto *liste = d.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!liste)
        return;
    QHeaderView *kopf = liste->header();
    kopf->setStretchLastSection(false);
    kopf->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int s = 1; s < kopf->count(); ++s)
        kopf->setSectionResizeMode(s, QHeaderView::ResizeToContents);
}

QString Ausfuehren(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                   QFileDialog::AcceptMode modus)
{
    const std::unique_ptr<QFileDialog> d = Dateiauswahl::Dialog(parent, caption, start, filter, modus);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().constFirst();
}

} // namespace

namespace Dateiauswahl {

QString DatumText(const QDateTime &zeit)
{
    return zeit.isValid() ? QLocale().toString(zeit, QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

QString GroesseText(qint64 bytes)
{
    // Qt says "1 Bytes"; in German one byte is "1 Byte".
    if (bytes == 1)
        return QStringLiteral("1 Byte");
    return QLocale(QLocale::German, QLocale::Germany).formattedDataSize(bytes);
}

std::unique_ptr<QFileDialog> Dialog(QWidget *parent, const QString &caption, const QString &start,
                                    const QString &filter, QFileDialog::AcceptMode modus)
{
    // The start is applied only once the dialog asks the name-only provider: choosing
    // a file looks up its type at once.
    std::unique_ptr<QFileDialog> d = std::make_unique<Dialogfenster>(parent, caption, QString(), filter);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setIconProvider(namensTypen());
    if (!start.isEmpty()) {
        // As the dialog reads its start: a folder opens as it is, a file in its folder
        // with its name chosen.
        const QFileInfo fi(start);
        if (fi.isDir()) {
            d->setDirectory(fi.absoluteFilePath());
        } else {
            if (QFileInfo(fi.absolutePath()).isDir())
                d->setDirectory(fi.absolutePath());
            d->selectFile(fi.fileName());
        }
    }
    d->setAcceptMode(modus);
    d->setFileMode(modus == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (modus == QFileDialog::AcceptSave) {
        // A name typed without an ending gets that of the chosen file type.
        d->setDefaultSuffix(EndungDesFilters(d->selectedNameFilter()));
        QFileDialog *dlg = d.get();
        QObject::connect(dlg, &QFileDialog::filterSelected, dlg,
                         [dlg](const QString &f) { dlg->setDefaultSuffix(EndungDesFilters(f)); });
    }
    d->setViewMode(QFileDialog::Detail);
    d->setProxyModel(new AnzeigeProxy(d.get()));
    SpaltenAnpassen(*d);
    d->resize(qMax(d->sizeHint().width(), 720), qMax(d->sizeHint().height(), 420));
    return d;
}

QString Oeffnen(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    return Ausfuehren(parent, caption, start, filter, QFileDialog::AcceptOpen);
}

QString Speichern(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    return Ausfuehren(parent, caption, start, filter, QFileDialog::AcceptSave);
}

} // namespace Dateiauswahl
