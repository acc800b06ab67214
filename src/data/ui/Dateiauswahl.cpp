#include "Dateiauswahl.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

constexpr int SpalteDatum = 3;   // QFileSystemModel: name, size, type, date modified

// Passes the file system model through; only the date column is written in the
// program's own form.
class DatumProxy : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == SpalteDatum) {
            if (const auto *fs = qobject_cast<const QFileSystemModel *>(sourceModel()))
                return Dateiauswahl::DatumText(fs->lastModified(mapToSource(index)));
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

std::unique_ptr<QFileDialog> Dialog(QWidget *parent, const QString &caption, const QString &start,
                                    const QString &filter, QFileDialog::AcceptMode modus)
{
    auto d = std::make_unique<QFileDialog>(parent, caption, start, filter);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(modus);
    d->setFileMode(modus == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    d->setViewMode(QFileDialog::Detail);
    d->setProxyModel(new DatumProxy(d.get()));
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
