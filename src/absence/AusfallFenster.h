#pragma once
// What the absence windows need from the program around them, installed by the
// main window's window list: opening another registered window, asking whether
// one is registered, and the workstation clock (tests set their own).

#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

namespace AusfallFenster {

using Oeffner = std::function<QWidget *(const QString &name)>;
using Vorhanden = std::function<bool(const QString &name)>;
using Uhr = std::function<QDateTime()>;

void SetOeffner(Oeffner oeffnen, Vorhanden vorhanden);
// Opens (or raises) a registered window; nullptr when there is none.
QWidget *Oeffnen(const QString &name);
bool IstVorhanden(const QString &name);

// Empty: the workstation's clock.
void SetUhr(Uhr uhr);
QDateTime Jetzt();
inline QDate Heute() { return Jetzt().date(); }

// Twips to pixels (15 twips per pixel).
constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }

} // namespace AusfallFenster
