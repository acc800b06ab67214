// The save of a clocking.

#include "clsDurchgang.h"

#include "Auftragsdaten.h"
#include "Objects.h"
#include "clsDMS.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <optional>
#include <utility>

using namespace Buchungen;

namespace {
clsData &db() { return *ObjData; }

bool istAuftragsaktion(const QString &name)
{
    return name == QLatin1String("Auftragsarbeit") || name == QLatin1String("Auftrag komplett");
}
} // namespace

bool clsDurchgang::speichernNachModus(int &LfdNr, bool &saved)
{
    saved = false;
    switch (SaveMode) {
    case 1:
        saved = doSaveSchichtBeginn(LfdNr);
        return true;
    case 3:
        saved = doSaveTaetigkeitEnde(LfdNr);
        return true;
    case 4:
        saved = true;
        if (IsTaetigkeitOffen())
            saved = doSaveTaetigkeitEnde(LfdNr);
        if (saved)
            saved = doSaveSchichtEnde(LfdNr);
        return true;
    case 2: {
        if (istAuftragsaktion(NeueTaetigkeit)) {
            // Read by order number only (its index), the rest compared here.
            Recordset rs;
            if (!db().GetQueryRecordset(QStringLiteral("select Status, Taetigkeit from QD_Arbeiten where Zusatz1=?"),
                                        {Zusatz1}, rs))
                return false;
            bool komplett = false;
            for (rs.moveFirst(); !rs.eof() && !komplett; rs.moveNext())
                komplett = !rs.isNull(QStringLiteral("Status")) && rs.value(QStringLiteral("Status")).toInt() == 0
                    && rs.value(QStringLiteral("Taetigkeit")).toString() == QLatin1String("Auftrag komplett");
            if (komplett) {
                m_auftragKomplett = true;
                Warnung(QStringLiteral("Der Auftrag, den Sie stempeln wollen, wurde bereits als 'Auftrag komplett' "
                                       "gestempelt. Eine weitere Stempelung ist zu diesem Auftrag nicht möglich."));
                return false;
            }
        }
        saved = true;
        if (IsSchichtBeginnExists()) {
            if (IsTaetigkeitOffen())
                saved = doSaveTaetigkeitEnde(LfdNr);
        } else {
            saved = doSaveSchichtBeginn(LfdNr);
        }
        if (!saved)
            return true;
        saved = doSaveTaetigkeit(LfdNr);
        // A booking that was never written ends the save here.
        if (!saved)
            return true;
        if (NeueTaetigkeit == QLatin1String("Auftrag komplett"))
            saved = doSaveTaetigkeitEnde(LfdNr);
        return true;
    }
    case 9:
        saved = doAuftragKomplettStornieren(Zusatz1);
        return true;
    default:
        return true;
    }
}

QString clsDurchgang::nichtMehrErlaubt(bool &ok)
{
    ok = true;
    // A save mode that writes nothing needs no check.
    if (SaveMode != 1 && SaveMode != 2 && SaveMode != 3 && SaveMode != 4 && SaveMode != 9)
        return QString();
    // The login's rule on the employee's row as it is now: the lock's read brings it.
    Recordset anmeldung;
    ok = SperreMitarbeiter(MitarbeiterID, &anmeldung);
    if (!ok)
        return QString();
    if (!AnmeldungErlaubt(anmeldung, Heute())) {
        m_anmeldungAbgelaufen = true;
        return BuchungAbgelehntText();
    }
    if (SaveMode != 1 && SaveMode != 2 && SaveMode != 4)
        return QString();
    Erlaubnis jetzt;
    ok = LeseErlaubnis(jetzt);
    if (!ok)
        return QString();
    switch (SaveMode) {
    case 1:
        if (!jetzt.Kommt)
            return QStringLiteral("Ihre Schicht wurde inzwischen schon begonnen, wohl an einem anderen Terminal. "
                                  "Es wurde nichts gespeichert.");
        break;
    case 4:
        if (!jetzt.Geht)
            return QStringLiteral("Sie haben keine offene Schicht mehr; sie wurde inzwischen beendet, wohl an einem "
                                  "anderen Terminal. Es wurde nichts gespeichert.");
        break;
    default:
        if (!jetzt.Arbeit)
            return QStringLiteral("Ihre Buchungen wurden inzwischen geändert, wohl an einem anderen Terminal; diese "
                                  "Stempelung ist jetzt nicht erlaubt. Es wurde nichts gespeichert.");
        break;
    }
    return QString();
}

void clsDurchgang::standNeuLaden()
{
    hinweiseLaden();
    SelectedDisplayNumber = 0;
    SaveMode = 0;
    NeueTaetigkeit.clear();
    EnableDiableControls();
    m_standNeuGeladen = true;
}

