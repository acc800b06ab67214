#pragma once
// What an administration rule answers when input is refused: the message text, its
// icon and the field that gets the focus. Windows show it through modMeldungen;
// the rules themselves show nothing but the common error message.

#include <QString>

struct AdminMeldung {
    enum Art { Keine, Information, Warnung, Frage };
    Art art = Keine;
    QString text;
    QString feld;   // object name of the control to focus, empty for none

    bool vorhanden() const { return art != Keine; }
    static AdminMeldung Info(const QString &text, const QString &feld = QString())
    {
        return {Information, text, feld};
    }
    static AdminMeldung Warn(const QString &text, const QString &feld = QString())
    {
        return {Warnung, text, feld};
    }
};
