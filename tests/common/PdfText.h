#pragma once
// Reads a PDF back as text with pdftotext -layout: its sheets (split at form feeds).
#include <QProcess>
#include <QString>
#include <QStringList>

inline QStringList PdfBlaetter(const QString &datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    QStringList blaetter = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!blaetter.isEmpty() && blaetter.last().trimmed().isEmpty())
        blaetter.removeLast();
    return blaetter;
}