bool clsDurchgang::doSave()
{
    m_letzteLfdNr = 0;
    m_standNeuGeladen = false;
    m_anmeldungAbgelaufen = false;
    m_auftragKomplett = false;
    const QString name = NeueTaetigkeit;

    // Input the save cannot do without.
    if ((SaveMode == 2 && istAuftragsaktion(name)) || SaveMode == 9) {
        if (Zusatz1.trimmed().isEmpty()) {
            Warnung(QStringLiteral("Bitte geben Sie eine Auftragsnummer ein."));
            return false;
        }
    }
    if (SaveMode != 9) {
        const TaetigkeitInfo *t = GewaehlteTaetigkeit();
        if (t && !t->Zusatz2.isEmpty() && t->Zusatz2Pflichtfeld != 0 && Zusatz2.trimmed().isEmpty()) {
            Warnung(QStringLiteral("Bitte füllen Sie das Feld \"%1\" aus.").arg(t->Zusatz2));
            return false;
        }
    }
    // A work booking stores both extra fields, whether its action shows them or not.
    if (SaveMode == 2) {
        const TaetigkeitInfo *t = GewaehlteTaetigkeit();
        const QString zuLang = ZusatzZuLang(Zusatz1, t ? t->Zusatz1 : QString(), Zusatz2, t ? t->Zusatz2 : QString());
        if (!zuLang.isEmpty()) {
            Warnung(zuLang);
            return false;
        }
    }

    const int ma = modAllgemein::AktuellerBenutzerID;
    const QDate heute = Heute();
    db().Connect();

    // The write transaction: without a dealer system no hook sits between the
    // writes, and the before values, the bookings and the account move run in it;
    // with one, only the bookings do (the hooks come before and after them).
    std::optional<clsData::Transaction> tx;
    bool abgelehnt = false;
    const auto ende = [&](bool r) {
        tx.reset();
        db().Disconnect();
        // The employee may no longer log in: the terminal returns to the login step.
        if (m_anmeldungAbgelaufen)
            doLogout();
        else if (abgelehnt)
            standNeuLaden();
        return r;
    };
    // Commits the write transaction; a failed commit leaves no booking behind.
    const auto festschreiben = [&] {
        const bool festgeschrieben = tx->commit();
        tx.reset();
        if (!festgeschrieben)
            m_letzteLfdNr = 0;
        return festgeschrieben;
    };
    // Opens the write transaction and checks in it what the login allowed.
    const auto schreibenBeginnen = [&] {
        tx.emplace(db());
        if (!tx->ok())
            return false;
        bool ok = true;
        const QString nein = nichtMehrErlaubt(ok);
        if (!nein.isEmpty()) {
            // The refusal of a clocking no longer allowed is the window's to show,
            // as the login's refusal is.
            if (!m_anmeldungAbgelaufen)
                Warnung(nein);
            abgelehnt = true;
        }
        return ok && !abgelehnt;
    };
    if (!ObjDMS && !schreibenBeginnen())
        return ende(false);

    FlexzeitWerte vorher;
    if (!modAllgemein::GetFlexzeitTag(ma, heute, vorher))
        return ende(false);

    if (ObjDMS) {
        QVariantList p{QStringLiteral("Durchgang_BeforeSave"), name, Zusatz1, Zusatz2};
        if (!clsDMS::AnswerIsTrue(ObjDMS->CommandProc(p)))
            return ende(false);
        if (!schreibenBeginnen())
            return ende(false);
    }

    int lfdNr = 0;
    bool saved = false;
    speichernNachModus(lfdNr, saved);
    m_letzteLfdNr = lfdNr;
    if (!saved) {
        m_letzteLfdNr = 0;
        return ende(false);
    }

    const bool auftrag = SaveMode == 2 && istAuftragsaktion(name);
    const QString auftragsnr = Zusatz1;
    if (ObjDMS) {
        // The bookings are committed before the dealer system hears of them.
        if (!festschreiben())
            return ende(false);
        if (auftrag)
            modAllgemein::UpdateAuftragsInfo(name, auftragsnr);
        if (SaveMode == 2) {
            QVariantList p{QStringLiteral("Durchgang_TaetigkeitBegin_AfterSave"), name, Zusatz1, Zusatz2};
            if (!clsDMS::AnswerIsTrue(ObjDMS->CommandProc(p)))
                return ende(true);
        }
    }

    if (SaveMode != 9) {
        FlexzeitWerte nachher;
        if (modAllgemein::GetFlexzeitTag(ma, heute, nachher))
            Buchungen::BucheFlexzeit(ma, heute, vorher, nachher, 0, ma, SaveMode != 1);
    }
    if (tx && !festschreiben())
        return ende(false);
    // Order data is refreshed after the commit: its look-ups of the scheduling
    // application's tables may fail silently and must not undo the clocking.
    if (!ObjDMS && auftrag)
        modAllgemein::UpdateAuftragsInfo(name, auftragsnr);

    bool abmelden = true;
    if (ObjDMS) {
        QVariantList p{QStringLiteral("Durchgang_AfterSave"), SelectedDisplayNumber, SaveMode, lfdNr};
        abmelden = clsDMS::AnswerIsTrue(ObjDMS->CommandProc(p));
    }
    if (abmelden)
        doLogout();
    return ende(true);
}
