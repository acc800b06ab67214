#pragma once
// Test helper (header only): message boxes answered without a user. Every text
// shown through modMeldungen is appended to `liste`, and the box is answered with
// *antwort (QMessageBox::Ok when antwort is null); the pointer is read at each box,
// so a test can change the answer between two boxes. A box asked for while a write
// transaction is open fails the test. Returns the handler it
// replaced, for the test to put back.
//
//   m_alterHandler = Meldungsboxen::Aufzeichnen(m_boxen);
//   ...
//   modMeldungen::SetMsgBoxHandler(m_alterHandler);

#include "Schreibsperre.h"
#include "modMeldungen.h"

#include <QStringList>

namespace Meldungsboxen {

inline modMeldungen::MsgBoxHandler Aufzeichnen(QStringList &liste, const int *antwort = nullptr)
{
    return modMeldungen::SetMsgBoxHandler(
        [&liste, antwort](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
            MeldungOhneSperre(text);
            liste << text;
            return antwort ? *antwort : int(QMessageBox::Ok);
        });
}

} // namespace Meldungsboxen
